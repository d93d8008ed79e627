/*
 * Maps each window name to two functions and a flag: one function loads the window through
 * Host::form, the other looks it up through Host::ifLoaded, and the flag says whether the program
 * shows it modally. The map is built once, on first use. windowNames lists its keys. The three
 * lookups all go through find, which ends the process on an unknown name instead of returning
 * nothing.
 */
#include "Windows.h"

#include "Form1.h"
#include "frmAbout.h"
#include "frmBoneflight.h"
#include "frmFeelgood.h"
#include "frmGod.h"
#include "frmHbone.h"
#include "frmHbone2.h"
#include "frmIfThats.h"
#include "frmLadiesBone.h"
#include "frmNoBS.h"
#include "frmPitch0.h"
#include "frmPitch1.h"
#include "frmPitch2.h"
#include "frmPitch3.h"
#include "frmPitch4.h"
#include "frmPitch5.h"
#include "frmPitch6.h"
#include "frmPitch7.h"
#include "frmPitch8.h"
#include "frmPitch9.h"
#include "frmSplash.h"
#include "frmTip.h"
#include "frmUnsubscribe.h"

#include <QMap>

#include <cstdio>
#include <cstdlib>

using namespace quorvix;
using namespace quorvix::pitches;

namespace quorvix::test {
namespace {

// Both function pointers come from captureless lambdas, so a static table can hold them as plain
// pointers.
struct Window {
    Form &(*load)();
    Form *(*loaded)();
    bool modal; // how the program shows it
};

// Each instantiation binds the two lambdas to one window class T.
template <class T> Window window(bool modal)
{
    return {[]() -> Form & { return Host::form<T>(); }, []() -> Form * { return Host::ifLoaded<T>(); }, modal};
}

const QMap<QString, Window> &windows()
{
    // A function-local static, so the table is built on the first call and then reused.
    static const QMap<QString, Window> all{
        {"frmTip", window<frmTip>(false)},
        {"Form1", window<Form1>(false)},
        {"frmSplash", window<frmSplash>(true)},
        {"frmNoBS", window<frmNoBS>(true)},
        {"frmBoneflight", window<frmBoneflight>(true)},
        {"frmFeelgood", window<frmFeelgood>(true)},
        {"frmGod", window<frmGod>(true)},
        {"frmLadiesBone", window<frmLadiesBone>(true)},
        {"frmHbone2", window<frmHbone2>(true)},
        {"frmUnsubscribe", window<frmUnsubscribe>(true)},
        {"frmIfThats", window<frmIfThats>(true)},
        {"frmHbone", window<frmHbone>(false)}, // the tray's left press
        {"frmPitch0", window<frmPitch0>(false)},
        {"frmPitch1", window<frmPitch1>(false)},
        {"frmPitch2", window<frmPitch2>(false)},
        {"frmPitch3", window<frmPitch3>(false)},
        {"frmPitch4", window<frmPitch4>(false)},
        {"frmPitch5", window<frmPitch5>(false)},
        {"frmPitch6", window<frmPitch6>(false)},
        {"frmPitch7", window<frmPitch7>(false)},
        {"frmPitch8", window<frmPitch8>(false)},
        {"frmPitch9", window<frmPitch9>(false)},
        {"frmAbout", window<frmAbout>(false)},
    };
    return all;
}

const Window &find(const QString &name)
{
    const auto it = windows().constFind(name);
    if (it == windows().constEnd()) {
        // Printing the name before aborting makes a misspelt name in a test stop at once, with the
        // name shown.
        std::fprintf(stderr, "no window named %s in tests/support/Windows.cpp\n", qPrintable(name));
        std::abort();
    }
    return *it;
}

} // namespace

const QStringList &windowNames()
{
    // QMap keys come out sorted, so the names are in alphabetical order, copied once.
    static const QStringList names = windows().keys();
    return names;
}

Form &loadWindow(const QString &name) { return find(name).load(); }
Form *loadedWindow(const QString &name) { return find(name).loaded(); }
bool shownModally(const QString &name) { return find(name).modal; }

} // namespace quorvix::test
