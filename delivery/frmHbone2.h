#pragma once

#include "StampForm.h"

namespace quorvix {

// Mixed Message: the big-man hand with smiling knuckles.
class frmHbone2 : public StampForm {
    Q_OBJECT
public:
    frmHbone2();
};

} // namespace quorvix
