/*
 * Declares the "Quorvix™ Satisfies" pitch, between frmPitch6 and frmPitch9.
 */
#pragma once

#include "PitchWindow.h"

namespace quorvix::pitches {

class frmPitch8 : public PitchWindow {
public:
    frmPitch8();

private:
    void OKButton_Click();
    void CancelButton_Click();
};

} // namespace quorvix::pitches
