// The stamp reaching other programs on a real X display: another process
// reads the copied picture, a drag carries it into another window (or is
// cancelled), and a print comes out of the PDF printer.
#include "Delivery.h"
#include "DeliveryKit.h"
#include "OnScreen.h"
#include "Windows.h"

#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvix;
using namespace deliverytest;

namespace {
// Runs a helper program while our event loop keeps serving the selection.
QByteArray run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    // Returns an empty array if the program does not start within 5 s. If it never starts,
    // *exitCode is left as the caller set it.
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(5000))
        return {};
    QElapsedTimer t;
    t.start();
    // Events are served in 50 ms slices instead of blocking in waitForFinished. Helpers such as
    // xclip ask this process for the clipboard contents and would wait forever on a blocked loop.
    // After 20 s the helper is killed.
    while (p.state() != QProcess::NotRunning && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    if (exitCode)
        *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

// Waits, serving our own events, until the process has printed the line.
bool waitForLine(QProcess &p, const QByteArray &line, int ms)
{
    // Output is gathered across reads, so a line split between two reads still matches. Only a
    // whole line counts. Whatever was read is kept in the "seen" property, on success or failure,
    // for the caller to inspect. The wait stops early if the process has ended.
    QElapsedTimer t;
    t.start();
    QByteArray seen;
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        seen += p.readAllStandardOutput();
        if (seen.split('\n').contains(line)) {
            p.setProperty("seen", seen);
            return true;
        }
        if (p.state() == QProcess::NotRunning)
            break;
    }
    p.setProperty("seen", seen);
    return false;
}

QImage renderPdf(const QString &pdf)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("page");
    int rc = -1;
    // pdftoppm renders the page at 96 dpi. -singlefile writes to out + ".png" with no page number
    // added.
    run("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, out}, &rc);
    // If pdftoppm fails or is missing, rc is not 0 and a null image is returned.
    return rc == 0 ? QImage(out + ".png").convertToFormat(QImage::Format_RGB32) : QImage();
}
} // namespace

class TestDeliveryDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every test here reads the display through X tools, so other platforms skip the whole
        // case.
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the X display the test script starts");
        installFontSubstitutes();
    }

    // Captions and places of the stamp and comic windows as other programs
    // read them off the display.
    void windowsOnTheDisplay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        // Geometry is given in twips and turned into pixels with pxRect before it is compared.
        QTest::addColumn<QRect>("geometry"); // twips
        QTest::newRow("frmGod") << "frmGod"
                                << "God's Own Bone\u00A9 Loaded To PASTE BUTTON" << QRect(435, 315, 8355, 9705);
        QTest::newRow("frmLadiesBone") << "frmLadiesBone"
                                       << "Your Delicate Feminine Sentiments Loaded To PASTE BUTTON"
                                       << QRect(60, 345, 6540, 5595);
        QTest::newRow("frmHbone2") << "frmHbone2"
                                   << "Mixed Message Loaded To PASTE BUTTON " << QRect(1125, 960, 6585, 9690);
        QTest::newRow("frmUnsubscribe") << "frmUnsubscribe"
                                        << "Unequivocal Unsubscribe\u00A9 Is Loaded To PASTE BUTTON"
                                        << QRect(855, 420, 7125, 8895);
        QTest::newRow("frmIfThats") << "frmIfThats"
                                    << "Quorvix Complimentary Close Loaded To PASTE BUTTON"
                                    << QRect(1650, 1935, 6705, 3630);
        QTest::newRow("frmHbone") << "frmHbone"
                                  << "BIG MAN'S QUORvix\u00AE Loaded To PASTE BUTTON" << QRect(945, 495, 6585, 9480);
        QTest::newRow("frmFeelgood") << "frmFeelgood"
                                     << "You Feel Good!" << QRect(90, 1125, 9945, 4095);
        QTest::newRow("frmNoBS") << "frmNoBS"
                                 << "No BS Warning" << QRect(210, 2505, 7620, 3960);
    }
    void windowsOnTheDisplay()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        test::VirtualDesktop d;
        Form &f = test::loadWindow(window);
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Title and geometry are read as other programs see them on the display, not from the
        // widget's own properties.
        const test::OnScreen seen = test::onScreen(f);
        QCOMPARE(seen.title, caption);
        QCOMPARE(seen.geometry, pxRect(geometry.x(), geometry.y(), geometry.width(), geometry.height()));
    }

    void copiedStampIsReadByAnotherProcess()
    {
        test::VirtualDesktop d;
        console(6, 2);
        delivery::Copy();
        // TARGETS lists the formats the clipboard owner offers. run() keeps our loop going so this
        // process can answer xclip's request.
        const QByteArray targets = run("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"});
        QVERIFY2(targets.split('\n').contains("image/png"), targets.constData());
        const QImage pasted = QImage::fromData(run("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"}));
        QVERIFY(sameImage(pasted, Resources::bitmap(140).image));

        // The next delivery clears what was there: no text survives a Flip's clear.
        QGuiApplication::clipboard()->setText("old text");
        delivery::LoadToPaste(Resources::bitmap(128));
        const QByteArray after = run("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"});
        QVERIFY(after.contains("image/png"));
        QVERIFY2(!after.contains("UTF8_STRING") && !after.contains("text/plain"), after.constData());
    }

    void drag_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("onTarget");
        // xdotool numbers the buttons as X does: 1 is left, 3 is right.
        QTest::newRow("right button, dropped") << 3 << true;
        QTest::newRow("left button, dropped") << 1 << true;
        QTest::newRow("right button, cancelled") << 3 << false;
    }
    void drag()
    {
        QFETCH(int, button);
        QFETCH(bool, onTarget);
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
        test::VirtualDesktop d;
        Form1 &f = console(6, 2);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTemporaryDir out;
        QProcess target;
        // The helper program is built next to this test and writes its drop files under the
        // temporary folder.
        target.start(QCoreApplication::applicationDirPath() + "/delivery_droptarget", {out.filePath("drop")});
        QVERIFY(waitForLine(target, "ready", 10000));
        PictureBox *box = f.picture("picQuorvix");
        const QPoint from = box->mapToGlobal(box->rect().center());
        // Nothing on the bare desktop takes a drop.
        const QPoint to = onTarget ? QPoint(820, 420) : QPoint(1100, 950);
        const QPoint mid = (from + to) / 2;
        const auto at = [](QPoint p) {
            return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())};
        };
        QStringList script = at(from);
        script << "sleep"
               << "0.3"
               << "mousedown" << QString::number(button) << "sleep"
               << "0.2";
        // The first moves are small and then grow to 20 px, so the press turns into a drag before
        // the pointer leaves the console.
        script << at(from + QPoint(4, 2)) << "sleep"
               << "0.1" << at(from + QPoint(20, 8)) << "sleep"
               << "0.2";
        script << at(mid) << "sleep"
               << "0.2" << at(to) << "sleep"
               << "0.3" << at(to + QPoint(3, 3)) << "sleep"
               << "0.3"
               << "mouseup" << QString::number(button);
        QProcess mouse;
        mouse.start("xdotool", script);

        // Hiding the console is the last step of the command, so the test waits for it up to 20 s
        // before checking the journal.
        QTRY_VERIFY_WITH_TIMEOUT(d.events({"hide"}).contains("hide Form1"), 20000);
        mouse.waitForFinished(5000);

        QCOMPARE(d.events({"drag"}), QStringList{onTarget ? "drag dropped" : "drag cancelled"});
        // Both buttons, and a cancelled drag too, give the same delivery: the boing, the warning,
        // frmFeelgood, the sigh and the hide, with no flight window and no pitch generator.
        QCOMPARE(d.events({"clipboard", "cue", "modal", "hide"}).join('\n'),
                 QStringList({"clipboard clear", "clipboard put 140", "cue 00 boner boing.wav", "modal frmNoBS",
                              "modal frmFeelgood", "cue 20 Satisfied.wav", "hide Form1"})
                     .join('\n'));
        QVERIFY(!d.events({"load"}).contains("load frmPitchgen"));
        QVERIFY(!d.events({"load"}).contains("load frmBoneflight"));
        // On a cancel the target gets no drop. It is killed, and it must never have printed
        // "dropped".
        if (!onTarget) {
            target.kill();
            target.waitForFinished();
            QVERIFY(!target.property("seen").toByteArray().contains("dropped"));
            return;
        }
        QVERIFY(waitForLine(target, "dropped", 10000));
        const QList<QByteArray> said = target.property("seen").toByteArray().split('\n');
        QVERIFY2(said.contains("format text/uri-list"), said.join(' ').constData());
        QVERIFY2(said.contains("format image/png"), said.join(' ').constData());
        // The raw image/png bytes the target saved must be the stamp for style 6, sentiment 2.
        QVERIFY(sameImage(QImage(out.filePath("drop.png-data.png")), Resources::bitmap(140).image));
        QList<QByteArray> urls;
        for (const QByteArray &l : said)
            if (l.startsWith("url "))
                urls << l.mid(4);
        // The drop must also carry exactly one file URL, pointing at a PNG of the same stamp.
        QCOMPARE(urls.size(), 1);
        const QString file = QUrl(QString::fromUtf8(urls.first())).toLocalFile();
        QVERIFY(file.endsWith(".png"));
        QVERIFY(sameImage(QImage(file), Resources::bitmap(140).image));
        target.waitForFinished(5000);
    }

    void printComesOutOfThePdfPrinter()
    {
        // The test printer writes every job to this one file.
        const QString pdf = qEnvironmentVariable("QUORVIX_PDF_FILE");
        if (pdf.isEmpty())
            QSKIP("QUORVIX_PDF_FILE is not set: start the services first");
        QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "no default printer");
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        test::VirtualDesktop d;
        console(6, 2);
        // Removing the file first means the %%EOF check below can only pass on this job's output.
        QFile::remove(pdf); // an earlier job's page must not pass for this one's
        int w = 0, h = 0;
        {
            // The probe exists only inside this block, so it is gone before PrintStamp runs.
            Printer probe;
            w = probe.scaleWidth();
            h = probe.scaleHeight();
        }

        delivery::PrintStamp();

        // The stamp is placed at the probe's scale divided by 2.5, formatted the same way as the
        // journal writes it. No message box appears.
        QCOMPARE(d.events({"print", "msgbox"}),
                 QStringList{QString("print 140 at %1,%2").arg(QString::number(w / 2.5), QString::number(h / 2.5))});
        // The device writes the file while the job runs; it is whole once the
        // document's end marker is in it.
        QImage page;
        // The file counts as whole once it holds %%EOF and renders to an image. The test polls for
        // this for up to 60 s.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QFile f(pdf);
                if (!f.open(QIODevice::ReadOnly) || !f.readAll().contains("%%EOF"))
                    return false;
                page = renderPdf(pdf);
                return !page.isNull();
            }(),
            60000);
        const QImage stamp = Resources::bitmap(140).image.convertToFormat(QImage::Format_RGB32);
        // Dividing by 15 turns the twip position into pixels of the 96 dpi render (1440 / 96 =
        // 15). For example, 4800 gives 320. The crop is the stamp's 150 × 125.
        const QImage printed = page.copy(QRect(qRound(w / 2.5 / 15), qRound(h / 2.5 / 15), 150, 125));
        // The rendered page is saved next to the PDF so a failure can be looked at.
        page.save(QFileInfo(pdf).dir().filePath("printed-page.png")); // left for a look when it fails
        int close = 0;
        // A pixel counts as close when its red, green and blue differences add up to less than 90.
        for (int y = 0; y < 125; ++y)
            for (int x = 0; x < 150; ++x) {
                const QColor a(stamp.pixel(x, y)), b(printed.pixel(x, y));
                close += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 90;
            }
        // More than 80 % must be close: over 15000 of the 18750 pixels. This allows for the
        // printer's rendering and colour changes.
        QVERIFY2(close > 150 * 125 * 8 / 10, qPrintable(QString("%1 of %2 pixels match").arg(close).arg(150 * 125)));
    }
};

QTEST_MAIN(TestDeliveryDesktop)
#include "tst_delivery_desktop.moc"
