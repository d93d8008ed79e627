#pragma once

#include "StampForm.h"

namespace quorvix {

// Ladies Bone: the lady's hand with the Irish & Scot sentiment.
class frmLadiesBone : public StampForm {
    Q_OBJECT
public:
    frmLadiesBone();
};

} // namespace quorvix
