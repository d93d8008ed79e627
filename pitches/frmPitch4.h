/*
 * Declares the bulletin board pitch, between frmPitch2 and frmPitch6 in the chain.
 */
#pragma once

#include "PitchWindow.h"

namespace quorvix::pitches {

class frmPitch4 : public PitchWindow {
public:
    frmPitch4();

private:
    void OKButton_Click();
    void CancelButton_Click();
};

} // namespace quorvix::pitches
