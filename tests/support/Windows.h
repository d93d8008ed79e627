#pragma once

// The program's windows by their names, for tests that go through many of
// them: the one map from a name to its window class.
#include "Form.h"

#include <QStringList>

namespace quorvix::test {

// Every window the user can see, by name.
const QStringList &windowNames();
// Loads the window of that name the way any use of it does (Host::form); a
// name not in windowNames() is a fault of the test and aborts.
Form &loadWindow(const QString &name);
// The loaded window of that name, or null.
Form *loadedWindow(const QString &name);
// True for the windows the program shows modally.
bool shownModally(const QString &name);

} // namespace quorvix::test
