/*
 * Defines the complimentary close window: its picture box and a 500 ms timer enabled by its
 * definition. On the tick, StampForm sends the window to the back, then copies the picture and
 * plays the sound.
 */
#include "frmIfThats.h"

namespace quorvix {

frmIfThats::frmIfThats()
    // clang-format off
    : StampForm({.name = "frmIfThats", .caption = "Quorvix Complimentary Close Loaded To PASTE BUTTON", .left = 1650,
                 .top = 1935, .width = 6705, .height = 3630, .back = 0x0000FFFF},
                {
                    {.name = "picIfThats", .kind = Kind::PictureBox, .left = 1080, .top = 840, .width = 4395,
                     .height = 1815, .back = 0x0000FFFF, .picture = "pictures/ifthats.bmp"},
                    {.name = "Timer1", .kind = Kind::Timer, .value = 1, .interval = 500},
                },
                {"picIfThats", "00014 ultbelch.wav", true})
// clang-format on
{}

} // namespace quorvix
