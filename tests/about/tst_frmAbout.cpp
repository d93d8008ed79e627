// The About window (shown after its drum, closed by OK, Enter or Escape)
// and the system-information launcher with its registry reader.
#include "About.h"
#include "App.h"
#include "Files.h"
#include "Registry.h"
#include "Sound.h"
#include "VirtualDesktop.h"
#include "frmAbout.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvix;

namespace {
// The exact line the virtual desktop logs for the "unavailable" message box; startSysInfo expects
// it as the last event whenever no usable program is found.
const QString kMessage = QStringLiteral("msgbox Virtual Quorvix | System Information Is Unavailable At This Time");
// Header of the first location read, whose "PATH" value names the program itself; the trailing
// newline lets value lines be appended directly.
const QByteArray kToolKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n";
const QByteArray kFolderKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n";

// Stands for the console, so that closing the About window ends nothing.
struct OtherWindow : Form {
    // closes() loads this form before the About window, so unloading frmAbout still leaves a form
    // loaded; it shows up as "load OtherWindow" in the event log.
    OtherWindow() : Form({.name = "OtherWindow"}) {}
};

// Length of the decoded drum sound in ms: the cue is logged at 0 and "show frmAbout" is expected
// at exactly this virtual instant.
qint64 drumMs() { return Sound::decode(Sound::resolve("Drum.wav")).lengthMs(); }

// "hex(t):" followed by n bytes of c, over continuation lines.
QByteArray hexValue(const char *name, int type, int n, char c = 'a', bool closingZero = false)
{
    // The type is printed in lower-case hex, so type 1 gives "hex(1):" and type 11 would give
    // "hex(b):".
    QByteArray line = QByteArray("\"") + name + "\"=hex(" + QByteArray::number(type, 16) + "):";
    for (int i = 0; i < n; ++i) {
        // Only the last byte becomes 00 when closingZero is set: hexValue("V", 1, 1024, 'a', true)
        // holds 1023 bytes of 'a' and then a zero, which GetKeyValue turns into QString(1023,
        // 'a').
        const bool zero = closingZero && i == n - 1;
        // Each byte is written as the two hex digits of c ('a' gives "61"), with a comma after
        // every byte but the last.
        line += QByteArray(zero ? "00" : QByteArray(1, c).toHex()) + (i + 1 < n ? "," : "");
        // A backslash-newline continuation follows every 20th byte (i = 19, 39, …) unless it is
        // the last one, so 1024 bytes span 52 lines; this exercises continuation parsing on long
        // values.
        if (i % 20 == 19 && i + 1 < n)
            line += "\\\n  ";
    }
    // Ends with a newline so a further section or value can be concatenated, as the startSysInfo
    // rows do with the folder key.
    return line + "\n";
}

// Registry files in a temporary folder, read instead of the usual ones.
struct RegistryFiles {
    // Owns the folder; both file paths handed to the registry point into it and disappear with
    // this object.
    QTemporaryDir dir;
    explicit RegistryFiles(const QByteArray &machine)
    {
        // Only the machine file is written; user.reg is never created, so only the row's
        // machine-wide values can be found.
        QFile f(dir.filePath("machine.reg"));
        if (f.open(QIODevice::WriteOnly))
            f.write("Windows Registry Editor Version 5.00\n\n" + machine);
        // Closed before the registry is pointed at it, so the written bytes are on disk when the
        // file is read.
        f.close();
        quorvix::Registry::setFilesForTests(f.fileName(), dir.filePath("user.reg"));
    }
    // Empty paths put the registry back on its usual files, so later rows and tests do not read
    // this folder.
    ~RegistryFiles() { quorvix::Registry::setFilesForTests({}, {}); }
};
} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // Checks the order and timing: load and cue at 0, the window shown only once the drum has
    // played.
    void showsAfterTheDrum()
    {
        test::VirtualDesktop d;
        about::ShowAbout();
        frmAbout *f = Host::ifLoaded<frmAbout>();
        QVERIFY(f && f->isVisible());
        // lines() keeps the virtual timestamps; only load, cue and show events are compared.
        QCOMPARE(d.lines({"load", "cue", "show"}),
                 (QStringList{"0 load frmAbout", "0 cue Drum.wav", QStringLiteral("%1 show frmAbout").arg(drumMs())}));
        QCOMPARE(f->windowTitle(), QString("About Virtual Quorvix"));
        QCOMPARE(f->label("lblTitle")->caption(), QString("Virtual Quorvix"));
        QCOMPARE(f->label("lblVersion")->caption(), QString("Version 1.4.0"));
        QCOMPARE(f->label("lblDescription")->caption(),
                 QString("The Original  Flip-Off Application for Windows 95/98/NT "));
        QVERIFY(f->label("lblDisclaimer")->caption().endsWith("\"If they don't get your jokes, fuck 'em.\""));
        // A Qt::Tool window gets no taskbar entry, so the flag must stay off.
        QVERIFY(!f->windowFlags().testFlag(Qt::Tool)); // its own taskbar entry
        QCOMPARE(f->picture("picIcon")->picture().image.size(), QSize(32, 32));

        // shown again while loaded: no reload, no drum
        about::ShowAbout();
        // events() drops the timestamps; still one load and one cue, so the second ShowAbout
        // neither reloaded the form nor played the drum.
        QCOMPARE(d.events({"load", "cue"}), (QStringList{"load frmAbout", "cue Drum.wav"}));
        QVERIFY(f->isVisible());
    }

    void closes_data()
    {
        // 0 stands for a mouse click on cmdOK; any other value is a Qt::Key sent as a key click.
        QTest::addColumn<int>("key"); // 0: a click on OK
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void closes()
    {
        QFETCH(int, key);
        test::VirtualDesktop d;
        // Loaded first so that another window remains once the About window unloads.
        Host::form<OtherWindow>();
        about::ShowAbout();
        frmAbout &f = *Host::ifLoaded<frmAbout>();
        // Keys go to the Label2 widget inside the window rather than to a button; each of Enter,
        // keypad Enter and Escape must still close it.
        if (key)
            QTest::keyClick(f.label("Label2"), Qt::Key(key));
        else
            QTest::mouseClick(f.button("cmdOK"), Qt::LeftButton);
        // Closing unloads the form rather than hiding it, which is why the next ShowAbout logs a
        // fresh load.
        QVERIFY(!Host::isLoaded<frmAbout>());
        // the next showing loads it afresh, with the drum again
        about::ShowAbout();
        // The full log: the second showing loads frmAbout again and cues the drum again.
        QCOMPARE(d.events({"load", "cue", "unload"}),
                 (QStringList{"load OtherWindow", "load frmAbout", "cue Drum.wav", "unload frmAbout", "load frmAbout",
                              "cue Drum.wav"}));
    }

    // GetKeyValue on the value "V" of HKEY_LOCAL_MACHINE\SOFTWARE\T.
    void getKeyValue_data()
    {
        // Contents of the machine file after its header line.
        QTest::addColumn<QByteArray>("reg");
        QTest::addColumn<QString>("onEntry");
        // When the result is 0 the value is still compared, so a false return must leave val empty
        // even if it held "old" on entry.
        QTest::addColumn<int>("result"); // 1 true, 0 false, -1 throws
        QTest::addColumn<QString>("value");
        const QByteArray key = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\n";
        // The value exists, but under another key.
        QTest::newRow("no key") << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"V\"=\"x\"\n") << "old" << 0
                                << "";
        QTest::newRow("no value") << key + "\"W\"=\"x\"\n"
                                  << "old" << 0 << "";
        // A quoted string is stored with a closing zero byte, and GetKeyValue returns the text
        // without it.
        QTest::newRow("text, zero byte dropped") << key + "\"V\"=\"/usr/bin/x\"\n"
                                                 << "" << 1 << "/usr/bin/x";
        // hex(1) data with no closing zero: both bytes stay in the text.
        QTest::newRow("text without zero keeps its last character") << key + "\"V\"=hex(1):2f,78\n"
                                                                    << "" << 1 << "/x";
        QTest::newRow("only the zero byte") << key + "\"V\"=\"\"\n"
                                            << "old" << 1 << "";
        // An empty string value has length 0, which makes GetKeyValue throw instead of returning.
        QTest::newRow("length 0 fails") << key + "\"V\"=hex(1):\n"
                                        << "" << -1 << "";
        // 1024 bytes is the largest size accepted, with or without the closing zero; 1025 returns
        // false and empties val.
        QTest::newRow("1024 bytes with zero")
            << key + hexValue("V", 1, 1024, 'a', true) << "" << 1 << QString(1023, 'a');
        QTest::newRow("1024 bytes without zero") << key + hexValue("V", 1, 1024, 'b') << "" << 1 << QString(1024, 'b');
        QTest::newRow("1025 bytes") << key + hexValue("V", 1, 1025, 'c', true) << "old" << 0 << "";
        // Numbers come back as "&h" plus upper-case hex; the exact digit counts pinned here are
        // 000105, 0A0B0C0D and 000000.
        QTest::newRow("number 0x105") << key + "\"V\"=dword:00000105\n"
                                      << "" << 1 << "&h000105";
        QTest::newRow("number, top byte set") << key + "\"V\"=dword:0a0b0c0d\n"
                                              << "" << 1 << "&h0A0B0C0D";
        QTest::newRow("number 0") << key + "\"V\"=dword:0\n"
                                  << "" << 1 << "&h000000";
        // ff,01 is read low byte first, giving 0x01FF, which is expected as "&h01FF".
        QTest::newRow("type 4, two bytes") << key + "\"V\"=hex(4):ff,01\n"
                                           << "" << 1 << "&h01FF";
        // For binary data the call returns true but leaves val exactly as it was on entry.
        QTest::newRow("binary keeps the text on entry") << key + "\"V\"=hex:41,42\n"
                                                        << "kept" << 1 << "kept";
        QTest::newRow("expandable keeps the text on entry") << key + "\"V\"=hex(2):41,00\n"
                                                            << "" << 1 << "";
        // Value names are matched without regard to case.
        QTest::newRow("value name, other case") << key + "\"v\"=\"x\"\n"
                                                << "" << 1 << "x";
    }
    void getKeyValue()
    {
        QFETCH(QByteArray, reg);
        QFETCH(QString, onEntry);
        QFETCH(int, result);
        QFETCH(QString, value);
        RegistryFiles r(reg);
        // val starts as the row's onEntry text, so each row shows whether the call overwrote or
        // cleared it.
        QString val = onEntry;
        int got = 0;
        // An exception is recorded as -1 instead of ending the test.
        try {
            got = frmAbout::GetKeyValue(quorvix::Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\T", "V", val) ? 1 : 0;
        } catch (const std::exception &) {
            got = -1;
        }
        QCOMPARE(got, result);
        if (result >= 0)
            QCOMPARE(val, value);
        // Checked on every row, including those that return false or throw.
        QCOMPARE(quorvix::Registry::openKeyCount(), 0); // the key is always closed
    }

    // $DIR holds two programs, "sysinfo" and "MSINFO32.EXE", that leave a
    // mark named after themselves when they really run, and "notes", a
    // script that may not run; $EMPTY is a folder without MSINFO32.EXE. $DIR
    // is on PATH and is the working folder, so that a bare or relative name
    // would find "sysinfo" if anything looked for it.
    void startSysInfo_data()
    {
        // Machine file contents, with $DIR and $EMPTY still as placeholders.
        QTest::addColumn<QByteArray>("reg");
        // Expected launch and msgbox lines in order, also with placeholders.
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("ran"); // the program that ran, if any
        const QString msg = kMessage;
        const QByteArray folder = kFolderKey + "\"MSINFO\"=\"$DIR\"\n";
        // A hex(1) value holding the text, a zero, "x" and a final zero; $DIR is written as hex
        // bytes here and is replaced in hex form by startSysInfo.
        const QByteArray sysinfoWithNul =
            "\"PATH\"=hex(1):" + QByteArray("$DIR/sysinfo").toHex(',') + ",00," + QByteArray("x").toHex(',') + ",00\n";
        QTest::newRow("nothing in the registry") << QByteArray() << QStringList{msg} << "";
        QTest::newRow("location 1") << kToolKey + "\"PATH\"=\"$DIR/sysinfo\"\n" + folder
                                    << QStringList{"launch $DIR/sysinfo"} << "sysinfo";
        QTest::newRow("location 1 names no program")
            << kToolKey + "\"PATH\"=\"$DIR/missing\"\n" + folder << QStringList{"launch $DIR/missing", msg} << "";
        // A bare name, relative path, folder, unrunnable script or command line is still attempted
        // once but starts nothing, so the message follows and no mark appears even though
        // "sysinfo" is on PATH and in the working folder.
        QTest::newRow("location 1 a bare name")
            << kToolKey + "\"PATH\"=\"sysinfo\"\n" + folder << QStringList{"launch sysinfo", msg} << "";
        QTest::newRow("location 1 a relative path")
            << kToolKey + "\"PATH\"=\"./sysinfo\"\n" + folder << QStringList{"launch ./sysinfo", msg} << "";
        QTest::newRow("location 1 a folder")
            << kToolKey + "\"PATH\"=\"$DIR\"\n" + folder << QStringList{"launch $DIR", msg} << "";
        QTest::newRow("location 1 a file that cannot run")
            << kToolKey + "\"PATH\"=\"$DIR/notes\"\n" + folder << QStringList{"launch $DIR/notes", msg} << "";
        QTest::newRow("location 1 a command line") << kToolKey + "\"PATH\"=\"$DIR/sysinfo --all\"\n"
                                                   << QStringList{"launch $DIR/sysinfo --all", msg} << "";
        // The launch line carries everything up to the final zero, NUL and "x" included, and
        // nothing runs.
        QTest::newRow("location 1 with a NUL byte")
            << kToolKey + sysinfoWithNul << QStringList{"launch $DIR/sysinfo" + QString(QChar(0)) + "x", msg} << "";
        // A binary value yields no text: no launch attempt, only the message.
        QTest::newRow("location 1 not text") << kToolKey + "\"PATH\"=hex:2f,62\n" << QStringList{msg} << "";
        // An empty value makes GetKeyValue throw, so the message appears and the folder key is not
        // consulted.
        QTest::newRow("location 1 empty: the message, location 2 unread")
            << kToolKey + "\"PATH\"=hex(1):\n" + folder << QStringList{msg} << "";
        // A 1025-byte value makes GetKeyValue return false, so the second location is tried and
        // its program runs.
        QTest::newRow("location 1 too long: location 2") << kToolKey + hexValue("PATH", 1, 1025) + folder
                                                         << QStringList{"launch $DIR/MSINFO32.EXE"} << "MSINFO32.EXE";
        QTest::newRow("location 2") << folder << QStringList{"launch $DIR/MSINFO32.EXE"} << "MSINFO32.EXE";
        QTest::newRow("location 2 without the program") << kFolderKey + "\"MSINFO\"=\"$EMPTY\"\n"
                                                        << QStringList{msg} << "";
    }
    void startSysInfo()
    {
        QFETCH(QByteArray, reg);
        QFETCH(QStringList, events);
        QFETCH(QString, ran);
        // Each test run gets fresh scripts and marks in its own folder.
        QTemporaryDir tools;
        const QString dir = tools.path();
        QDir(dir).mkdir("empty");
        const auto program = [&](const QString &name, bool canRun) {
            QFile f(tools.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Each script creates "<name>.ran" beside itself when it really runs.
            f.write("#!/bin/sh\ntouch '" + QFile::encodeName(tools.filePath(name + ".ran")) + "'\n");
            f.close();
            // "notes" stays without the execute bit, so launching it must fail.
            if (canRun)
                QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        };
        program("sysinfo", true);
        program("MSINFO32.EXE", true);
        program("notes", false);
        program("sentinel", true);
        // Replaces both placeholders with real paths in registry text and expected events.
        const auto fill = [&](QString s) { return s.replace("$EMPTY", tools.filePath("empty")).replace("$DIR", dir); };
        // The hex-encoded $DIR in the NUL row is swapped for the folder's hex bytes in the same
        // comma form, so all four rows name real paths.
        RegistryFiles r(fill(QString::fromLatin1(reg))
                            .toLatin1()
                            .replace(QByteArray("$DIR").toHex(','), dir.toLatin1().toHex(',')));
        for (QString &e : events)
            e = fill(e);
        const QByteArray path = qgetenv("PATH");
        // dir goes first on PATH so a search by bare name would find "sysinfo" there.
        qputenv("PATH", QFile::encodeName(dir) + ':' + path);
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir);
        // Restores PATH and the working folder even when a QVERIFY or QCOMPARE returns early.
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            QDir::setCurrent(cwd);
        });

        {
            // Scoped so the desktop is gone before waiting for marks from the launched processes.
            test::VirtualDesktop d;
            about::ShowAbout();
            frmAbout &f = *Host::ifLoaded<frmAbout>();
            QTest::mouseClick(f.button("cmdSysInfo"), Qt::LeftButton);
            QCOMPARE(d.events({"launch", "msgbox"}), events);
            // A launch attempt or the message box does not close the About window.
            QVERIFY(f.isVisible()); // the About window stays
            QCOMPARE(quorvix::Registry::openKeyCount(), 0);
        }
        // The program the click started leaves its mark when it runs, which
        // on a busy machine can be well after a program started later.
        if (!ran.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tools.filePath(ran + ".ran")), 10000);
        // A program started now gives any other one the click started the
        // time to show itself too.
        QVERIFY(Launch::program(tools.filePath("sentinel")));
        // The sentinel starts last; once its mark exists any earlier program has had time to leave
        // one too.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tools.filePath("sentinel.ran")), 10000);
        // Marks sorted by name; with the sentinel's removed, at most the expected program's mark
        // may remain.
        QStringList marks = QDir(dir).entryList({"*.ran"}, QDir::Files, QDir::Name);
        marks.removeOne("sentinel.ran");
        QCOMPARE(marks, ran.isEmpty() ? QStringList() : QStringList{ran + ".ran"});
    }

    // The defaults installed with the program name a real system-information
    // program.
    void installedDefault()
    {
        test::VirtualDesktop d;
        // The user file is a path never created, so only the installed defaults are read.
        quorvix::Registry::setFilesForTests(QDir(App::path()).filePath("quorvix.reg"),
                                            QDir(App::path()).filePath("no-user.reg"));
        QString path;
        QVERIFY(frmAbout::GetKeyValue(quorvix::Registry::HKEY_LOCAL_MACHINE,
                                      "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path));
        // Reset before comparing, so a mismatch does not leave the registry redirected.
        quorvix::Registry::setFilesForTests({}, {});
        QCOMPARE(path, QString("/usr/bin/hardinfo"));
    }
};

QTEST_MAIN(TestAbout)
#include "tst_frmAbout.moc"
