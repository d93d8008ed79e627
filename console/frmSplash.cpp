/*
 * The splash window that the console shows modally during its own load. The constructor builds a
 * fixed set of labels and a logo inside one frame and wires Timer1. Form_Load starts the 2500 ms
 * timer, plays an opening sound and sets the version caption. The window then goes either at the
 * first key press or when the timer fires, which plays a drum and unloads it.
 */
#include "frmSplash.h"

#include "App.h"
#include "modPlayWav.h"

namespace quorvix {

namespace {
// One bold font shared by the warning and version labels.
const FontDef kArial12Bold{"Arial", 12, true};
} // namespace

frmSplash::frmSplash()
    // clang-format off
    : Form({.name = "frmSplash", .caption = "Emotionally, So Right; Behaviorally, So Wrong", .left = 885, .top = 465,
            .width = 8760, .height = 5595, .border = Border::FixedDialog, .taskbar = false, .keyPreview = true,
            .customPointer = true, .font = {"Arial", 8.25}},
           {
               {.name = "Frame1", .kind = Kind::Frame, .left = 240, .top = 120, .width = 8385, .height = 5355,
                .font = {"MS Sans Serif", 8.25}},
               {.name = "Timer1", .kind = Kind::Timer, .value = 1, .interval = 2500},
               {.name = "lblCompany", .kind = Kind::Label, .caption = "www.quorvix.example", .left = 4800, .top = 2640,
                .width = 2175, .height = 255, .container = "Frame1", .align = Align::Right},
               {.name = "lblCopyright", .kind = Kind::Label, .caption = "\u00A9 Quorvix Novelty Works", .left = 4560,
                .top = 2400, .width = 2415, .height = 255, .container = "Frame1", .align = Align::Right},
               {.name = "imgLogo", .kind = Kind::Image, .left = 2520, .top = 2400, .width = 735, .height = 825,
                .container = "Frame1", .picture = "pictures/logo48.bmp", .stretch = true},
               {.name = "Label2", .kind = Kind::Label, .caption = "Free in the Public Interest", .left = 5160,
                .top = 2880, .width = 1935, .height = 255, .container = "Frame1"},
               {.name = "Label1", .kind = Kind::Label, .caption = "Virtual Quorvix\u00AE", .left = 240, .top = 1200,
                .width = 7935, .height = 1215, .container = "Frame1", .fore = 0x00800000,
                .font = {"UniversityOrnate", 36, true}, .align = Align::Center},
               {.name = "lblWarning", .kind = Kind::Label,
                .caption = "Warning: This program could ruin your life so be careful!", .left = 960, .top = 4320,
                .width = 6825, .height = 315, .container = "Frame1", .fore = 0x000000C0, .font = kArial12Bold},
               {.name = "lblVersion", .kind = Kind::Label, .caption = "Version 1.4.0 Beta", .left = 4920, .top = 3120,
                .width = 2055, .height = 285, .container = "Frame1", .font = kArial12Bold, .align = Align::Right,
                .autoSize = true},
               {.name = "lblPlatform", .kind = Kind::Label, .caption = "Windows 95/98/NT", .left = 4320, .top = 3360,
                .width = 2775, .height = 360, .container = "Frame1", .font = {"Arial", 15.75, true},
                .align = Align::Right, .autoSize = true},
               {.name = "lblCompanyProduct", .kind = Kind::Label, .caption = "The Emotionally Correct", .left = 2520,
                .top = 480, .width = 4170, .height = 570, .container = "Frame1", .font = {"Arial", 18, true},
                .autoSize = true},
           })
// clang-format on
{
    setWindowIcon(Resources::appWindowIcon());
    // Only Timer1 is wired; the window has no buttons or menus.
    onTimer("Timer1", [this] { Timer1_Timer(); });
}

void frmSplash::Form_Load()
{
    // The timer is started on load, so the 2500 ms from the table count from here.
    timer("Timer1")->setEnabled(true);
    PlayWav(QStringLiteral("0006 POP.wav")); // not yet on screen while it plays
    // The version caption from the table is replaced with App::versionText, the same text the
    // console shows.
    label("lblVersion")->setCaption(App::versionText());
}

void frmSplash::Form_KeyPress(int)
{
    // Any key closes the splash, since the key code is ignored. Hide comes first so the window
    // leaves the screen before it unloads.
    Hide();
    Unload();
}

void frmSplash::Timer1_Timer()
{
    // The timer is switched off before the drum plays and the form unloads, so it cannot fire a
    // second time.
    timer("Timer1")->setEnabled(false);
    PlayWav(QStringLiteral("drum.wav"));
    Unload();
}

} // namespace quorvix
