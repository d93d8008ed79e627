/*
 * Declares the "Old but not Dead?" pitch, between frmPitch4 and frmPitch8.
 */
#pragma once

#include "PitchWindow.h"

namespace quorvix::pitches {

class frmPitch6 : public PitchWindow {
public:
    frmPitch6();

private:
    void OKButton_Click();
    void CancelButton_Click();
};

} // namespace quorvix::pitches
