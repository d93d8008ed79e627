#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

namespace quorvix {

// Definitions are in twips; 15 twips make a pixel at 96 dpi and Qt scales
// the rest.
constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips)
{
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}
constexpr int twips(int pixels) { return pixels * kTwipsPerPixel; }
inline QRect pxRect(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

// Colours are 0x00BBGGRR, or a system colour 0x800000nn.
constexpr quint32 kSysWindowBackground = 0x80000005u;
constexpr quint32 kSysWindowText = 0x80000008u;
constexpr quint32 kSysButtonFace = 0x8000000Fu;
constexpr quint32 kSysAppWorkspace = 0x8000000Cu;
QColor vbColor(quint32 value);

struct FontDef {
    const char *face = nullptr;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool isSet() const { return face != nullptr; }
};
QFont vbFont(const FontDef &def);

// Stand-ins for faces the desktop lacks; call once before any window.
void installFontSubstitutes();

} // namespace quorvix
