/*
 * Builds the "Pissed On?" pitch window. It is reached from frmPitch3's Next Reason, or from the
 * generator for digit 4. OKButton buys through Buy, which plays the cue and opens the site while
 * this window stays. CancelButton plays a sound, shows frmPitch0 and unloads this window.
 */
#include "frmPitch5.h"

#include "frmPitch0.h"
#include "modPlayWav.h"

namespace quorvix::pitches {

// Image1 starts at -4440 with width 5670, so only 5670 - 4440 = 1230 units of it fall inside the
// window. That strip ends 30 units past lblTitle's left edge at 1200.
frmPitch5::frmPitch5()
    // clang-format off
    : PitchWindow({.name = "frmPitch5", .caption = "Real Bliss with a real Quorvix™ !", .left = 1980, .top = 3555,
                   .width = 7260, .height = 3195, .border = Border::FixedDialog, .taskbar = false,
                   .customPointer = true, .font = {"Arial", 9.75}},
                  {
                      {.name = "lblTitle", .kind = Kind::Label, .caption = "Pissed On?", .left = 1200, .top = 0,
                       .width = 5775, .height = 1215, .fore = 0x00800000, .back = 0x00C0C0C0,
                       .font = {"University Ornate", 48, true, true}},
                      {.name = "Label2", .kind = Kind::Label, .caption = "Piss Back with Quorvix™", .left = 1440,
                       .top = 1200, .width = 4455, .height = 375, .font = {"Arial", 14.25}},
                      // Starts left of the window: only the strip's right end, with the figure, shows.
                      {.name = "Image1", .kind = Kind::Image, .left = -4440, .top = 240, .width = 5670, .height = 810,
                       .autoSize = true, .picture = "pictures/pitch5_pisser.gif"},
                      {.name = "OKButton", .kind = Kind::Button,
                       .caption = "OK--No more Mr. Nice Guy.  Sell me one of those goddam stamps  now!", .left = 840,
                       .top = 2160, .width = 2895, .height = 615, .font = {"MS Sans Serif", 8.25}},
                      {.name = "CancelButton", .kind = Kind::Button, .caption = "Next Reason", .left = 4200,
                       .top = 2280, .width = 1215, .height = 495, .font = {"MS Sans Serif", 8.25}},
                  })
// clang-format on
{
    onClick("OKButton", [this] { OKButton_Click(); });
    onClick("CancelButton", [this] { CancelButton_Click(); });
}

void frmPitch5::OKButton_Click() { Buy(); }

// frmPitch0 comes next, so after this pitch only frmPitch0 and frmPitch1 remain in the chain.
void frmPitch5::CancelButton_Click()
{
    PlayWav(QStringLiteral("51 Flush.wav"));
    Host::form<frmPitch0>().Show();
    Unload();
}

} // namespace quorvix::pitches
