#pragma once

// Reaching the ten pitch windows by name in the tests.
#include "Form.h"
#include "Windows.h"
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
inline Form &use(const QString &name) { return test::loadWindow(name); }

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
