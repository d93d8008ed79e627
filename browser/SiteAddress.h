#pragma once

#include <QString>
#include <QUrl>

namespace quorvix::site {

// The product's own address. The browser process serves the pages that
// ship with the program under it (see SiteServer).
QString ownSite();
QString ownHost();

// The program whose settings the browser reads: the browser process is told
// by the program that starts it; elsewhere it is this executable.
void setSettingsProgram(const QString &name);
// A value of the [Browser] section, read only.
QString browserSetting(const QString &key, const QString &defaultValue);

// The product's web site: QUORVIX_SITE when set (tests point it at a
// loopback server), else the setting [Browser] Site when it holds a usable
// address, else our own address. Either is a scheme and host, with a port
// if need be; our own host always has the scheme http.
QUrl siteRoot();
// The host name the captions show, with the port when there is one.
QString hostName();
// The address of one of the site's pages, e.g. "/default.htm".
QString pageAddress(const QString &path);

// What the address box may lead to: the engine's reading of the text the
// user typed, and only a web, file or about: address; nothing else.
QUrl userAddress(const QString &text);

} // namespace quorvix::site
