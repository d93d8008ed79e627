#pragma once

#include "Form.h"

namespace quorvix {

// The warning that comes before a delivery; it closes itself.
class frmNoBS : public Form {
    Q_OBJECT
public:
    frmNoBS();
    void Form_Load() override;

private:
    void Timer1_Timer();
};

} // namespace quorvix
