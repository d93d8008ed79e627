#include "SiteAddress.h"

#include "App.h"

namespace quorvix::site {

namespace {
const QString kSection = QStringLiteral("Browser");
const QString kKey = QStringLiteral("Site");
const QString kDefault = QStringLiteral("http://www.quorvix.example");

QUrl usable(const QString &text)
{
    QUrl u(text.trimmed(), QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        return {};
    return u.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}
} // namespace

QUrl siteRoot()
{
    if (qEnvironmentVariableIsSet("QUORVIX_SITE")) {
        const QUrl u = usable(qEnvironmentVariable("QUORVIX_SITE"));
        if (!u.isEmpty())
            return u;
    }
    QString stored = Settings::read(kSection, kKey, QString());
    if (stored.isEmpty()) {
        Settings::write(kSection, kKey, kDefault);
        stored = kDefault;
    }
    const QUrl u = usable(stored);
    return u.isEmpty() ? QUrl(kDefault) : u;
}

QString hostName()
{
    const QUrl root = siteRoot();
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
    if (!u.isValid() || !allowed.contains(u.scheme()))
        return {};
    return u;
}

} // namespace quorvix::site
