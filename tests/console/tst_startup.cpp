// The start-up chain from the tip window to the demonstration, for each
// state of the stored setting, and the ways out of the tip window.
#include "App.h"
#include "Files.h"
#include "Form1.h"
#include "Sound.h"
#include "VirtualDesktop.h"
#include "frmSplash.h"
#include "frmTip.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

using namespace quorvix;

namespace {

// Group and key are joined the way QSettings names an entry in an INI file, so this reads the same
// value that Settings::write stores under group Options.
const QString kKey = QStringLiteral("Options/Show Tips at Startup");

// Deleting the file first gives each case a clean start; a null value leaves the key absent, which
// is the "absent" row of chain_data.
void storeSetting(const QVariant &value)
{
    QFile::remove(Settings::filePath());
    if (!value.isNull())
        Settings::write("Options", "Show Tips at Startup", value.toString());
}

// Reads the file directly rather than through the program, and yields a null QVariant when the key
// is missing, so comparing it with the value that was stored shows whether anything was written
// since.
QVariant storedSetting()
{
    QSettings s(Settings::filePath(), QSettings::IniFormat);
    return s.value(kKey);
}

// The journal after the tip window's own rows: the console and splash load, the splash plays its
// two cues around its modal show and then goes, the console shows, and the tip window unloads
// last.
const QStringList kConsoleComesUp{
    "load Form1",   "load frmSplash",   "cue 0006 POP.wav", "modal frmSplash",
    "cue drum.wav", "unload frmSplash", "show Form1",       "unload frmTip",
};
const QStringList kKinds{"cue", "sound", "load", "show", "modal", "unload", "end"};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Blanks around a zero still hide the tips, but text after the zero, an empty value or a word
    // all leave them on, as does a missing key.
    void chain_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<bool>("tipsShown");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("1") << QVariant("1") << true;
        QTest::newRow("0") << QVariant("0") << false;
        QTest::newRow("0 with blanks") << QVariant(" 0 ") << false;
        QTest::newRow("not a number") << QVariant("maybe") << true;
        QTest::newRow("empty") << QVariant("") << true;
        QTest::newRow("0 then junk") << QVariant("0x") << true;
    }
    void chain()
    {
        QFETCH(QVariant, setting);
        QFETCH(bool, tipsShown);
        test::VirtualDesktop d;
        storeSetting(setting);
        // Virtual time at which Return presses OK; the console's load is expected to be stamped
        // with this same time further down.
        const qint64 okAt = 4000;
        if (tipsShown)
            d.clock.at(okAt, [] { QVERIFY(test::pressKey(Qt::Key_Return)); });

        QVERIFY(Host::start<frmTip>());
        d.clock.runUntil([] { return !Host::isLoaded<frmTip>(); });

        QStringList expected;
        if (tipsShown)
            expected << "load frmTip"
                     << "cue 92 Whistle.wav"
                     << "show frmTip";
        else
            expected << "load frmTip";
        expected << kConsoleComesUp;
        QCOMPARE(d.events(kKinds), expected);
        Form1 *console = Host::ifLoaded<Form1>();
        QVERIFY(console && console->isVisible());
        if (tipsShown)
            QCOMPARE(d.lines({"load"}).value(1), QStringLiteral("%1 load Form1").arg(okAt));

        // The demonstration begins one second after the splash has gone.
        const QString gone = d.lines({"unload"}).value(0);
        // Each journal line begins with its virtual time and a space, so the first field is the
        // moment the splash went.
        const qint64 splashGone = gone.section(' ', 0, 0).toLongLong();
        QVERIFY(gone.endsWith("unload frmSplash"));
        d.clock.runFor(2000);
        // The cues before Auto Advance are Whistle, POP and drum with tips shown, and only POP and
        // drum without, hence index 3 or 2.
        QCOMPARE(d.lines({"cue"}).value(tipsShown ? 3 : 2),
                 QStringLiteral("%1 cue 94 Auto Advance.wav").arg(splashGone + 1000));

        // Only the check box's rule writes the setting, and it was not raised.
        QCOMPARE(storedSetting(), setting);
    }

    void escapeIsOk()
    {
        test::VirtualDesktop d;
        // With no setting the tips are shown, so the Escape at 100 ms meets the tip window and has
        // to lead on to the console just as OK does.
        storeSetting({});
        d.clock.at(100, [] { QVERIFY(test::pressKey(Qt::Key_Escape)); });
        Host::start<frmTip>();
        d.clock.runUntil([] { return !Host::isLoaded<frmTip>(); });
        QVERIFY(Host::isLoaded<Form1>());
    }

    void closeButtonEndsWithoutConsole()
    {
        test::VirtualDesktop d;
        storeSetting({});
        QVERIFY(Host::start<frmTip>());
        Host::ifLoaded<frmTip>()->close();
        QVERIFY(Host::ended());
        QVERIFY(!Host::isLoaded<Form1>());
        QCOMPARE(d.events({"load", "unload", "end"}), (QStringList{"load frmTip", "unload frmTip", "end"}));
    }

    void tipsFileBesideTheProgram()
    {
        test::VirtualDesktop d;
        storeSetting({});
        Host::start<frmTip>();
        frmTip *tip = Host::ifLoaded<frmTip>();
        QList<QByteArray> lines;
        QVERIFY(Files::readLines(App::path() + "/TIPOFDAY.TXT", lines));
        QVERIFY(lines.size() >= 20);
        QCOMPARE(tip->tipCount(), lines.size());
        QCOMPARE(tip->tipNumber(), 1);
        QCOMPARE(tip->label("lblTipText")->caption(), QString::fromUtf8(lines.first()));
        QVERIFY(tip->button("cmdOK")->hasFocus() || tip->focusWidget() == tip->button("cmdOK"));
    }

    // The check box's rule writes its value as decimal text.
    void checkBoxWritesTheSetting()
    {
        test::VirtualDesktop d;
        storeSetting("yes please");
        Host::start<frmTip>();
        CheckBox *box = Host::ifLoaded<frmTip>()->check("chkLoadTipsAtStartup");
        box->setValue(0);
        QCOMPARE(storedSetting(), QVariant("0"));
        box->setValue(1);
        QCOMPARE(storedSetting(), QVariant("1"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
