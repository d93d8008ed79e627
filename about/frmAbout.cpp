/*
 * Builds the About window from a table of labels and buttons, and fills its caption, title and
 * version from App when the form loads. Loading also plays a drum sound. The System Info button
 * runs StartSysInfo, which uses GetKeyValue to look up the system-information program in two
 * registry places: first a full path, then a folder to which the program's file name is appended.
 * Any failed read or launch, and any exception from the lookup, ends in the same message box. OK
 * unloads the form.
 */
#include "frmAbout.h"

#include "App.h"
#include "Files.h"
#include "modPlayWav.h"

#include <QIcon>

#include <stdexcept>

namespace quorvix {

namespace {

// StartSysInfo shows this text whenever no program could be started.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Where the system-information program is named.
const char kKeyPath[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// The first key holds the full program path in its PATH value.
const char kKeyPathValue[] = "PATH";
// The second key holds only a folder, in its MSINFO value; kProgramInFolder is appended to it.
const char kKeyFolder[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
const char kKeyFolderValue[] = "MSINFO";
const char kProgramInFolder[] = "/MSINFO32.EXE";

// Capacity of the value buffer in GetKeyValue; the same number is passed as the size the query may
// fill.
constexpr int kBufferBytes = 1024;

// Caption of lblDisclaimer, while kDisclaimer below is the caption of Label2.
const char kWarning[] =
    "Warning: Not everyone has the same sense of humor.  According to situation and jurisdiction, Quorvixing may "
    "result in death or injury from physical violence, termination, divorce, expulsion, arrest, conviction and /or "
    "incarceration.  Of course, Tarrimond used to say, \"If they don't get your jokes, fuck 'em.\"";
const char kDisclaimer[] =
    "This program is intended for amusement only.  It is not a substitute for civility, impulse control, mediation, "
    "counseling, psychotherapy nor is it representative of the psychotherapeutic process.    Nothing here stated "
    "precludes the possibility that good humor and the capacity to laugh at yourself are important aspects of a well "
    "balanced, meaningful life.";

// Both buttons use this font.
const FontDef kButtonFont{"MS Sans Serif", 8.25};

// A failed launch or a reading that went wrong half way.
struct SysInfoFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty path fails without calling Launch::program.
bool launch(const QString &path) { return !path.isEmpty() && Launch::program(path); }

} // namespace

// lblTitle, lblVersion and the window caption get their real text in Form_Load.
frmAbout::frmAbout()
    // clang-format off
    : Form({.name = "frmAbout", .caption = "About MyApp", .left = 75, .top = 390, .width = 9915, .height = 6225,
            .border = Border::Sizable, .taskbar = true, .customPointer = true},
           {
               {.name = "lblTitle", .kind = Kind::Label, .caption = "Application Title", .left = 1680, .top = 0,
                .width = 7755, .height = 1080, .fore = 0x00800000, .font = {"UniversityOrnate", 27.75, true},
                .customPointer = true},
               {.name = "picIcon", .kind = Kind::PictureBox, .left = 360, .top = 240, .width = 540, .height = 540,
                .autoSize = true, .picture = "icon"},
               {.name = "lblVersion", .kind = Kind::Label, .caption = "Beta Version", .left = 5520, .top = 720,
                .width = 3765, .height = 315, .fore = 0x00800000, .font = {"UniversityOrnate", 15.75, true}},
               {.name = "Label3", .kind = Kind::Label, .caption = "Free in the Public Service", .left = 5520,
                .top = 1080, .width = 4095, .height = 375, .fore = 0x00008000,
                .font = {"UniversityOrnate", 15.75, true}},
               {.name = "lblDescription", .kind = Kind::Label,
                .caption = "The Original  Flip-Off Application for Windows 95/98/NT ", .left = 1560, .top = 1560,
                .width = 6405, .height = 450, .fore = 0x00000000, .font = {"Arial", 12, true, true},
                .align = Align::Right},
               {.name = "lblDisclaimer", .kind = Kind::Label, .caption = kWarning, .left = 120, .top = 2280,
                .width = 9615, .height = 1305, .fore = 0x000000C0, .font = {"Arial", 12, true}, .align = Align::Center,
                .wordWrap = true},
               {.name = "Label2", .kind = Kind::Label, .caption = kDisclaimer, .left = 360, .top = 3720, .width = 9375,
                .height = 1215, .font = {"Arial", 9.75}, .wordWrap = true},
               {.name = "cmdSysInfo", .kind = Kind::Button, .caption = "&System Info...", .left = 240, .top = 5280,
                .width = 1485, .height = 465, .font = kButtonFont},
               {.name = "cmdOK", .kind = Kind::Button, .caption = "OK", .left = 2040, .top = 5280, .width = 1500,
                .height = 465, .font = kButtonFont, .isDefault = true, .isCancel = true},
               {.name = "Label1", .kind = Kind::Label, .caption = "\u00A9 Quorvix Novelty Works, www.quorvix.example",
                .left = 3360, .top = 5760, .width = 5415, .height = 255, .font = {"Arial", 8.25},
                .align = Align::Center},
           })
// clang-format on
{
    setWindowIcon(Resources::appWindowIcon());
    // Handlers are attached by control name, so the names here must match the table above.
    onClick("cmdOK", [this] { cmdOK_Click(); });
    onClick("cmdSysInfo", [this] { cmdSysInfo_Click(); });
    // OK leads the tab order: Enter closes the window as it opens.
    setTabOrder(button("cmdOK"), button("cmdSysInfo"));
    button("cmdOK")->setFocus();
}

void frmAbout::Form_Load()
{
    // For a title "X", the caption becomes "About X".
    setWindowTitle(QStringLiteral("About ") + App::title());
    label("lblVersion")->setCaption(App::versionText());
    label("lblTitle")->setCaption(App::title());
    PlayWav(QStringLiteral("Drum.wav")); // the window shows once the drum has played
}

void frmAbout::cmdOK_Click() { Unload(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo()
{
    // GetKeyValue throws on a zero-length value, and a failed launch throws SysInfoFailure; both
    // are caught below and lead to the message.
    try {
        QString path;
        // A readable PATH value ends the search. If its launch fails, the folder key is never
        // tried. A value of a type GetKeyValue does not convert leaves path empty, so launch
        // fails.
        if (GetKeyValue(Registry::HKEY_LOCAL_MACHINE, QString::fromLatin1(kKeyPath), QString::fromLatin1(kKeyPathValue),
                        path)) {
            if (!launch(path))
                throw SysInfoFailure("launch failed");
            return;
        }
        QString folder;
        if (GetKeyValue(Registry::HKEY_LOCAL_MACHINE, QString::fromLatin1(kKeyFolder),
                        QString::fromLatin1(kKeyFolderValue), folder)) {
            // For a folder "C:\Tools" this gives "C:\Tools/MSINFO32.EXE".
            const QString program = folder + QString::fromLatin1(kProgramInFolder);
            // If no such file exists, the code falls through to the message.
            if (Files::isNormalFile(program)) {
                if (!launch(program))
                    throw SysInfoFailure("launch failed");
                return;
            }
        }
    } catch (const std::exception &) {
    }
    // Reached after every failure path, with or without an exception.
    Host::MsgBox(kUnavailable, App::title());
}

bool frmAbout::GetKeyValue(Registry::HKEY KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    using namespace Registry;
    HKEY hKey = 0;
    // Read rights only: the store cannot be changed, and reading is all this needs.
    if (RegOpenKeyExA(KeyRoot, KeyName.toUtf8(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) {
        // On failure KeyVal is always cleared, so callers never see a stale value.
        KeyVal.clear();
        return false;
    }

    // The buffer is zero-filled. size goes in as the capacity and comes back as the number of
    // bytes written.
    QByteArray buffer(kBufferBytes, '\0');
    DWORD size = kBufferBytes;
    DWORD type = REG_NONE;
    if (RegQueryValueExA(hKey, SubKeyRef.toUtf8(), nullptr, &type, reinterpret_cast<std::uint8_t *>(buffer.data()),
                         &size)
        != ERROR_SUCCESS) {
        KeyVal.clear();
        RegCloseKey(hKey);
        return false;
    }

    // The key is closed before throwing, so the handle is not left open; StartSysInfo catches the
    // exception.
    if (size == 0) {
        RegCloseKey(hKey);
        throw SysInfoFailure("empty registry value");
    }
    // Only the reported bytes are kept, and one terminating NUL is dropped. For example, "abc\0"
    // with size 4 becomes "abc".
    QByteArray kept = buffer.left(qsizetype(size));
    if (kept.endsWith('\0'))
        kept.chop(1);

    switch (type) {
    case REG_SZ: KeyVal = QString::fromUtf8(kept); break;
    case REG_DWORD: {
        QString digits;
        // Bytes are read from last to first as two uppercase hex digits each. For example, bytes
        // 0A 00 00 01 give "&h0100000A".
        for (qsizetype i = kept.size() - 1; i >= 0; --i)
            digits += QStringLiteral("%1").arg(quint8(kept.at(i)), 2, 16, QLatin1Char('0')).toUpper();
        KeyVal = QStringLiteral("&h") + digits;
        break;
    }
    // Other types still return true.
    default: break; // KeyVal keeps what it had
    }

    // Only the success path reaches here; each earlier exit closes the key itself or never opened
    // it.
    RegCloseKey(hKey);
    return true;
}

} // namespace quorvix
