#include "Pitches.h"

#include "Form.h"
#include "frmPitch2.h"
#include "frmPitchgen.h"

namespace quorvix::pitches {

// A request while the generator is still loaded finds it loaded and draws
// nothing more.
void ShowPitchGenerator() { Host::form<frmPitchgen>(); }

void ShowReasons() { Host::form<frmPitch2>().Show(); }

} // namespace quorvix::pitches
