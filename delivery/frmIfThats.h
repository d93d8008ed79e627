#pragma once

#include "StampForm.h"

namespace quorvix {

// The complimentary close: "Have a Nice Day!" and then some.
class frmIfThats : public StampForm {
    Q_OBJECT
public:
    frmIfThats();
};

} // namespace quorvix
