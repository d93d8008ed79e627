// The tip window's reading of the tips file and its stepping through it.
#include "Form1.h"
#include "VirtualDesktop.h"
#include "frmTip.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quorvix;

class TestTip : public QObject {
    Q_OBJECT
private slots:
    // What the label shows after loading and after each Next Tip.
    void tipsFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("shown");
        // After the last tip, Next wraps back to the first.
        QTest::newRow("three lines, CR LF")
            << QByteArray("one\r\ntwo\r\nthree\r\n") << QStringList{"one", "two", "three", "one"};
        QTest::newRow("one line shown every time") << QByteArray("alone\r\n") << QStringList{"alone", "alone", "alone"};
        QTest::newRow("empty line is an empty tip") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b", "a"};
        // Only CR ends a line. "a\nb\rc" gives "a\nb" and then "c", with the lone LF kept inside
        // the tip.
        QTest::newRow("CR alone ends a line, LF does not") << QByteArray("a\nb\rc") << QStringList{"a\nb", "c", "a\nb"};
        QTest::newRow("last line without end") << QByteArray("x\r\ny") << QStringList{"x", "y", "x"};
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9\r\n") << QStringList{"caf\u00E9"};
        // Bytes that are not valid UTF-8 come out as the expected Latin-1 characters; valid UTF-8
        // in the row above decodes as UTF-8.
        QTest::newRow("Latin-1") << QByteArray("caf\xE9 cr\xE8me\r\n") << QStringList{"caf\u00E9 cr\u00E8me"};
        // Arbitrary bytes, NUL included, map one to one onto Latin-1 characters instead of failing
        // the load.
        QTest::newRow("binary") << QByteArray("\x00\xFF\x01", 3) << QStringList{QString::fromLatin1("\x00\xFF\x01", 3)};
    }
    void tipsFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, shown);
        test::VirtualDesktop d;
        QTemporaryDir dir;
        const QString path = dir.filePath("TIPOFDAY.TXT");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();

        frmTip tip;
        QVERIFY(tip.LoadTips(path));
        QStringList seen{tip.label("lblTipText")->caption()};
        // Clicks Next until as many captions have been seen as expected. Each click must journal
        // one ANVIL cue, so a row expecting n captions expects n−1 cues.
        while (seen.size() < shown.size()) {
            tip.button("cmdNextTip")->click();
            seen << tip.label("lblTipText")->caption();
        }
        QCOMPARE(seen, shown);
        QCOMPARE(d.events({"cue"}), QStringList(shown.size() - 1, "cue 0001 ANVIL.wav"));
    }

    void emptyFileKeepsTheDefinitionText()
    {
        test::VirtualDesktop d;
        QTemporaryDir dir;
        const QString path = dir.filePath("TIPOFDAY.TXT");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        frmTip tip;
        const QString design = tip.label("lblTipText")->caption();
        QVERIFY(design.startsWith("YOU WILL BE DAMN SORRY"));
        // An empty file still loads, but leaves the design text in place; Next still plays its
        // cue.
        QVERIFY(tip.LoadTips(path));
        tip.button("cmdNextTip")->click();
        QCOMPARE(tip.label("lblTipText")->caption(), design);
        QCOMPARE(d.events({"cue"}), QStringList{"cue 0001 ANVIL.wav"});
    }

    void notAFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "TIPOFDAY.TXT";
        QTest::newRow("hidden") << ".TIPOFDAY.TXT";
        QTest::newRow("a directory") << "dir";
        QTest::newRow("empty path") << "";
    }
    void notAFile()
    {
        QFETCH(QString, name);
        test::VirtualDesktop d;
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("dir");
        // The hidden file has content, so its rejection comes from its name, not from being empty.
        QFile hidden(dir.filePath(".TIPOFDAY.TXT"));
        QVERIFY(hidden.open(QIODevice::WriteOnly));
        hidden.write("secret\r\n");
        hidden.close();
        frmTip tip;
        // The empty-path row passes a null QString rather than the folder path.
        QVERIFY(!tip.LoadTips(name.isEmpty() ? QString() : dir.filePath(name)));
        // A rejected load leaves the tip number at 0.
        QCOMPARE(tip.tipNumber(), 0);
    }

    // Without the tips file beside the program the window says how to make
    // one, as another program started from such a folder shows.
    void missingTipsFileTellsHowToMakeOne()
    {
        // A program folder with the pictures and icons, without the tips file.
        QTemporaryDir folder;
        const QDir runtime(QStringLiteral(QUORVIX_RUNTIME_DIR));
        for (const QString &sub : runtime.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY(QFile::link(runtime.filePath(sub), folder.filePath(sub)));
        const QString program = folder.filePath("tip_alone");
        QVERIFY(QFile::copy(QStringLiteral(TIP_ALONE), program));
        QProcess alone;
        alone.start(program, QStringList{});
        QVERIFY(alone.waitForFinished(60000));
        QCOMPARE(alone.exitCode(), 0);
        // The text must match exactly, including the CR LF pairs and the trailing spaces.
        QCOMPARE(QString::fromUtf8(alone.readAllStandardOutput()),
                 QString("That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT "
                         "using NotePad with 1 tip per line. Then place it in the same directory as the "
                         "application. "));
    }

    // A megabyte on one line must neither hang the window nor be laid out
    // in full.
    void hugeLine()
    {
        test::VirtualDesktop d;
        QTemporaryDir dir;
        const QString path = dir.filePath("TIPOFDAY.TXT");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One mebibyte of 'w' with no line break inside it, then a short second line.
        f.write(QByteArray(1 << 20, 'w') + "\r\nshort\r\n");
        f.close();
        frmTip tip;
        tip.show();
        QVERIFY(tip.LoadTips(path));
        QCoreApplication::processEvents();
        const QString shown = tip.label("lblTipText")->caption();
        // The caption is cut well short of the line, yet still begins with that line's text.
        QVERIFY(shown.size() < 30000);
        QVERIFY(shown.startsWith("wwww"));
        tip.button("cmdNextTip")->click();
        // Next still moves on normally after the huge line.
        QCOMPARE(tip.label("lblTipText")->caption(), QString("short"));
    }

    void definition()
    {
        test::VirtualDesktop d;
        frmTip tip;
        QCOMPARE(tip.windowTitle(), QString("Tips For Using Virtual Quorvix"));
        // The checkbox is disabled yet checked (value 1).
        QVERIFY(!tip.check("chkLoadTipsAtStartup")->isEnabled());
        QCOMPARE(tip.check("chkLoadTipsAtStartup")->value(), 1);
        QCOMPARE(tip.defaultButton(), tip.button("cmdOK"));
        QCOMPARE(tip.picture("Picture1")->picture().image.size(), QSize(71, 60));
        QVERIFY(tip.picture("Picture1")->picture().image.hasAlphaChannel());
        QCOMPARE(tip.label("lblTipText")->parentWidget(), tip.picture("Picture1"));
    }

    // A tips file saved by Notepad on Windows: curly quotes, a dash, the euro
    // and the trade mark sign come out as they were typed, on the screen.
    void windows1252File()
    {
        test::VirtualDesktop d;
        QTemporaryDir dir;
        QFile f(dir.filePath("TIPOFDAY.TXT"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These bytes are not valid UTF-8. The expected caption shows them read as Windows-1252
        // characters rather than as Latin-1 control codes.
        f.write("\x93"
                "Bone\x94 \x96 \x80"
                "5 \x99\r\n");
        f.close();
        frmTip tip;
        tip.show();
        QVERIFY(tip.LoadTips(f.fileName()));
        const QString typed = QString::fromUtf8("\u201CBone\u201D \u2013 \u20AC5 \u2122");
        Label *shown = tip.label("lblTipText");
        QCOMPARE(shown->caption(), typed);
        // Drawn as those characters: the label looks like one that holds them.
        QLabel like(typed, shown->parentWidget());
        like.setGeometry(shown->geometry());
        like.setFont(shown->font());
        like.setPalette(shown->palette());
        like.setAutoFillBackground(shown->autoFillBackground());
        like.setAlignment(shown->alignment());
        like.setWordWrap(shown->wordWrap());
        like.setTextFormat(Qt::PlainText);
        QCOMPARE(shown->grab().toImage(), like.grab().toImage());
    }

    // The file is found whatever the case of its name.
    void nameInAnyCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("upper") << "TIPOFDAY.TXT";
        QTest::newRow("lower") << "tipofday.txt";
        QTest::newRow("mixed") << "TipOfDay.txt";
    }
    void nameInAnyCase()
    {
        QFETCH(QString, name);
        test::VirtualDesktop d;
        QTemporaryDir dir;
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("found\r\n");
        f.close();
        frmTip tip;
        // tipsFilePath must locate the file whichever case its name has on disk, which matters on
        // a case-sensitive file system.
        QVERIFY(tip.LoadTips(frmTip::tipsFilePath(dir.path())));
        QCOMPARE(tip.label("lblTipText")->caption(), QString("found"));
    }
};

QTEST_MAIN(TestTip)
#include "tst_frmTip.moc"
