/*
 * Works out the site's root address, in order from the QUORVIX_SITE environment variable, then the
 * Browser/Site setting, then ownSite(). The root is cut down to scheme, host and port, and the own
 * host is forced to http. Page addresses are built on that root. Settings come from the named
 * program's INI file when one is set. Typed text becomes an address only for the four allowed
 * schemes.
 */
#include "SiteAddress.h"

#include "App.h"
#include "Journal.h"

#include <QSettings>
#include <utility>

namespace quorvix::site {

namespace {
// Empty until setSettingsProgram is called; while empty, settings go through the program's own
// Settings.
QString &settingsProgram()
{
    static QString name;
    return name;
}

QUrl usable(const QString &text)
{
    QUrl u(text.trimmed(), QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()
        || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        return {};
    return u.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}
} // namespace

QString ownSite() { return QStringLiteral("http://www.quorvix.example"); }
QString ownHost() { return QStringLiteral("www.quorvix.example"); }

void setSettingsProgram(const QString &name) { settingsProgram() = name; }

QString browserSetting(const QString &key, const QString &defaultValue)
{
    const QString section = QStringLiteral("Browser");
    const QString &program = settingsProgram();
    if (program.isEmpty())
        return Settings::read(section, key, defaultValue);
    const QSettings s(QSettings::IniFormat, QSettings::UserScope, program, program);
    return s.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

// Our own host is served over plain HTTP by this process (see SiteServer),
// whatever scheme the setting names: over https it would never answer.
QUrl ownHostOverHttp(QUrl u)
{
    if (u.host() != ownHost() || u.scheme() == QLatin1String("http"))
        return u;
    // The note is logged once per process, however often the scheme is changed.
    static bool told = false;
    if (!std::exchange(told, true))
        qCInfo(lcBrowser) << "our own site is served over http, not" << u.scheme();
    u.setScheme(QStringLiteral("http"));
    return u;
}

QUrl siteRoot()
{
    if (qEnvironmentVariableIsSet("QUORVIX_SITE")) {
        const QUrl u = usable(qEnvironmentVariable("QUORVIX_SITE"));
        if (!u.isEmpty())
            return ownHostOverHttp(u);
    }
    const QUrl u = usable(browserSetting(QStringLiteral("Site"), QString()));
    return u.isEmpty() ? QUrl(ownSite()) : ownHostOverHttp(u);
}

QString hostName()
{
    const QUrl root = siteRoot();
    // port() is -1 when none is given; a root with port 8080 gives "host:8080".
    return root.port() < 0 ? root.host() : root.host() + QLatin1Char(':') + QString::number(root.port());
}

QString pageAddress(const QString &path)
{
    QUrl u = siteRoot();
    u.setPath(path);
    return u.toString();
}

QUrl userAddress(const QString &text)
{
    const QUrl u = QUrl::fromUserInput(text.trimmed());
    static const QStringList allowed{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                     QStringLiteral("about")};
    // Any other scheme, or text that does not parse, gives an empty address, which callers treat
    // as not an address.
    if (!u.isValid() || !allowed.contains(u.scheme()))
        return {};
    return u;
}

} // namespace quorvix::site
