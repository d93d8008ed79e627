#include "Picture.h"

#include "App.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <stdexcept>

namespace quorvix::Resources {

namespace {
// The pictures sit in their folders beside the executable.
QString located(const QString &relativePath) { return QDir(App::path()).filePath(relativePath); }

Picture load(const QString &path, const QString &name, Picture::Type type)
{
    // The format follows from the name; probing by content would load every
    // image-format plugin on the system.
    QImageReader reader(path, path.section(QLatin1Char('.'), -1).toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage img = reader.read();
    if (img.isNull())
        throw std::runtime_error(("cannot load picture " + path + ": " + reader.errorString()).toStdString());
    return {img, name, type};
}

Picture::Type typeOf(const QString &path)
{
    if (path.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive))
        return Picture::Type::Icon;
    if (path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
        return Picture::Type::Gif;
    return Picture::Type::Bitmap;
}
} // namespace

Picture bitmap(int id)
{
    return load(located(QStringLiteral("bitmaps/%1.bmp").arg(id)), QString::number(id), Picture::Type::Bitmap);
}

Picture picture(const QString &relativePath)
{
    const QString path = located(relativePath);
    const QString name = relativePath.section(QLatin1Char('/'), -1);
    return load(path, name, typeOf(path));
}

bool exists(const QString &relativePath) { return QFileInfo(located(relativePath)).isFile(); }

Picture appIcon()
{
    Picture p = load(located(QStringLiteral("icons/quorvix32.png")), QStringLiteral("icon"), Picture::Type::Icon);
    return p;
}

QIcon appWindowIcon()
{
    // Kept to the end of the run: pixmaps must not outlive the application.
    static const QIcon *icon = new QIcon(appIcon().pixmap());
    return *icon;
}

Picture trayControlIcon()
{
    return load(located(QStringLiteral("icons/quorvix.ico")), QStringLiteral("quorvix.ico"), Picture::Type::Icon);
}

} // namespace quorvix::Resources
