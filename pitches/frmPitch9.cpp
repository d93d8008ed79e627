/*
 * Builds the "Summoned from Above" pitch window, the fifth of the reasons chain after frmPitch8;
 * the generator also shows it for digit 9. Its heading is split over two labels: lblTitle's
 * caption ends in "Real ", and Label1 below carries "Quorvix™" in a larger size. OKButton buys
 * through Buy, which plays the cue and opens the site while this window stays. CancelButton plays
 * a sound, shows frmPitch7 and unloads this window.
 */
#include "frmPitch9.h"

#include "frmPitch7.h"
#include "modPlayWav.h"

namespace quorvix::pitches {

// All three labels share one fore value and the window's back value. The buttons differ in top and
// height but end level: 3240 + 495 and 3360 + 375 both give 3735, inside the window's 3840 height.
frmPitch9::frmPitch9()
    // clang-format off
    : PitchWindow({.name = "frmPitch9", .caption = "Real Bliss with a real Quorvix™!", .left = 1935, .top = 3660,
                   .width = 8295, .height = 3840, .back = 0x00000000, .border = Border::FixedDialog, .taskbar = false,
                   .customPointer = true, .font = {"Arial", 8.25}},
                  {
                      {.name = "lblTitle", .kind = Kind::Label, .caption = "Summoned from Above To Buy a Real ",
                       .left = 120, .top = 120, .width = 8055, .height = 375, .fore = 0x00FFFFFF, .back = 0x00000000,
                       .font = {"University Ornate", 15.75, true, true}, .align = Align::Center},
                      {.name = "Label1", .kind = Kind::Label, .caption = "Quorvix™", .left = 120, .top = 480,
                       .width = 8175, .height = 855, .fore = 0x00FFFFFF, .back = 0x00000000,
                       .font = {"UniversityOrnate", 27.75, true}, .align = Align::Center},
                      {.name = "Label2", .kind = Kind::Label,
                       .caption = "It is the cerebral cortex that defines the uniquely human region of the brain.  If "
                                  "you remove from consideration the parts of the cerebral cortex that are devoted to "
                                  "your thumb, index finger, tongue, and genitals; there's nothing left worth talking "
                                  "about.  No wonder it feels so good to use the real Quorvix™!  And to think it can "
                                  "be yours for a lifetime of use for less money than you would spend \"renting\" a "
                                  "couple of six packs of imported beer for a night. Don't wait, order Quorvix™ now "
                                  "before you loose any more brain cells that will savor the Quorvix™ experience.",
                       .left = 240, .top = 1320, .width = 7815, .height = 1935, .fore = 0x00FFFFFF, .back = 0x00000000,
                       .font = {"Arial", 9.75}},
                      {.name = "OKButton", .kind = Kind::Button, .caption = "Please, let me order now!", .left = 1080,
                       .top = 3240, .width = 2655, .height = 495, .font = {"MS Sans Serif", 8.25}},
                      {.name = "CancelButton", .kind = Kind::Button, .caption = "Next Reason", .left = 4200,
                       .top = 3360, .width = 1215, .height = 375, .font = {"MS Sans Serif", 8.25}},
                  })
// clang-format on
{
    onClick("OKButton", [this] { OKButton_Click(); });
    onClick("CancelButton", [this] { CancelButton_Click(); });
}

void frmPitch9::OKButton_Click() { Buy(); }

// Showing frmPitch7 before Unload keeps a pitch open through the step; the sound is the same one
// frmPitch5 plays.
void frmPitch9::CancelButton_Click()
{
    PlayWav(QStringLiteral("51 Flush.wav"));
    Host::form<frmPitch7>().Show();
    Unload();
}

} // namespace quorvix::pitches
