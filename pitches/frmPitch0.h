/*
 * Declares the "Don't Get Left Behind!" pitch, the only pitch window here overriding Form_Load.
 */
#pragma once

#include "PitchWindow.h"

namespace quorvix::pitches {

class frmPitch0 : public PitchWindow {
public:
    frmPitch0();
    void Form_Load() override;

private:
    void Command1_Click();
    void CancelButton_Click();
};

} // namespace quorvix::pitches
