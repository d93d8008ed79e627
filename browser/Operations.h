#pragma once

#include <QString>
#include <QStringList>

// The open-site operations as the window steps they are made of, run in
// order. The program sends them to the browser process, which runs each
// one on its windows; the window tests run them in their own process.
namespace quorvix::site::steps {

inline QStringList openHomePage()
{
    return {QStringLiteral("show frmBrowser"), QStringLiteral("hide frmBrowser1"), QStringLiteral("show MDIForm1")};
}
inline QStringList openFaqPage()
{
    return {QStringLiteral("show frmBrowser1"), QStringLiteral("hide frmBrowser"), QStringLiteral("show MDIForm1")};
}
inline QStringList openReadmePage()
{
    return {QStringLiteral("show frmBrowserReadme"), QStringLiteral("show MDIForm1")};
}
inline QStringList showContainer() { return {QStringLiteral("show MDIForm1")}; }

// The only steps there are: a verb and a window of the browser.
inline bool isStep(const QString &line)
{
    static const QStringList windows{QStringLiteral("MDIForm1"), QStringLiteral("frmBrowser"),
                                     QStringLiteral("frmBrowser1"), QStringLiteral("frmBrowserReadme")};
    const QStringList words = line.split(QLatin1Char(' '));
    return words.size() == 2 && (words[0] == QLatin1String("show") || words[0] == QLatin1String("hide"))
           && windows.contains(words[1]);
}

} // namespace quorvix::site::steps
