/*
 * Builds the "Bulletin Board Reviews" pitch window, the second of the reasons chain after
 * frmPitch2. OKButton buys through Buy, which plays the cue and opens the site while this window
 * stays. CancelButton plays a sound, shows frmPitch6 and unloads this window. The heart strip
 * spans 360 to 360 + 6585 = 6945 across and 2640 to 3060 down. That covers both buttons' rows:
 * OKButton runs 1800 to 4575 and CancelButton 4800 to 6015, both from 2640.
 */
#include "frmPitch4.h"

#include "frmPitch6.h"
#include "modPlayWav.h"

namespace quorvix::pitches {

// Reached only through the chain of reasons, never drawn.
frmPitch4::frmPitch4()
    // clang-format off
    : PitchWindow({.name = "frmPitch4", .caption = "Real Bliss with a real Quorvix™ !", .left = 885, .top = 3435,
                   .width = 9075, .height = 3195, .back = 0x00FFFF80, .border = Border::FixedDialog, .taskbar = false,
                   .customPointer = true, .font = {"Arial", 8.25}},
                  {
                      {.name = "lblTitle", .kind = Kind::Label, .caption = "Bulletin Board Reviews", .left = 240,
                       .top = 120, .width = 8655, .height = 735, .fore = 0x00800000, .back = 0x00FFFF80,
                       .font = {"University Ornate", 27.75, true, true}, .align = Align::Center},
                      {.name = "Label2", .kind = Kind::Label,
                       .caption = "How many bulletin boards did you pass today that were begging for your critical "
                                  "review by the administration of a real Quorvix ™?  Too many.  You are bombarded "
                                  "with demeaning \"notices\" on every wall because you are allowing the authors of "
                                  "these insipid authoritarian notices to post away with impugnity. Quorvix™ will "
                                  "bring about an abrupt end to that reign of terror by the control freaks.  Better "
                                  "still, your biting editorial comment is anonymous.",
                       .left = 120, .top = 960, .width = 8775, .height = 1335, .fore = 0x00800000, .back = 0x00FFFF80,
                       .font = {"Arial", 9.75}},
                      // The strip lies under the two buttons.
                      {.name = "Image1", .kind = Kind::Image, .left = 360, .top = 2640, .width = 6585, .height = 420,
                       .autoSize = true, .picture = "pictures/pitch4_heart.gif"},
                      {.name = "OKButton", .kind = Kind::Button, .caption = "I'm Convinced, I want to Buy!",
                       .left = 1800, .top = 2640, .width = 2775, .height = 375, .font = {"MS Sans Serif", 8.25}},
                      {.name = "CancelButton", .kind = Kind::Button, .caption = "Next Reason", .left = 4800,
                       .top = 2640, .width = 1215, .height = 375, .font = {"MS Sans Serif", 8.25}},
                  })
// clang-format on
{
    // Handlers are attached by control name, so these strings must match the names in the list
    // above.
    onClick("OKButton", [this] { OKButton_Click(); });
    onClick("CancelButton", [this] { CancelButton_Click(); });
}

void frmPitch4::OKButton_Click() { Buy(); }

// Playing the sound, showing frmPitch6 and only then unloading keeps one pitch window open through
// the hand-over.
void frmPitch4::CancelButton_Click()
{
    PlayWav(QStringLiteral("94 auto advance.wav"));
    Host::form<frmPitch6>().Show();
    Unload();
}

} // namespace quorvix::pitches
