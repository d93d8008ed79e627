/*
 * The main console window. The constructor builds its controls and menus from two tables and
 * creates the tray control. It then wires each click and timer either to a member handler or to a
 * free function in delivery, pitches, site or about. Form_Load fills the two lists from the
 * catalogue, shows the splash, and then starts a chain of five one-shot timers that pick list
 * entries as a demonstration. Each list click plays a cue and reloads the stamp through
 * frmLoadbone. Every way out takes the tray icon down before Host::End, and Hide falls back to
 * minimizing when there is no notification area.
 */
#include "Form1.h"

#include "App.h"
#include "Catalogue.h"
#include "NotifyIcon.h"
#include "frmLoadbone.h"
#include "frmSplash.h"
#include "modPlayWav.h"

#include "about/About.h"
#include "browser/Site.h"
#include "delivery/Delivery.h"
#include "pitches/Pitches.h"
#include "tray/cSysTray.h"

namespace quorvix {

namespace {

// Colour values for the fore and back fields of the control table; kBlack on kPink is used only by
// the two lists.
constexpr qint64 kNavy = 0x00800000;
constexpr qint64 kRed = 0x000000C0;
constexpr qint64 kPink = 0x00FFC0FF;
constexpr qint64 kBlack = 0x00000000;

// One font shared by Label7 and lblVersion, so the two labels beside each other match.
const FontDef kOrnate1575{"UniversityOrnate", 15.75, true};

// Command buttons wrap their captions over several lines, as tall narrow
// buttons need; the button keeps its text and draws it wrapped.
void wrapCaption(QPushButton *b)
{
    // The palette is copied before anything changes, so the wrapped caption is painted in the
    // button's real text colour.
    QPalette pal = b->palette();
    // The rectangle is inset by 3 on every side so the wrapped lines keep clear of the button's
    // edge.
    paintWrappedCaption(b, b->rect().adjusted(3, 3, -3, -3), b->font(), pal.color(QPalette::ButtonText));
    // The ButtonText colour is made transparent only after the wrapped copy is painted, so the
    // button's own one-line drawing of the same caption no longer shows over it.
    pal.setColor(QPalette::ButtonText, Qt::transparent);
    b->setPalette(pal);
}

// Title and body of the message box that mnuHelpmeItem_Click shows; both are passed through
// QString::fromUtf8.
const char *const kHelpTitle = "No Cause for Panic. . .Yet";
const char *const kHelpText =
    "No cause for panic. . .yet. Everything you need to know you will find on a special page for registered "
    "version owners at the Quorvix website. It is accessible directly from here by selecting the next item on "
    "the Help menu.  For everything else, Here's advice from Pelloway, M.D., E.E., Ph.D: 'Leave no button "
    "unpushed and that includes the ON and OFF buttons'";

} // namespace

// The first table lists controls in creation order, and each one is placed inside the control
// named by its container field. In the second table, a third field names the parent menu an entry
// belongs to.
Form1::Form1()
    // clang-format off
    : Form({.name = "Form1", .caption = "Virtual Quorvix\u00AE ", .left = 645, .top = 735, .width = 10575,
            .height = 7230, .customPointer = true, .font = {"Arial", 8.25}},
           {
               // The frame first: the window's own controls that lie over it
               // are drawn above it. The lists come next, leading the tab order.
               {.name = "Frame1", .kind = Kind::Frame, .left = 120, .top = 1320, .width = 10335, .height = 5535},
               {.name = "List1", .kind = Kind::ListBox, .left = 2760, .top = 4080, .width = 1815, .height = 2580,
                .fore = kBlack, .back = kPink},
               {.name = "List2", .kind = Kind::ListBox, .left = 5160, .top = 4080, .width = 1815, .height = 1530,
                .fore = kBlack, .back = kPink},
               {.name = "Command1", .kind = Kind::Button, .caption = "System Tray Icon Only", .left = 7200, .top = 2760,
                .width = 1215, .height = 1935, .container = "Frame1"},
               {.name = "Timer5", .kind = Kind::Timer, .interval = 1500},
               {.name = "Timer4", .kind = Kind::Timer, .interval = 1500},
               {.name = "Timer3", .kind = Kind::Timer, .interval = 1500},
               {.name = "Timer2", .kind = Kind::Timer, .interval = 3500},
               {.name = "Frame3", .kind = Kind::Frame, .caption = "Health", .left = 240, .top = 2640, .width = 1455,
                .height = 2415, .container = "Frame1"},
               {.name = "opt9", .kind = Kind::OptionButton, .caption = "Healthy", .left = 120, .top = 2160,
                .width = 1095, .height = 210, .container = "Frame3", .value = 1},
               {.name = "Option8", .kind = Kind::OptionButton, .caption = "Amputation", .left = 120, .top = 1800,
                .width = 1215, .height = 255, .container = "Frame3", .enabled = false},
               {.name = "Option7", .kind = Kind::OptionButton, .caption = "Infestation", .left = 120, .top = 1440,
                .width = 1095, .height = 255, .container = "Frame3", .enabled = false},
               {.name = "Option6", .kind = Kind::OptionButton, .caption = "Infection", .left = 120, .top = 1080,
                .width = 1215, .height = 255, .container = "Frame3", .enabled = false},
               {.name = "Option5", .kind = Kind::OptionButton, .caption = "Leprosy", .left = 120, .top = 720,
                .width = 1095, .height = 255, .container = "Frame3", .enabled = false},
               {.name = "Option4", .kind = Kind::OptionButton, .caption = "Pox", .left = 120, .top = 360, .width = 1095,
                .height = 255, .container = "Frame3", .enabled = false},
               {.name = "Frame2", .kind = Kind::Frame, .caption = "Finger Nails", .left = 240, .top = 840,
                .width = 1455, .height = 1335, .container = "Frame1"},
               {.name = "Option3", .kind = Kind::OptionButton, .caption = "Barbarian", .left = 120, .top = 960,
                .width = 1095, .height = 210, .container = "Frame2", .enabled = false},
               {.name = "Option2", .kind = Kind::OptionButton, .caption = "Plebian", .left = 120, .top = 600,
                .width = 975, .height = 330, .container = "Frame2", .value = 1},
               {.name = "Option1", .kind = Kind::OptionButton, .caption = "Gentry", .left = 120, .top = 240,
                .width = 855, .height = 375, .container = "Frame2", .enabled = false},
               {.name = "Command3", .kind = Kind::Button, .caption = "InstaBone--One Click Bone Flip\u00A9",
                .left = 6480, .top = 240, .width = 1215, .height = 735, .container = "Frame1", .visible = false,
                .isDefault = true, .picture = "icon"},
               {.name = "Label3", .kind = Kind::Label, .caption = "Bone Sentiment", .left = 5040, .top = 2520,
                .width = 1815, .height = 255, .container = "Frame1", .align = Align::Center, .buddy = "List2"},
               {.name = "Label2", .kind = Kind::Label, .caption = "Bone Image", .left = 2640, .top = 2520,
                .width = 1815, .height = 255, .container = "Frame1", .align = Align::Center, .transparent = true,
                .buddy = "List1"},
               {.name = "Command2", .kind = Kind::Button, .caption = "Flip the Quorvix\u00AE", .left = 8880,
                .top = 2040, .width = 1215, .height = 3015},
               {.name = "Option9", .kind = Kind::OptionButton, .caption = "Learn More?", .left = 4560, .top = 1080,
                .width = 1215, .height = 255, .fore = kNavy},
               {.name = "Timer1", .kind = Kind::Timer, .interval = 1000},
               {.name = "cmdQuit", .kind = Kind::Button, .caption = "Quit", .left = 8880, .top = 5400, .width = 1215,
                .height = 975,
                .toolTip = "Since your being reasonable, did you know that by cutting off your balls you could add "
                           "15 years to your life?"},
               {.name = "picQuorvix", .kind = Kind::PictureBox, .left = 3720, .top = 1800, .width = 540, .height = 540,
                .autoSize = true, .picture = "icon", .toolTip = "Drag 'n Drop using right click.",
                .customPointer = true},
               {.name = "Label7", .kind = Kind::Label, .caption = "Beta", .left = 5880, .top = 360, .width = 1095,
                .height = 375, .fore = kRed, .font = kOrnate1575, .align = Align::Right},
               {.name = "lblVersion", .kind = Kind::Label, .caption = "Version", .left = 7080, .top = 360,
                .width = 3375, .height = 495, .fore = kNavy, .font = kOrnate1575},
               {.name = "lblPublicService", .kind = Kind::Label, .caption = "Free in the Public Service", .left = 6360,
                .top = 0, .width = 4335, .height = 495, .fore = kRed, .font = {"UniversityOrnate", 14.25, true},
                .wordWrap = true},
               {.name = "Label6", .kind = Kind::Label,
                .caption = "\"The Killer App for Everyone whose Balls Are Bigger than Their Brains\"", .left = 2280,
                .top = 840, .width = 6255, .height = 375, .fore = kNavy, .font = {"Arial", 9.75},
                .toolTip = "Click here to get set straight by an authority about the proper relationship between "
                           "your balls and your brains."},
               {.name = "Label1", .kind = Kind::Label, .caption = "Virtual Quorvix\u00AE", .left = 0, .top = 0,
                .width = 6135, .height = 855, .fore = kNavy, .font = {"UniversityOrnate", 27.75, true},
                .align = Align::Center},
               {.name = "Label5", .kind = Kind::Label,
                .caption = "A Quorvix Desk Accessory \u2022 No Feelings Were Spared in Its Making", .left = 1800,
                .top = 6840, .width = 7335, .height = 375, .fore = kNavy, .font = {"University Ornate", 11.25},
                .align = Align::Center},
               {.name = "Label4", .kind = Kind::Label, .caption = "Licensed to Everyone Who Has Had It", .left = 2160,
                .top = 6000, .width = 4815, .height = 255, .align = Align::Center},
           },
           {
               {"mnuFile", "&File"},
               {"mnuItemNew", "&New", "mnuFile", false},
               {"mnuItemOpen", "&Open", "mnuFile", false},
               {"mnuItemClose", "&Close", "mnuFile"},
               {"mnuItemSave", "&Save", "mnuFile", false},
               {"mnuItemSaveas", "Save &As", "mnuFile", false},
               {"mnuItemFileSeparator1", "-", "mnuFile"},
               {"mnuItemPrint", "&Print Quorvix", "mnuFile"},
               {"mnuItemPrintpreview", "Print Previe&w", "mnuFile", false},
               {"mnuItemFileSeparator2", "-", "mnuFile"},
               {"mnuItemExit", "E&xit", "mnuFile"},
               {"mnuEdit", "&Edit"},
               {"mnuItemCut", "Cu&t", "mnuEdit", false},
               {"mnuItemCopy", "&Copy", "mnuEdit"},
               {"mnuItemPaste", "&Paste", "mnuEdit", false},
               {"mnuItemDelete", "De&lete", "mnuEdit", false},
               {"mnuItemEditSeparator", "-", "mnuEdit"},
               {"mnuItemSelectall", "Select &All", "mnuEdit", false},
               {"mnuView", "&View"},
               {"mnuViewNeeds", "Reasons You Need a  Rubber Quorvix\u00AE", "mnuView"},
               {"mnuUpgrade", "&Upgrade"},
               {"mnuUpgradeSoftware", "Free Software Update at Website", "mnuUpgrade", false},
               {"mnuUpgradeHardware", "Buy a Rubber Stamp at Website", "mnuUpgrade"},
               {"mnuHelp", "&Help"},
               {"mnuHelpmeItem", "&Help ", "mnuHelp"},
               {"mnuItemReadmefirst", "Help from &Website", "mnuHelp"},
               {"mnuItemHelpseperator1", "-", "mnuHelp"},
               {"mnuItemFaqs", "&FAQs from Website", "mnuHelp"},
               {"mnuItemHelpSeparator", "-", "mnuHelp"},
               {"mnuItemAbout", "&About Virtual Quorvix Jr.", "mnuHelp"},
               // The tray icon's menu: never on the bar, popped up by the tray.
               {.name = "mPopupSys", .caption = "&SysTray", .visible = false},
               {"mPopRestore", "&Restore Virtual Quorvix Console or Quit", "mPopupSys"},
               {"mnuSyshypthen", "-", "mPopupSys"},
               {"mnuItemSysTrayGodsOwnBone", "&God's Own Bone\u00A9", "mPopupSys"},
               {"mnuItemSysTrayLadiesBone", "&Ladies Bone", "mPopupSys"},
               {"mnuItemSysTrayNiceDayBone", "&Mixed Message ", "mPopupSys"},
               {"mnuItemSysTrayUnsub", "&Unequivocal Unsubscribe\u00A9", "mPopupSys"},
               {"mnuItemSysTrayIfThatsNotEnough", "&No More Mr. Nice Guy Complimentary Close", "mPopupSys"},
               {"MnuSep", "-", "mPopupSys"},
               {"mnuPopQuit", "&Quit", "mPopupSys", false},
           })
// clang-format on
{
    // The same window icon that frmSplash and frmTip set, so all three windows look alike.
    setWindowIcon(Resources::appWindowIcon());
    setAcceptDrops(false); // drops are accepted manually, and nothing handles one

    // The tray control lives in Frame1; it has no face of its own at run time.
    // Its stored settings put the icon into the tray as it is created.
    m_sysTray = UserControl::create<cSysTray>(
        frame("Frame1"), QStringLiteral("cSysTray2"),
        {{QStringLiteral("InTray"), true},
         {QStringLiteral("TrayIcon"), Resources::appIcon()},
         {QStringLiteral("TrayTip"),
          QStringLiteral("Left Click for InstaBone--Right Click To Restore/Quit or More Options")}});
    // Hiding the control's widget leaves the icon in the tray; only setInTray(false) takes it out,
    // as the quit handlers do.
    m_sysTray->hide();

    // List1 starts with the keyboard focus.
    list("List1")->setFocus();
    for (const char *name : {"List1", "List2"})
        list(name)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // wrapCaption reads each button's current rect and font, so it depends on the sizes the table
    // gave these three tall buttons. A button resized later keeps its old wrapping.
    for (const char *name : {"Command1", "Command2", "cmdQuit"})
        wrapCaption(button(name));

    // The list handlers also run when code sets a list index, as the header states. The timer
    // chain below depends on this to play cues and reload the stamp.
    onClick("List1", [this] { List1_Click(); });
    onClick("List2", [this] { List2_Click(); });
    onTimer("Timer1", [this] { Timer1_Timer(); });
    onTimer("Timer2", [this] { Timer2_Timer(); });
    onTimer("Timer3", [this] { Timer3_Timer(); });
    onTimer("Timer4", [this] { Timer4_Timer(); });
    onTimer("Timer5", [this] { Timer5_Timer(); });

    // The quit button and the two menu exits each remove the tray icon before ending the program.
    onClick("cmdQuit", [this] { cmdQuit_Click(); });
    onClick("mnuItemExit", [this] { mnuItemExit_Click(); });
    onClick("mnuItemClose", [this] { mnuItemClose_Click(); });
    onClick("mnuHelpmeItem", [this] { mnuHelpmeItem_Click(); });
    onClick("mPopRestore", [this] { mPopRestore_Click(); });
    onClick("Label6", [this] { Label6_Click(); });
    onClick("Option9", [this] { Option9_Click(); });
    onClick("Command1", [this] { Command1_Click(); });

    // These commands need no state from the console, so their lambdas capture nothing and call the
    // free functions directly.
    onClick("Command2", [] { delivery::Flip(); });
    onClick("Command3", [] { delivery::InstaBone(); });
    onClick("mnuItemCopy", [] { delivery::Copy(); });
    onClick("mnuItemPrint", [] { delivery::Print(); });
    // The picture box gets its drag behaviour from delivery rather than from a click handler here.
    delivery::enableStampDrag(picture("picQuorvix"));

    onClick("mnuViewNeeds", [] { pitches::ShowReasons(); });
    onClick("mnuUpgradeHardware", [] { site::BuyAtWebsite(); });
    onClick("mnuItemReadmefirst", [] { site::OpenReadmePage(); });
    onClick("mnuItemFaqs", [] { site::OpenFaqPage(); });
    onClick("mnuItemAbout", [] { about::ShowAbout(); });

    // Each tray popup entry opens one fixed item from delivery; the popup menu itself is hidden
    // from the menu bar by its table entry.
    onClick("mnuItemSysTrayGodsOwnBone", [] { delivery::OpenGodsOwnBone(); });
    onClick("mnuItemSysTrayLadiesBone", [] { delivery::OpenLadiesBone(); });
    onClick("mnuItemSysTrayNiceDayBone", [] { delivery::OpenMixedMessage(); });
    onClick("mnuItemSysTrayUnsub", [] { delivery::OpenUnsubscribe(); });
    onClick("mnuItemSysTrayIfThatsNotEnough", [] { delivery::OpenIfThatsNotEnough(); });
}

void Form1::Form_Load()
{
    // The version caption from the table is replaced with the text App::versionText gives.
    label("lblVersion")->setCaption(App::versionText());
    // The lists are filled in catalogue order. List1_Click and List2_Click compare the index
    // against catalogue::kStyles and kSentiments, and List2_Click picks its cue by position, so
    // the order must stay as the catalogue gives it.
    for (const char *name : catalogue::styleNames)
        list("List1")->addItem(QString::fromUtf8(name));
    for (const char *name : catalogue::sentimentNames)
        list("List2")->addItem(QString::fromUtf8(name));
    frmLoadbone::Form_Load(); // nothing chosen yet: the icon stays
    // Timer1 is enabled only after this call returns, so the demonstration cannot begin while the
    // splash is being shown.
    Host::form<frmSplash>().ShowModal();
    // This starts the chain. Timer1 fires after 1000 ms and Timer2 3500 ms later; Timer3, Timer4
    // and Timer5 follow 1500 ms apart. The last step therefore runs about 1000 + 3500 + 3 × 1500 =
    // 9000 ms after this line.
    timer("Timer1")->setEnabled(true);
}

void Form1::List1_Click()
{
    // A cue plays only for an index inside the catalogue, so a negative index skips the sound. The
    // stamp is reloaded on every click either way.
    const int i = list("List1")->listIndex();
    if (i >= 0 && i < catalogue::kStyles)
        PlayWav(QStringLiteral("94 Auto Advance.wav"));
    frmLoadbone::Form_Load();
}

void Form1::List2_Click()
{
    // One cue per sentiment, in the order of catalogue::sentimentNames. The bounds check below
    // keeps cues[i] inside the array.
    static const char *const cues[catalogue::kSentiments] = {
        "91 Gasp.wav", "103 Worried No.wav", "00011 ScuseMe.wav", "41 bugle in his ass.wav", "81 France.wav",
    };
    // The same guard as List1_Click: a cue plays only for 0 to kSentiments − 1, while the stamp
    // reloads regardless.
    const int i = list("List2")->listIndex();
    if (i >= 0 && i < catalogue::kSentiments)
        PlayWav(QString::fromLatin1(cues[i]));
    frmLoadbone::Form_Load();
}

// The demonstration: five one-shot timers, each setting the lists (which
// plays their cues and reloads the stamp) and then starting the next.
void Form1::Timer1_Timer()
{
    // Each timer switches itself off first, so it fires only once. Setting an index raises the
    // matching list click, and only then is the next timer enabled.
    timer("Timer1")->setEnabled(false);
    list("List1")->setListIndex(1);
    // Changing both lists raises two clicks, so two cues play and the stamp reloads twice.
    list("List2")->setListIndex(4);
    timer("Timer2")->setEnabled(true);
}

void Form1::Timer2_Timer()
{
    timer("Timer2")->setEnabled(false);
    // This step changes only List1; List2 keeps index 4 from the previous step.
    list("List1")->setListIndex(3);
    timer("Timer3")->setEnabled(true);
}

void Form1::Timer3_Timer()
{
    timer("Timer3")->setEnabled(false);
    list("List1")->setListIndex(0);
    list("List2")->setListIndex(3);
    timer("Timer4")->setEnabled(true);
}

void Form1::Timer4_Timer()
{
    timer("Timer4")->setEnabled(false);
    list("List1")->setListIndex(7);
    list("List2")->setListIndex(1);
    timer("Timer5")->setEnabled(true);
}

void Form1::Timer5_Timer()
{
    // The final step starts no further timer, which ends the chain.
    timer("Timer5")->setEnabled(false);
    list("List1")->setListIndex(5);
    list("List2")->setListIndex(0);
    // Both lists are disabled once the last selection is made, so the demonstration's final pick
    // stays on screen.
    list("List1")->setEnabled(false);
    list("List2")->setEnabled(false);
    PlayWav(QStringLiteral("0002 Yes Yes Yes Quickie.wav"));
}

void Form1::cmdQuit_Click()
{
    // The closing cue is started before the tray icon is removed and the program ends.
    PlayWav(QStringLiteral("00010 THEEND.wav"));
    // The icon leaves the tray before Host::End, the same order the two menu exits below use.
    m_sysTray->setInTray(false);
    Host::End();
}

void Form1::mnuItemExit_Click()
{
    m_sysTray->setInTray(false);
    Host::End();
}

void Form1::mnuItemClose_Click()
{
    m_sysTray->setInTray(false);
    Host::End();
}

// The message text comes first and the title second.
void Form1::mnuHelpmeItem_Click() { Host::MsgBox(QString::fromUtf8(kHelpText), QString::fromUtf8(kHelpTitle)); }

void Form1::mPopRestore_Click()
{
    // The state is set to Normal before Show, so a window that Hide minimized comes back at full
    // size. A window that was truly hidden is shown again by Show.
    setState(WindowState::Normal);
    Show();
}

// The headline label and the Option9 button play the same cue.
void Form1::Label6_Click() { PlayWav(QStringLiteral("00015 brains & gonads.wav")); }

void Form1::Option9_Click() { PlayWav(QStringLiteral("00015 brains & gonads.wav")); }

void Form1::Command1_Click()
{
    // The cue is started first; Hide here is the override below, not the base form's own.
    PlayWav(QStringLiteral("0001 fart-ahhh.wav"));
    Hide();
}

void Form1::Hide()
{
    // With a notification area, the window is hidden and the tray popup's Restore entry brings it
    // back. Without one, it is only minimized, so it stays reachable from the taskbar.
    // mPopRestore_Click undoes either case.
    if (NotifyIcon::available())
        Form::Hide();
    else
        setState(WindowState::Minimized);
}

} // namespace quorvix
