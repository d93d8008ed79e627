/*
 * Declares the "Set a Prick Straight" pitch, between frmPitch9 and frmPitch3.
 */
#pragma once

#include "PitchWindow.h"

namespace quorvix::pitches {

class frmPitch7 : public PitchWindow {
public:
    frmPitch7();

private:
    void OKButton_Click();
    void CancelButton_Click();
};

} // namespace quorvix::pitches
