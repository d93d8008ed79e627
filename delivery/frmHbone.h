#pragma once

#include "StampForm.h"

namespace quorvix {

// The big man's stamp: the tray icon's left press and InstaBone.
class frmHbone : public StampForm {
    Q_OBJECT
public:
    frmHbone();
};

} // namespace quorvix
