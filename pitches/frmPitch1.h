/*
 * Declares the last pitch window of the reasons chain and its handlers.
 */
#pragma once

#include "PitchWindow.h"

namespace quorvix::pitches {

class frmPitch1 : public PitchWindow {
public:
    frmPitch1();

private:
    void OKButton_Click();
    void CancelButton_Click();
};

} // namespace quorvix::pitches
