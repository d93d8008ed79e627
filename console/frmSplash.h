#pragma once

#include "Form.h"

namespace quorvix {

// The splash window, shown modal while the console loads; it goes at the
// first key press or after its timer.
class frmSplash : public Form {
    Q_OBJECT
public:
    frmSplash();
    void Form_Load() override;

protected:
    void Form_KeyPress(int ascii) override;

private:
    void Timer1_Timer();
};

} // namespace quorvix
