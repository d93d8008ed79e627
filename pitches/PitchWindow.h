#pragma once

#include "Form.h"

namespace quorvix::pitches {

// What the ten pitch windows share: the program's icon as window icon and
// button captions that wrap inside their buttons.
class PitchWindow : public Form {
public:
    PitchWindow(const FormDef &def, std::initializer_list<ControlDef> controls);

protected:
    // The buy button: the cue, then the site's home page. The window stays.
    static void Buy();
    // The buy role without a cue (frmPitch0's large button).
    static void BuyWithoutCue();
};

// Lets a push button's caption wrap onto several lines, centred, as the
// classic buttons do; text() keeps the caption unchanged.
void wrapCaption(QPushButton *b);

} // namespace quorvix::pitches
