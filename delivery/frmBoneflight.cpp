/*
 * Animates the stamp's flight across the window toward the pictured Paste button, then offers to
 * close or to print first. Timer1 is enabled by its definition and moves picMovingbone one fixed
 * step per tick, keeping the position in twips in its own fields. When the stamp reaches the
 * target zone, the timer stops, a sound plays, the computer pictures hide and the congratulation
 * label shows. Both buttons hide and unload the window; one prints the current stamp first.
 */
#include "frmBoneflight.h"

#include "Delivery.h"
#include "modPlayWav.h"

namespace quorvix {

namespace {
// The window and its picture boxes share the system window colour, so the boxes blend into the
// background.
constexpr qint64 kWindow = kSysWindowBackground;
constexpr qint64 kWhite = 0x00FFFFFF;
} // namespace

// The controls are given as definitions, and the body then hooks the timer and both buttons by
// name. A renamed control must be renamed in both places.
frmBoneflight::frmBoneflight()
    // clang-format off
    : Form({.name = "frmBoneflight", .caption = "Quorvix\u00AE Locked, Loaded and Ready to Fire!", .left = 465,
            .top = 2520, .width = 7155, .height = 4620, .back = kWindow, .taskbar = false, .customPointer = true,
            .font = {"Arial", 8.25}},
           {
               {.name = "cmdPrintnpaste", .kind = Kind::Button, .caption = "Print 'n Paste", .left = 4200, .top = 3840,
                .width = 1695, .height = 495},
               {.name = "CmdPaste", .kind = Kind::Button, .caption = "Paste Only", .left = 4200, .top = 3120,
                .width = 1695, .height = 495, .isDefault = true},
               {.name = "Timer1", .kind = Kind::Timer, .value = 1, .interval = 50},
               // Computer below, its screen over it, the flying stamp on top.
               {.name = "picComputer", .kind = Kind::PictureBox, .left = 1080, .top = 1440, .width = 1455,
                .height = 1815, .back = kWindow, .border = false, .picture = "pictures/computer.bmp"},
               {.name = "picScreen", .kind = Kind::PictureBox, .left = 1560, .top = 1680, .width = 570, .height = 570,
                .back = kWindow, .autoSize = true, .border = false, .picture = "pictures/bone38.gif"},
               {.name = "picMovingbone", .kind = Kind::PictureBox, .left = 1440, .top = 1680, .width = 570,
                .height = 570, .back = kWindow, .autoSize = true, .border = false, .picture = "pictures/bone38.gif",
                .toolTip = "This is an icon representing the Quorvix image and entiment you selected being loaded "
                           "on to the PASTE button of your waiting application. "},
               {.name = "imgClippaste", .kind = Kind::Image, .left = 4680, .top = 600, .width = 495, .height = 465,
                .picture = "pictures/clippaste.bmp",
                .toolTip = "This is what a PASTE button looks like.  Find a button like it in the tool bar of the "
                           "application where you want to put your virtual bone and CLICK on it.  Bingo! "
                           "Quorvix\u00AE!  "},
               {.name = "lblLookfor", .kind = Kind::Label,
                .caption = "Look for a PASTE button like this in your waiting application (word processor, e-mail, "
                           "spread sheet, etc.)",
                .left = 4440, .top = 1200, .width = 1695, .height = 1215, .fore = 0x000000C0, .back = kWhite,
                .font = {"MS Sans Serif", 8.25}},
               {.name = "lblBonetoPaste", .kind = Kind::Label,
                .caption = "Congratulations!  Your Virtual Quorvix\u00AE has been loaded on to the PASTE button of "
                           "you waiting application.  You can return to your application by clicking on the PASTE "
                           "ONLY button or send Virtual Quorvix\u00AE to your printer first by clicking on PRINT. ",
                .left = 120, .top = 1440, .width = 4095, .height = 1095, .back = kWhite, .visible = false,
                .toolTip = "You must return to your waiting application, set the BLINKING CURSOR where you want to "
                           "place the Virtual Quorvix\u2122, then left click on the application's PASTE Button."},
               {.name = "lblTitle", .kind = Kind::Label, .caption = "The Flight of the Virtual Bone", .left = 240,
                .top = 120, .width = 5535, .height = 375, .fore = 0x00800000, .back = kWhite,
                .font = {"University Ornate", 14.25, true, true}},
           })
// clang-format on
{
    setWindowIcon(Resources::appWindowIcon());
    onTimer("Timer1", [this] { Timer1_Timer(); });
    onClick("CmdPaste", [this] { CmdPaste_Click(); });
    onClick("cmdPrintnpaste", [this] { cmdPrintnpaste_Click(); });
}

void frmBoneflight::Form_Load()
{
    Button *paste = button("CmdPaste");
    setDefaultButton(paste);
    // Enter goes to the focused button: start on Paste Only.
    paste->setFocus();
}

void frmBoneflight::moveBone(int left, int top)
{
    m_boneLeft = left;
    m_boneTop = top;
    // Only the widget position is rounded to pixels. The next step starts from the stored twips.
    picture("picMovingbone")->move(px(left), px(top));
}

void frmBoneflight::Timer1_Timer()
{
    const int l = m_boneLeft;
    const int t = m_boneTop;
    // Each step moves 80 twips right and 40 up. The flight continues until left exceeds 4000 and
    // top falls below 480. From 1440,1680, 33 moves bring the stamp to 4080,360, so the 34th tick
    // lands it, about 1.7 seconds at the 50 ms interval.
    if (l <= 4000 || t >= 480) {
        // The hourglass is set on every moving tick and is replaced by the custom pointer only on
        // landing.
        setMousePointer(Pointer::Hourglass);
        moveBone(l + 80, t - 40);
        return;
    }
    // Landed on the Paste button.
    setMousePointer(Pointer::Custom);
    PlayWav(QStringLiteral("4 Stamp.wav"));
    // Stopping the timer makes the landing branch run once, so the sound and the label switch
    // happen a single time.
    timer("Timer1")->setEnabled(false);
    m_landed = true;
    picture("picComputer")->setVisible(false);
    picture("picScreen")->setVisible(false);
    label("lblBonetoPaste")->setVisible(true);
}

void frmBoneflight::CmdPaste_Click()
{
    // Hiding before unloading takes the window off the screen at once. The print variant does the
    // same after printing.
    Hide();
    Unload();
}

void frmBoneflight::cmdPrintnpaste_Click()
{
    // Printing may hold the thread in the spooler, so the hourglass is shown around it. PrintStamp
    // reports a printing failure itself, and the window still closes afterward.
    setMousePointer(Pointer::Hourglass);
    delivery::PrintStamp();
    setMousePointer(Pointer::Custom);
    Hide();
    Unload();
}

} // namespace quorvix
