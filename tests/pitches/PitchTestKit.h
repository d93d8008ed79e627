#pragma once

// Reaching the ten pitch windows by name in the tests.
#include "Form.h"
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

#include <QApplication>
#include <QMap>

#include <functional>

namespace pitchtest {

using namespace quorvix;
using namespace quorvix::pitches;

// "Any use" of the pitch window of that name.
inline Form &use(const QString &name)
{
    static const QMap<QString, std::function<Form &()>> windows{
        {"frmPitch0", []() -> Form & { return Host::form<frmPitch0>(); }},
        {"frmPitch1", []() -> Form & { return Host::form<frmPitch1>(); }},
        {"frmPitch2", []() -> Form & { return Host::form<frmPitch2>(); }},
        {"frmPitch3", []() -> Form & { return Host::form<frmPitch3>(); }},
        {"frmPitch4", []() -> Form & { return Host::form<frmPitch4>(); }},
        {"frmPitch5", []() -> Form & { return Host::form<frmPitch5>(); }},
        {"frmPitch6", []() -> Form & { return Host::form<frmPitch6>(); }},
        {"frmPitch7", []() -> Form & { return Host::form<frmPitch7>(); }},
        {"frmPitch8", []() -> Form & { return Host::form<frmPitch8>(); }},
        {"frmPitch9", []() -> Form & { return Host::form<frmPitch9>(); }},
    };
    return windows.value(name)();
}

// The loaded window of that name, if any.
inline Form *loaded(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Form *>(w); f && f->loaded() && f->formName() == name)
            return f;
    return nullptr;
}

inline const QStringList &allPitches()
{
    static const QStringList names{"frmPitch0", "frmPitch1", "frmPitch2", "frmPitch3", "frmPitch4",
                                   "frmPitch5", "frmPitch6", "frmPitch7", "frmPitch8", "frmPitch9"};
    return names;
}

} // namespace pitchtest
