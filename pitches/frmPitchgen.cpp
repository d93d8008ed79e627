/*
 * Picks one pitch at random when the generator loads, then unloads the generator on Timer1's first
 * tick. Form_Load turns a random draw into a digit and shows the pitch window mapped to it. Timer1
 * ends the generator, so a later request loads it again and draws anew.
 */
#include "frmPitchgen.h"

#include "App.h"
#include "frmPitch0.h"
#include "frmPitch1.h"
#include "frmPitch2.h"
#include "frmPitch3.h"
#include "frmPitch5.h"
#include "frmPitch6.h"
#include "frmPitch7.h"
#include "frmPitch8.h"
#include "frmPitch9.h"

#include <cmath>

namespace quorvix::pitches {

frmPitchgen::frmPitchgen()
    // clang-format off
    : Form({.name = "frmPitchgen", .caption = "Pitch Generator", .left = 60, .top = 345, .width = 1560, .height = 435,
            .taskbar = false, .customPointer = true},
           {
               {.name = "Timer1", .kind = Kind::Timer, .value = 1, .interval = 25},
           })
// clang-format on
{
    // Timer1 starts on with a 25 interval, so the generator stays loaded only briefly after
    // Form_Load.
    onTimer("Timer1", [this] { Timer1_Timer(); });
}

void frmPitchgen::Form_Load()
{
    Random::randomize();
    // If next() returns 0.37, d is floor(3.7) = 3 and frmPitch3 is shown.
    const int d = int(std::floor(10 * Random::next()));
    // Digits 4 and 5 show the next window up, and 6 shows pitch 1 again:
    // pitch 4 is reached only through the chain of reasons.
    switch (d) {
    case 1: Host::form<frmPitch1>().Show(); break;
    case 2: Host::form<frmPitch2>().Show(); break;
    case 3: Host::form<frmPitch3>().Show(); break;
    case 4: Host::form<frmPitch5>().Show(); break;
    case 5: Host::form<frmPitch6>().Show(); break;
    case 6: Host::form<frmPitch1>().Show(); break;
    case 7: Host::form<frmPitch7>().Show(); break;
    case 8: Host::form<frmPitch8>().Show(); break;
    case 9: Host::form<frmPitch9>().Show(); break;
    case 0: Host::form<frmPitch0>().Show(); break;
    default: break;
    }
}

void frmPitchgen::Timer1_Timer() { Unload(); }

} // namespace quorvix::pitches
