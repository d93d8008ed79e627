#pragma once

#include <QIcon>

#include <QImage>
#include <QPixmap>
#include <QString>

namespace quorvix {

// A picture as the windows hold it: the image and a name that says where it
// came from (a catalogue id, "icon", a file name), which the journal shows.
struct Picture {
    enum class Type { None, Bitmap, Icon, Gif };

    QImage image;
    QString name;
    Type type = Type::None;

    bool isNull() const { return image.isNull(); }
    QPixmap pixmap() const { return QPixmap::fromImage(image); }
};

namespace Resources {
// The pictures are files in folders beside the executable.
// Catalogue bitmap by numeric id ("bitmaps/<id>.bmp"). Throws when missing.
Picture bitmap(int id);
// Any picture by its path below the program's folder, e.g.
// "pictures/computer.bmp". Throws when missing.
Picture picture(const QString &relativePath);
// The program's icon: 32 x 32, 256 colours.
Picture appIcon();
// The same picture as a window icon, one icon shared by every window: Qt
// caches an icon's drawn sizes under the icon's identity.
QIcon appWindowIcon();
// The three-image icon (16, 32, 48) of the tray control.
Picture trayControlIcon();
bool exists(const QString &relativePath);
} // namespace Resources

} // namespace quorvix
