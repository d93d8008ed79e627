/*
 * Builds the "Set a Prick Straight" pitch window. It is reached from frmPitch9's Next Reason, or
 * from the generator for digit 7. OKButton buys through Buy, which plays the cue and opens the
 * site while this window stays. CancelButton plays a sound, shows frmPitch3 and unloads this
 * window.
 */
#include "frmPitch7.h"

#include "frmPitch3.h"
#include "modPlayWav.h"

namespace quorvix::pitches {

// Image1 spans 0 to 1440 across while Label2 starts at 1320, so the picture covers the first 120
// units of the text's box. Downward it runs to 840 + 1875 = 2715, past the buttons' top at 2640,
// though the buttons start right of it at 1080 and 3840.
frmPitch7::frmPitch7()
    // clang-format off
    : PitchWindow({.name = "frmPitch7", .caption = "Real Bliss with a real Quorvix™ !", .left = 2040, .top = 3795,
                   .width = 6030, .height = 3195, .border = Border::FixedDialog, .taskbar = false,
                   .customPointer = true, .font = {"Arial", 8.25}},
                  {
                      {.name = "lblTitle", .kind = Kind::Label, .caption = "Set a Prick Straight", .left = 0, .top = 0,
                       .width = 6135, .height = 615, .fore = 0x00800000,
                       .font = {"University Ornate", 27.75, true, true}, .align = Align::Center},
                      {.name = "Label2", .kind = Kind::Label,
                       .caption = "Let's face it:  we all know who they are and that they have something coming.  "
                                  "Guys know when they are being pricks. Fortunately, even offensive pricks yield to "
                                  "the real Quorvix™.  For less than two tickets to a decent movie, you can order "
                                  "Quorvix™ and for the rest of your life you will be able to set aspiring or "
                                  "hardcore pricks straight. ",
                       .left = 1320, .top = 840, .width = 4335, .height = 1455},
                      // Built after the label, so it lies over the label's left edge.
                      {.name = "Image1", .kind = Kind::Image, .left = 0, .top = 840, .width = 1440, .height = 1875,
                       .autoSize = true, .picture = "pictures/pitch7_prick.gif"},
                      {.name = "OKButton", .kind = Kind::Button, .caption = "OK--I give up, I'll buy now.",
                       .left = 1080, .top = 2640, .width = 2295, .height = 375, .font = {"MS Sans Serif", 8.25}},
                      {.name = "CancelButton", .kind = Kind::Button, .caption = "Next Reason", .left = 3840,
                       .top = 2640, .width = 1215, .height = 375, .font = {"MS Sans Serif", 8.25}},
                  })
// clang-format on
{
    onClick("OKButton", [this] { OKButton_Click(); });
    onClick("CancelButton", [this] { CancelButton_Click(); });
}

void frmPitch7::OKButton_Click() { Buy(); }

// Showing frmPitch3 before Unload keeps a pitch open while the chain moves on.
void frmPitch7::CancelButton_Click()
{
    PlayWav(QStringLiteral("73 Belch.wav"));
    Host::form<frmPitch3>().Show();
    Unload();
}

} // namespace quorvix::pitches
