/*
 * Builds the "Old but not Dead?" pitch window, the third of the reasons chain after frmPitch4; the
 * generator also shows it for digit 5. OKButton buys through Buy, which plays the cue and opens
 * the site while this window stays. CancelButton plays a sound, shows frmPitch8 and unloads this
 * window.
 */
#include "frmPitch6.h"

#include "frmPitch8.h"
#include "modPlayWav.h"

namespace quorvix::pitches {

// Both buttons sit at left 240, stacked: OKButton runs from 2160 to 2535 and CancelButton from
// 2640 to 3015. Both lie below Label2's end at 1200 + 735 = 1935.
frmPitch6::frmPitch6()
    // clang-format off
    : PitchWindow({.name = "frmPitch6", .caption = "Real Bliss with a real Quorvix™ !", .left = 2040, .top = 3450,
                   .width = 7770, .height = 3195, .back = 0x00FFFFFF, .border = Border::FixedDialog, .taskbar = false,
                   .customPointer = true, .font = {"Arial", 8.25}},
                  {
                      {.name = "lblTitle", .kind = Kind::Label, .caption = "Old but not Dead?", .left = 240, .top = 120,
                       .width = 6975, .height = 735, .fore = 0x00800000, .back = 0x00FFFFFF,
                       .font = {"University Ornate", 36, true, true}},
                      {.name = "Label2", .kind = Kind::Label,
                       .caption = "Prove It!  Order the real Quorvix™ today to show you can still leave your mark.  "
                                  "At probably one-third third the cost of a decent bottle of French wine, Quorvix™ "
                                  "is the best buy around.  Who needs Viagra!",
                       .left = 360, .top = 1200, .width = 5655, .height = 735, .back = 0x00FFFFFF},
                      {.name = "Image1", .kind = Kind::Image, .left = 6240, .top = 600, .width = 1200, .height = 2475,
                       .autoSize = true, .picture = "pictures/pitch6_teen.gif"},
                      {.name = "OKButton", .kind = Kind::Button, .caption = "Damn! I want to Buy", .left = 240,
                       .top = 2160, .width = 2295, .height = 375, .font = {"MS Sans Serif", 8.25}},
                      {.name = "CancelButton", .kind = Kind::Button, .caption = "Next Reason", .left = 240, .top = 2640,
                       .width = 1215, .height = 375, .font = {"MS Sans Serif", 8.25}},
                  })
// clang-format on
{
    onClick("OKButton", [this] { OKButton_Click(); });
    onClick("CancelButton", [this] { CancelButton_Click(); });
}

void frmPitch6::OKButton_Click() { Buy(); }

// frmPitch8 is shown before Unload, so the chain hands over without closing every pitch.
void frmPitch6::CancelButton_Click()
{
    PlayWav(QStringLiteral("5 Fuck Ya.wav"));
    Host::form<frmPitch8>().Show();
    Unload();
}

} // namespace quorvix::pitches
