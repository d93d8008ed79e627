#include "frmLadiesBone.h"

namespace quorvix {

frmLadiesBone::frmLadiesBone()
    // clang-format off
    : StampForm({.name = "frmLadiesBone", .caption = "Your Delicate Feminine Sentiments Loaded To PASTE BUTTON",
                 .left = 60, .top = 345, .width = 6540, .height = 5595, .back = 0x00C0C0FF, .customPointer = true},
                {
                    {.name = "picLadiesBone", .kind = Kind::PictureBox, .left = 2160, .top = 1440, .width = 2310,
                     .height = 1935, .autoSize = true},
                    {.name = "Timer1", .kind = Kind::Timer, .value = 1, .interval = 350},
                },
                {"picLadiesBone", "102 Crowd Cheering.wav", false})
// clang-format on
{
    // The same picture as the catalogue's lady with the Irish & Scot sentiment.
    picture("picLadiesBone")->setPicture(Resources::bitmap(136));
}

} // namespace quorvix
