/*
 * Declares the "Pissed On?" pitch window, which leads on to frmPitch0.
 */
#pragma once

#include "PitchWindow.h"

namespace quorvix::pitches {

class frmPitch5 : public PitchWindow {
public:
    frmPitch5();

private:
    void OKButton_Click();
    void CancelButton_Click();
};

} // namespace quorvix::pitches
