/*
 * Builds the "Life is Brief but Quorvix Endures" pitch window, the last of the reasons chain that
 * starts at frmPitch2 and reaches it from frmPitch0. The generator also shows it directly, for
 * digits 1 and 6. OKButton buys through Buy, which plays the cue and opens the site while this
 * window stays. CancelButton, captioned "No More Reasons", plays a sound and unloads the window
 * without showing another one.
 */
#include "frmPitch1.h"

#include "modPlayWav.h"

namespace quorvix::pitches {

// The title and Label2 take the window's back value, so their backgrounds blend with it. The
// skeleton picture starts at 5880, right of Label2's end at 120 + 5295 = 5415.
frmPitch1::frmPitch1()
    // clang-format off
    : PitchWindow({.name = "frmPitch1", .caption = "Real Bliss with a real Quorvix™ !", .left = 3330, .top = 2625,
                   .width = 8175, .height = 3195, .back = 0x0080C0FF, .border = Border::FixedDialog, .taskbar = false,
                   .customPointer = true, .font = {"Arial", 8.25}},
                  {
                      {.name = "Label1", .kind = Kind::Label, .caption = "Life is Brief but Quorvix Endures",
                       .left = 120, .top = 120, .width = 7935, .height = 735, .fore = 0x00800000, .back = 0x0080C0FF,
                       .font = {"University Ornate", 20.25, true, true}, .align = Align::Center},
                      {.name = "Label2", .kind = Kind::Label,
                       .caption = "It is more than a small shame that a man's life ends so soon.  Just about the time "
                                  "you get the hang of things, you have used up your body.  Leave something more "
                                  "behind than just mountains of strange shit for a garage sale and a fully extended "
                                  "credit line.  As long as people find a record of your Quorvix™, you will be alive "
                                  "in their memory.",
                       .left = 120, .top = 960, .width = 5295, .height = 1455, .back = 0x0080C0FF},
                      {.name = "Image1", .kind = Kind::Image, .left = 5880, .top = 720, .width = 1635, .height = 2325,
                       .autoSize = true, .picture = "pictures/pitch1_skeleton.gif"},
                      {.name = "OKButton", .kind = Kind::Button, .caption = "Oh Boy!  I want to buy now.", .left = 120,
                       .top = 2400, .width = 2295, .height = 615, .font = {"MS Sans Serif", 8.25}},
                      {.name = "CancelButton", .kind = Kind::Button, .caption = "No More Reasons", .left = 2640,
                       .top = 2640, .width = 1575, .height = 375, .font = {"MS Sans Serif", 8.25}},
                  })
// clang-format on
{
    onClick("OKButton", [this] { OKButton_Click(); });
    onClick("CancelButton", [this] { CancelButton_Click(); });
}

void frmPitch1::OKButton_Click() { Buy(); }

// The end of the chain: nothing follows.
void frmPitch1::CancelButton_Click()
{
    // No next window is shown here, so after Unload no pitch window of the chain is left open.
    PlayWav(QStringLiteral("100 Bowling Ball Roll.wav"));
    Unload();
}

} // namespace quorvix::pitches
