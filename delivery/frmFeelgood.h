#pragma once

#include "Form.h"

namespace quorvix {

// "You Feel Good!": plays its sound after a moment, then closes itself.
class frmFeelgood : public Form {
    Q_OBJECT
public:
    frmFeelgood();
    void Form_Load() override;

private:
    void Timer1_Timer();
    void Timer2_Timer();
};

} // namespace quorvix
