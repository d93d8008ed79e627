/*
 * Builds the "Birthdays as an Adult" pitch window. It is reached from frmPitch7's Next Reason, or
 * directly from the generator for digit 3. OKButton buys through Buy, which plays the cue and
 * opens the site while this window stays open. CancelButton plays a sound, shows frmPitch5 and
 * unloads this window, passing the chain on.
 */
#include "frmPitch3.h"

#include "frmPitch5.h"
#include "modPlayWav.h"

namespace quorvix::pitches {

// Image1 is the only pitch picture that sets stretch rather than autoSize. It spans 6600 to 7800
// across and 2160 to 3180 down. That places it right of CancelButton's end at 4800 + 1215 = 6015
// and just inside the window's 3195 height.
frmPitch3::frmPitch3()
    // clang-format off
    : PitchWindow({.name = "frmPitch3", .caption = "Real Bliss with a real Quorvix™ !", .left = 645, .top = 3600,
                   .width = 9885, .height = 3195, .back = 0x0080FF80, .border = Border::FixedDialog, .taskbar = false,
                   .customPointer = true, .font = {"Arial", 8.25}},
                  {
                      {.name = "lblTitle", .kind = Kind::Label, .caption = "Birthdays as an Adult", .left = 240,
                       .top = 120, .width = 9375, .height = 855, .fore = 0x00000000, .back = 0x0080FF80,
                       .font = {"University Ornate", 36, true, true}, .align = Align::Center},
                      {.name = "Label2", .kind = Kind::Label,
                       .caption = "Such Bullshit are adult birthdays.  Not like being a kid when you had something "
                                  "you were looking forward to getting.  Quorvix™ changes all that.  Now you really "
                                  "do have a reason to celebrate at that party. So if you are too tight to spring for "
                                  "a Quorvix yourself, guilt trip a relative into buying one for you for that next "
                                  "big family celebration.  We hear they make great wedding anniversary gifts for "
                                  "either husband or wife (or both if you buy a Set d' Bone).  ",
                       .left = 120, .top = 1200, .width = 9495, .height = 1215, .back = 0x0080FF80,
                       .font = {"Arial", 9.75}},
                      {.name = "Image1", .kind = Kind::Image, .left = 6600, .top = 2160, .width = 1200, .height = 1020,
                       .picture = "pictures/pitch3_oldman.gif", .stretch = true},
                      {.name = "OKButton", .kind = Kind::Button, .caption = "Hell Yes, I want to buy.  I'm worth it!",
                       .left = 1560, .top = 2520, .width = 3015, .height = 375, .font = {"MS Sans Serif", 8.25}},
                      {.name = "CancelButton", .kind = Kind::Button, .caption = "Next Reason", .left = 4800,
                       .top = 2520, .width = 1215, .height = 375, .font = {"MS Sans Serif", 8.25}},
                  })
// clang-format on
{
    onClick("OKButton", [this] { OKButton_Click(); });
    onClick("CancelButton", [this] { CancelButton_Click(); });
}

void frmPitch3::OKButton_Click() { Buy(); }

// The next window is shown before Unload, so a pitch stays open across the switch.
void frmPitch3::CancelButton_Click()
{
    PlayWav(QStringLiteral("102 Crowd Cheering.wav"));
    Host::form<frmPitch5>().Show();
    Unload();
}

} // namespace quorvix::pitches
