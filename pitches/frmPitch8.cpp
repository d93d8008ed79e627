/*
 * Builds the "Quorvix™ Satisfies" pitch window, the fourth of the reasons chain after frmPitch6;
 * the generator also shows it for digit 8. OKButton buys through Buy, which plays the cue and
 * opens the site while this window stays. CancelButton plays a sound, shows frmPitch9 and unloads
 * this window. The long Label2 reaches 840 + 2055 = 2895, below the buttons' top at 2640. The
 * buttons are built after it, so they lie over the bottom 255 units of its box.
 */
#include "frmPitch8.h"

#include "frmPitch9.h"
#include "modPlayWav.h"

namespace quorvix::pitches {

// No font of its own: the window and its buttons keep the dialog font.
frmPitch8::frmPitch8()
    // clang-format off
    : PitchWindow({.name = "frmPitch8", .caption = "Real Bliss with a real Quorvix™ !  ", .left = 1155, .top = 3855,
                   .width = 9345, .height = 3345, .back = 0x00E0E0E0, .border = Border::FixedDialog, .taskbar = false,
                   .customPointer = true},
                  {
                      {.name = "lblTitle", .kind = Kind::Label, .caption = "Quorvix™ Satisfies", .left = 960,
                       .top = 120, .width = 7575, .height = 735, .fore = 0x00800000, .back = 0x00E0E0E0,
                       .font = {"University Ornate", 27.75, true, true}, .align = Align::Center},
                      {.name = "Label2", .kind = Kind::Label,
                       .caption = "Squeeze it between your thumb and index finger while you cup it tenderly with you "
                                  "palm, flick your wrist once to bounce Quorvix™ off the inkbad and quickly flick "
                                  "your wrist again to impress Quorvix™ upon the offending document.  You can do it "
                                  "fifty times in a row.  No need for a cigarette, no post-ejaculation "
                                  "letdown/recriminations, and no worry about pregnancy or AIDS.  But talk about "
                                  "satisfaction that will last a lifetime: that's the real Quorvix™.   And it costs  "
                                  "less than taking your girlfriend to breakfast after church.  Believe me, Quorvix™  "
                                  "will be bringing you pleasure long after you have tired of the girl and her "
                                  "religion. So skip church this weekend to purchase the real Quorvix™ now! ",
                       .left = 240, .top = 840, .width = 9015, .height = 2055, .fore = 0x00800000, .back = 0x00E0E0E0,
                       .font = {"Arial", 9.75}},
                      {.name = "OKButton", .kind = Kind::Button, .caption = "I'm convinced.  I want to buy now!",
                       .left = 2040, .top = 2640, .width = 2655, .height = 375},
                      {.name = "CancelButton", .kind = Kind::Button, .caption = "Next Reason", .left = 5040,
                       .top = 2640, .width = 1215, .height = 375},
                  })
// clang-format on
{
    // Handlers are attached by control name, so these strings must match the names in the list
    // above.
    onClick("OKButton", [this] { OKButton_Click(); });
    onClick("CancelButton", [this] { CancelButton_Click(); });
}

void frmPitch8::OKButton_Click() { Buy(); }

// frmPitch9 is shown before this window unloads, so one pitch stays open across the step.
void frmPitch8::CancelButton_Click()
{
    PlayWav(QStringLiteral("20 Satisfied.wav"));
    Host::form<frmPitch9>().Show();
    Unload();
}

} // namespace quorvix::pitches
