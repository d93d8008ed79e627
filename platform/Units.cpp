/*
 * Turns stored colour values and font definitions into Qt colours and fonts, and registers desktop
 * faces to stand in for missing ones. A colour with its top bit set takes its shade from the
 * application palette by its low byte; any other value is read as 0x00BBGGRR.
 */
#include "Units.h"

#include <QApplication>
#include <QPalette>

namespace quorvix {

QColor vbColor(quint32 value)
{
    // Top bit set: a system colour whose low byte picks a palette role; an unlisted byte such as
    // 0x01 falls back to the window colour.
    if (value & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (value & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);
        case 0x08: return pal.color(QPalette::Text);
        case 0x0C: return QColor(0xAB, 0xAB, 0xAB);
        case 0x0F: return pal.color(QPalette::Button);
        case 0x12: return pal.color(QPalette::ButtonText);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red is the lowest byte, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QFont vbFont(const FontDef &def)
{
    QFont f(QString::fromUtf8(def.face));
    // A size of 0 or less keeps the face's default point size.
    if (def.size > 0)
        f.setPointSizeF(def.size);
    f.setBold(def.bold);
    f.setItalic(def.italic);
    return f;
}

void installFontSubstitutes()
{
    // Both spellings of the ornate face share one list, which Qt tries in order.
    const QStringList ornate{QStringLiteral("Goudy Bookletter 1911"), QStringLiteral("DejaVu Serif")};
    QFont::insertSubstitutions(QStringLiteral("UniversityOrnate"), ornate);
    QFont::insertSubstitutions(QStringLiteral("University Ornate"), ornate);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

} // namespace quorvix
