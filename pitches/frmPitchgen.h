#pragma once

#include "Form.h"

namespace quorvix::pitches {

// Never seen: its load draws one pitch window and shows it, and its timer
// unloads it 25 ms later.
class frmPitchgen : public Form {
public:
    frmPitchgen();
    void Form_Load() override;

private:
    void Timer1_Timer();
};

} // namespace quorvix::pitches
