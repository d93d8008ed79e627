/*
 * Declares the first pitch window of the reasons chain and its handlers.
 */
#pragma once

#include "PitchWindow.h"

namespace quorvix::pitches {

class frmPitch2 : public PitchWindow {
public:
    frmPitch2();

private:
    void OKButton_Click();
    void CancelButton_Click();
};

} // namespace quorvix::pitches
