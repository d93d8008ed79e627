/*
 * Builds the "Don't Get Left Behind!" pitch window, which frmPitch5's Next Reason leads to and
 * which the generator shows for digit 0. Its large Command1 button buys through BuyWithoutCue, so
 * it is the one pitch whose buy button opens the site with no cue first. CancelButton plays a
 * sound, shows frmPitch1 and unloads this window, which leaves only frmPitch1 in the chain.
 */
#include "frmPitch0.h"

#include "frmPitch1.h"
#include "modPlayWav.h"

namespace quorvix::pitches {

// Label2 ends at 840 + 975 = 1815, above Command1's top of 1920. Command1 reaches 1920 + 1695 =
// 3615, inside the window's 3780 height, and its long caption wraps within that box.
frmPitch0::frmPitch0()
    // clang-format off
    : PitchWindow({.name = "frmPitch0", .caption = "Real Bliss with a real Quorvix™ !", .left = 1170, .top = 2355,
                   .width = 10185, .height = 3780, .back = 0x008080FF, .border = Border::FixedDialog, .taskbar = false,
                   .customPointer = true, .font = {"Arial", 8.25}},
                  {
                      {.name = "lblTitle", .kind = Kind::Label, .caption = "Don't Get Left Behind!", .left = 1200,
                       .top = 0, .width = 8055, .height = 855, .fore = 0x00000000, .back = 0x008080FF,
                       .font = {"University Ornate", 27.75, true, true}, .align = Align::Center},
                      {.name = "Label2", .kind = Kind::Label,
                       .caption = "Think of all the things you missed out on because you were going to wait to think "
                                  "it over.  Talk about a lot of needless regrets.  The sooner you start thinking and "
                                  "acting just like a man the better.  Everybody else will have a Quorvix® soon and "
                                  "then you'll be out of it with the rest of the Losers.  Do it differently this "
                                  "time:  Be the leader, Be the number one stud!  ",
                       .left = 480, .top = 840, .width = 9375, .height = 975, .back = 0x008080FF,
                       .font = {"Arial", 9.75}},
                      {.name = "Command1", .kind = Kind::Button,
                       .caption = " My balls are big. I'm proud of them. I'm a front running stud in need of manly "
                                  "equipment. I've decided to order my Quorvix®  right now!",
                       .left = 360, .top = 1920, .width = 4935, .height = 1695, .font = {"Arial", 12, true}},
                      {.name = "CancelButton", .kind = Kind::Button,
                       .caption = "Cancel--I'll step aside and let others go first. I'd rather be a loser than risk "
                                  "$14.99 on the possibility of acting just like a man.  Maybe I'll order later if "
                                  "my balls grow.",
                       .left = 5640, .top = 2520, .width = 4215, .height = 735, .font = {"MS Sans Serif", 8.25}},
                  })
// clang-format on
{
    onClick("Command1", [this] { Command1_Click(); });
    onClick("CancelButton", [this] { CancelButton_Click(); });
}

// Command1 becomes the default button and then takes the focus, so the buy choice is preselected
// when the window opens.
void frmPitch0::Form_Load()
{
    // button() finds the control by the name given in the constructor's list, so this string must
    // match "Command1" exactly.
    Button *b = button("Command1");
    setDefaultButton(b);
    b->setFocus();
}

void frmPitch0::Command1_Click() { BuyWithoutCue(); }

// The order is sound, then frmPitch1 shown, then this window unloaded, so one pitch window is open
// at every step of the hand-over.
void frmPitch0::CancelButton_Click()
{
    PlayWav(QStringLiteral("34 Stampede.wav"));
    Host::form<frmPitch1>().Show();
    Unload();
}

} // namespace quorvix::pitches
