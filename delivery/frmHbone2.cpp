/*
 * Defines the Mixed Message stamp window: a picture box and a 350 ms timer enabled by its
 * definition. On the tick, StampForm copies picNiceDayBone to the clipboard and plays the boing
 * sound without sending the window back.
 */
#include "frmHbone2.h"

namespace quorvix {

frmHbone2::frmHbone2()
    // clang-format off
    : StampForm({.name = "frmHbone2", .caption = "Mixed Message Loaded To PASTE BUTTON ", .left = 1125, .top = 960,
                 .width = 6585, .height = 9690, .back = 0x00800000},
                {
                    {.name = "picNiceDayBone", .kind = Kind::PictureBox, .left = 1080, .top = 840, .width = 4335,
                     .height = 8055, .back = 0x00404040, .picture = "pictures/niceday.bmp"},
                    {.name = "Timer1", .kind = Kind::Timer, .value = 1, .interval = 350},
                },
                {"picNiceDayBone", "00 boner boing.wav", false})
// clang-format on
{}

} // namespace quorvix
