#pragma once

#include "StampForm.h"

namespace quorvix {

// God's Own Bone: the fresco stamp.
class frmGod : public StampForm {
    Q_OBJECT
public:
    frmGod();
};

} // namespace quorvix
