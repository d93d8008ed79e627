#pragma once

#include "StampForm.h"

namespace quorvix {

// Unequivocal Unsubscribe.
class frmUnsubscribe : public StampForm {
    Q_OBJECT
public:
    frmUnsubscribe();
};

} // namespace quorvix
