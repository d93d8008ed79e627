/*
 * Defines the big man's stamp window: its picture box and a 350 ms timer enabled by its
 * definition. StampForm is told to send the window to the back before copying the picture and
 * playing the fanfare.
 */
#include "frmHbone.h"

namespace quorvix {

frmHbone::frmHbone()
    // clang-format off
    : StampForm({.name = "frmHbone", .caption = "BIG MAN'S QUORvix\u00AE Loaded To PASTE BUTTON", .left = 945,
                 .top = 495, .width = 6585, .height = 9480, .back = 0x000000C0},
                {
                    {.name = "picBigManBone", .kind = Kind::PictureBox, .left = 1080, .top = 480, .width = 4335,
                     .height = 8415, .picture = "pictures/bigman.bmp"},
                    {.name = "Timer1", .kind = Kind::Timer, .value = 1, .interval = 350},
                },
                {"picBigManBone", "00012 FANFARE.wav", true})
// clang-format on
{}

} // namespace quorvix
