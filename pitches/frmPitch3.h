/*
 * Declares the birthday pitch window, which hands the chain to frmPitch5.
 */
#pragma once

#include "PitchWindow.h"

namespace quorvix::pitches {

class frmPitch3 : public PitchWindow {
public:
    frmPitch3();

private:
    void OKButton_Click();
    void CancelButton_Click();
};

} // namespace quorvix::pitches
