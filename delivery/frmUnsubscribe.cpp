/*
 * Defines the Unequivocal Unsubscribe stamp window: a disabled, borderless picture box on the
 * system window colour and a 2000 ms timer enabled by its definition. The picture stays up about
 * two seconds before StampForm copies it and plays the sound.
 */
#include "frmUnsubscribe.h"

namespace quorvix {

frmUnsubscribe::frmUnsubscribe()
    // clang-format off
    : StampForm({.name = "frmUnsubscribe", .caption = "Unequivocal Unsubscribe\u00A9 Is Loaded To PASTE BUTTON",
                 .left = 855, .top = 420, .width = 7125, .height = 8895, .back = 0x00000000},
                {
                    {.name = "picUnsubscribe", .kind = Kind::PictureBox, .left = 1320, .top = 120, .width = 4455,
                     .height = 8535, .back = kSysWindowBackground, .enabled = false, .border = false,
                     .picture = "pictures/unsubscribe.bmp"},
                    {.name = "Timer1", .kind = Kind::Timer, .value = 1, .interval = 2000},
                },
                {"picUnsubscribe", "0007 Farts 4 QXJ.wav", false})
// clang-format on
{}

} // namespace quorvix
