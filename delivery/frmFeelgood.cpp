/*
 * Shows the "You Feel Good!" message, plays its sound after a delay and closes itself after a
 * second delay. The two timers run one after the other: loading enables Timer1, whose single tick
 * stops it, plays the sound and enables Timer2, whose tick unloads the window.
 */
#include "frmFeelgood.h"

#include "modPlayWav.h"

namespace quorvix {

frmFeelgood::frmFeelgood()
    // clang-format off
    : Form({.name = "frmFeelgood", .caption = "You Feel Good!", .left = 90, .top = 1125, .width = 9945, .height = 4095,
            .border = Border::FixedDialog, .taskbar = false, .customPointer = true},
           {
               {.name = "Timer2", .kind = Kind::Timer, .interval = 1500},
               {.name = "Timer1", .kind = Kind::Timer, .interval = 1500},
               {.name = "Label1", .kind = Kind::Label, .caption = "SO WHAT IF IT DESTROYS YOUR CREDIBILITY?",
                .left = 240, .top = 360, .width = 9375, .height = 615, .fore = 0x000000C0,
                .font = {"UniversityOrnate", 15.75, true}, .align = Align::Center},
               {.name = "Label2", .kind = Kind::Label, .caption = "Quorvix\u00AE unburdens", .left = 240, .top = 1080,
                .width = 9495, .height = 1335, .fore = 0x00800000, .font = {"University Ornate", 36, true},
                .align = Align::Center},
               {.name = "lblOffchest", .kind = Kind::Label, .caption = "Don't you feel better with it off your chest?",
                .left = 1200, .top = 2400, .width = 7575, .height = 615, .fore = 0x00000000,
                .font = {"Arial", 18, true}},
           })
// clang-format on
{
    setWindowIcon(Resources::appWindowIcon());
    onTimer("Timer1", [this] { Timer1_Timer(); });
    onTimer("Timer2", [this] { Timer2_Timer(); });
}

// Neither timer is enabled by its definition, so nothing happens until the window loads.
void frmFeelgood::Form_Load() { timer("Timer1")->setEnabled(true); }

void frmFeelgood::Timer1_Timer()
{
    timer("Timer1")->setEnabled(false);
    // PlayWav returns only when the sound has finished, so Timer2's 1500 ms start after the sound
    // ends. The window lasts about 3 seconds plus the sound's length.
    PlayWav(QStringLiteral("20 Satisfied.wav"));
    timer("Timer2")->setEnabled(true);
}

void frmFeelgood::Timer2_Timer() { Unload(); }

} // namespace quorvix
