#pragma once

// A top-level window as another program on the X display sees it: its title
// and where it stands, read by xdotool.
#include <QProcess>
#include <QRect>
#include <QString>
#include <QWidget>

namespace quorvix::test {

struct OnScreen {
    QString title;
    QRect geometry;
};

inline OnScreen onScreen(const QWidget &window)
{
    const auto xdotool = [](const QStringList &args) {
        QProcess p;
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString id = QString::number(window.winId());
    OnScreen seen;
    seen.title = xdotool({QStringLiteral("getwindowname"), id});
    if (seen.title.endsWith(QLatin1Char('\n')))
        seen.title.chop(1);
    QHash<QString, int> v;
    for (const QString &line :
         xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}).split('\n'))
        v.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
    seen.geometry = QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
    return seen;
}

} // namespace quorvix::test
