/*
 * Builds the "Multiple Orgasms for Men?" pitch window, the first of the reasons chain. ShowReasons
 * opens it, and the generator also shows it for digit 2. OKButton buys through Buy, which plays
 * the cue and opens the site while this window stays. CancelButton, "Next Reason", plays a sound,
 * shows frmPitch4 and unloads this window; in the shown code this is the only place frmPitch4 is
 * shown.
 */
#include "frmPitch2.h"

#include "frmPitch4.h"
#include "modPlayWav.h"

namespace quorvix::pitches {

// The window, the title and Label2 share one back value, and the title and Label2 share one fore
// value, so the text reads as a single panel on the window.
frmPitch2::frmPitch2()
    // clang-format off
    : PitchWindow({.name = "frmPitch2", .caption = "Real Bliss with a real Quorvix™ !", .left = 885, .top = 2490,
                   .width = 9330, .height = 3195, .back = 0x0080FFFF, .border = Border::FixedDialog, .taskbar = false,
                   .customPointer = true, .font = {"Arial", 8.25}},
                  {
                      {.name = "lblTitle", .kind = Kind::Label, .caption = "Multiple Orgasms for Men?", .left = 360,
                       .top = 0, .width = 7215, .height = 735, .fore = 0x00404000, .back = 0x0080FFFF,
                       .font = {"University Ornate", 27.75, true, true}, .align = Align::Center},
                      {.name = "Label2", .kind = Kind::Label,
                       .caption = "Get Serious.  Do you want the end of civilization?  No, Men don't have multiple "
                                  "orgasms but they do have the Quorvix™.  Don't go another day with your paltry "
                                  "number of orgasms unless you are equipped with the real Quorvix™.  Pleasure for "
                                  "the Thumb and Index Finger while you dream of aggression.  Better than sports.",
                       .left = 120, .top = 1080, .width = 6975, .height = 1215, .fore = 0x00404000, .back = 0x0080FFFF,
                       .font = {"Arial", 9.75}},
                      {.name = "Image1", .kind = Kind::Image, .left = 6600, .top = 120, .width = 2625, .height = 3135,
                       .autoSize = true, .picture = "pictures/pitch2_woman.gif"},
                      {.name = "OKButton", .kind = Kind::Button, .caption = "OK, I want to order!", .left = 960,
                       .top = 2640, .width = 2175, .height = 495, .font = {"MS Sans Serif", 8.25}},
                      {.name = "CancelButton", .kind = Kind::Button, .caption = "Next Reason", .left = 5040,
                       .top = 2760, .width = 1215, .height = 375, .font = {"MS Sans Serif", 8.25}},
                  })
// clang-format on
{
    onClick("OKButton", [this] { OKButton_Click(); });
    onClick("CancelButton", [this] { CancelButton_Click(); });
}

void frmPitch2::OKButton_Click() { Buy(); }

// frmPitch4 is shown before this window unloads, so the chain never passes through a moment with
// no pitch open.
void frmPitch2::CancelButton_Click()
{
    PlayWav(QStringLiteral("22 Mmm.wav"));
    Host::form<frmPitch4>().Show();
    Unload();
}

} // namespace quorvix::pitches
