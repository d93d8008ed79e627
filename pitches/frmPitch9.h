/*
 * Declares the "Summoned from Above" pitch, between frmPitch8 and frmPitch7.
 */
#pragma once

#include "PitchWindow.h"

namespace quorvix::pitches {

class frmPitch9 : public PitchWindow {
public:
    frmPitch9();

private:
    void OKButton_Click();
    void CancelButton_Click();
};

} // namespace quorvix::pitches
