#pragma once

#include <QString>
#include <QStringList>

namespace quorvix::site {

// Runs one step of an open-site operation ("show frmBrowser", "hide
// frmBrowser1", ...) on the browser windows of this process. False for a
// line that is not a step; nothing is done then.
bool runStep(const QString &step);
void runSteps(const QStringList &steps);

} // namespace quorvix::site
