/*
 * The start-up window that shows one line of the tips file at a time. Form_Load reads the "Show
 * Tips at Startup" setting. When the setting is off, it shows the console and unloads itself.
 * Otherwise it plays a whistle, loads the tips file found in the program's folder, and shows the
 * first tip or a not-found message. Next Tip steps round the list, OK hands over to the console,
 * and the check box writes its value back to the same setting.
 */
#include "frmTip.h"

#include "App.h"
#include "Files.h"
#include "Form1.h"
#include "Journal.h"
#include "modPlayWav.h"
#include "modTips.h"

#include <QFile>

namespace quorvix {

namespace {
// The same section and key are read by showTipsAtStartup and written by the check box, so a change
// is read back at the next start.
const QString kSection = QStringLiteral("Options");
const QString kKey = QStringLiteral("Show Tips at Startup");
const QString kTipsFile = QStringLiteral("TIPOFDAY.TXT");
} // namespace

frmTip::frmTip()
    // clang-format off
    : Form({.name = "frmTip", .caption = "Tips For Using Virtual Quorvix", .left = 2370, .top = 2400, .width = 7650,
            .height = 4560, .border = Border::SizableNoMinMax, .customPointer = true},
           {
               {.name = "chkLoadTipsAtStartup", .kind = Kind::CheckBox, .caption = "&Show Tips at Startup",
                .left = 5760, .top = 3600, .width = 2055, .height = 315, .enabled = false, .value = 1},
               {.name = "cmdNextTip", .kind = Kind::Button, .caption = "&Next Tip", .left = 5880, .top = 960,
                .width = 1215, .height = 375},
               {.name = "cmdOK", .kind = Kind::Button, .caption = "OK", .left = 5880, .top = 360, .width = 1215,
                .height = 375, .isDefault = true, .isCancel = true},
               {.name = "Picture1", .kind = Kind::PictureBox, .left = 480, .top = 360, .width = 4935, .height = 3915,
                .back = 0x00FFFFFF, .picture = "pictures/tiphand.png"},
               {.name = "lblTipText", .kind = Kind::Label,
                .caption = "YOU WILL BE DAMN SORRY IF YOU DON'T READ EVERY ONE OF THESE TIPS BEFORE GOING FURTHER!",
                .left = 840, .top = 960, .width = 3855, .height = 2715, .container = "Picture1", .fore = 0x000000C0,
                .back = 0x00FFFFFF, .font = {"MS Sans Serif", 8.25, true}, .wordWrap = true},
               {.name = "Label1", .kind = Kind::Label, .caption = "Did you know...", .left = 840, .top = 360,
                .width = 2655, .height = 255, .container = "Picture1", .back = 0x00FFFFFF},
           })
// clang-format on
{
    setWindowIcon(Resources::appWindowIcon());
    onClick("cmdNextTip", [this] { cmdNextTip_Click(); });
    onClick("cmdOK", [this] { cmdOK_Click(); });
    onClick("chkLoadTipsAtStartup", [this] { chkLoadTipsAtStartup_Click(); });
    button("cmdOK")->setFocus();
}

bool frmTip::showTipsAtStartup()
{
    // A missing setting reads as "1" and shows the tips. showTipsFromSetting returns false only
    // for a zero, optionally signed: "0", " -00 " and "+0" hide the tips, while "", "0x" and "no"
    // show them.
    return modTips::showTipsFromSetting(Settings::read(kSection, kKey, QStringLiteral("1")));
}

void frmTip::Form_Load()
{
    startupStep("window");
    const bool tips = showTipsAtStartup();
    startupStep("settings");
    // With tips turned off, the console is shown before this form unloads. The early return skips
    // the whistle and the file load.
    if (!tips) {
        Host::form<Form1>().Show();
        Unload();
        return;
    }
    startupStep("whistle");
    PlayWav(QStringLiteral("92 Whistle.wav"));
    startupStep("whistled");
    check("chkLoadTipsAtStartup")->setValue(1);
    // LoadTips returns false when the file fails Files::isNormalFile or cannot be opened; the
    // label then explains how to create the file. On success LoadTips has already shown the first
    // tip.
    if (!LoadTips(tipsFilePath(App::path())))
        label("lblTipText")->setCaption(notFoundText());
    startupStep("tips");
}

QString frmTip::tipsFilePath(const QString &dir)
{
    // Whatever the case of its name, as a file copied from Windows may have.
    const QString found = Files::findIgnoringCase(dir, kTipsFile);
    // When no match is found, the plain path is still returned, so LoadTips checks it and reports
    // the file as missing.
    return found.isEmpty() ? dir + QLatin1Char('/') + kTipsFile : found;
}

QString frmTip::notFoundText()
{
    // The doubled "\r\n" leaves a blank line between the two sentences.
    return QStringLiteral("That the ") + kTipsFile + QStringLiteral(" file was not found? ") + QStringLiteral("\r\n")
           + QStringLiteral("\r\n") + QStringLiteral("Create a text file named ") + kTipsFile
           + QStringLiteral(" using NotePad with 1 tip per line. ")
           + QStringLiteral("Then place it in the same directory as the application. ");
}

bool frmTip::LoadTips(const QString &path)
{
    if (!Files::isNormalFile(path))
        return false;
    // An unreadable file counts as missing rather than ending the program.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcWindow).noquote() << "tips file" << path << "cannot be read:" << f.errorString();
        return false;
    }
    // Lines are appended and kept as raw bytes; tipText decodes each one only when it is shown.
    mTipList += modTips::readTips(f);
    // The tip number starts at 0, so this first advance makes it 1 and shows the first line.
    AdvanceTip();
    return true;
}

void frmTip::AdvanceTip()
{
    // The tip number is 1-based and wraps around. With 3 tips it runs 1, 2, 3, and then 4 > 3
    // resets it to 1. With no tips, 1 > 0 also resets it to 1, and DisplayCurrentTip returns
    // without doing anything.
    ++mTipNumber;
    if (mTipNumber > mTipList.size())
        mTipNumber = 1;
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    // This guard keeps at(mTipNumber − 1) from running on an empty list.
    if (mTipList.isEmpty())
        return;
    const QString text = tipText(mTipList.at(mTipNumber - 1));
    label("lblTipText")->setCaption(text);
    qCDebug(lcWindow).noquote() << "tip" << mTipNumber << text.left(80);
}

QString frmTip::tipText(const QByteArray &line) { return modTips::tipText(line); }

void frmTip::cmdNextTip_Click()
{
    AdvanceTip();
    // The tip advances before the sound starts.
    PlayWav(QStringLiteral("0001 ANVIL.wav"));
}

void frmTip::cmdOK_Click()
{
    // The same handover as Form_Load's no-tips path: the console is shown first, then this form
    // unloads.
    Host::form<Form1>().Show();
    Unload();
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    // The box's value is stored as "1" or "0", the two strings showTipsFromSetting is meant to
    // read.
    Settings::write(kSection, kKey, QString::number(check("chkLoadTipsAtStartup")->value()));
}

} // namespace quorvix
