/*
 * Defines the God's Own Bone stamp window: one picture box and a 350 ms timer enabled by its
 * definition. StampForm is given the picture box name, the thunder sound and no send-to-back.
 */
#include "frmGod.h"

namespace quorvix {

frmGod::frmGod()
    // clang-format off
    : StampForm({.name = "frmGod", .caption = "God's Own Bone\u00A9 Loaded To PASTE BUTTON", .left = 435, .top = 315,
                 .width = 8355, .height = 9705, .back = 0x00800080},
                {
                    {.name = "picGodsOwnBone", .kind = Kind::PictureBox, .left = 600, .top = 240, .width = 6975,
                     .height = 9255, .picture = "pictures/god.bmp"},
                    {.name = "Timer1", .kind = Kind::Timer, .value = 1, .interval = 350},
                },
                {"picGodsOwnBone", "01 Thunder.wav", false})
// clang-format on
{}

} // namespace quorvix
