/*
 * Shows the No BS warning that the delivery commands run modal, then closes itself. Its 2500 ms
 * timer is not enabled by its definition; loading starts it, and the first tick unloads the
 * window.
 */
#include "frmNoBS.h"

namespace quorvix {

frmNoBS::frmNoBS()
    // clang-format off
    : Form({.name = "frmNoBS", .caption = "No BS Warning", .left = 210, .top = 2505, .width = 7620, .height = 3960,
            .customPointer = true},
           {
               {.name = "Timer1", .kind = Kind::Timer, .interval = 2500},
               {.name = "Label2", .kind = Kind::Label,
                .caption = "Using Quorvix could ruin you life!  Not everyone has a sense of humor.", .left = 1440,
                .top = 1920, .width = 4935, .height = 735, .font = {"Arial", 14.25}},
               {.name = "Label1", .kind = Kind::Label, .caption = "No Bullshit Warning:", .left = 360, .top = 1320,
                .width = 5655, .height = 495, .fore = 0x000000FF, .font = {"Arial", 20.25, true}},
           })
// clang-format on
{
    setWindowIcon(Resources::appWindowIcon());
    onTimer("Timer1", [this] { Timer1_Timer(); });
}

// Because loading restarts the timer, each showing lasts about 2.5 seconds, including repeated
// showings.
void frmNoBS::Form_Load() { timer("Timer1")->setEnabled(true); }

void frmNoBS::Timer1_Timer() { Unload(); }

} // namespace quorvix
