// The stamp loader reads both lists at the call and loads a catalogue
// picture into the console's box only when both are chosen.
#include "Form1.h"
#include "VirtualDesktop.h"
#include "frmLoadbone.h"

#include <QtTest>

using namespace quorvix;

namespace {
// The console, loaded (its splash runs out on the virtual clock) and
// with the journal cleared; its demonstration has not started.
Form1 &console()
{
    Form1 &f = Host::form<Form1>();
    Journal::clear();
    return f;
}

// Sets an index without raising the list's click, so only the call under
// test loads.
void setQuietly(ListBox *l, int index)
{
    auto saved = std::move(l->onClick);
    l->onClick = nullptr;
    l->setListIndex(index);
    l->onClick = std::move(saved);
}
} // namespace

class TestLoader : public QObject {
    Q_OBJECT
private slots:
    void beforeAnyChoiceTheIconStays()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        PictureBox *box = f.picture("picQuorvix");
        QCOMPARE(box->picture().name, QString("icon"));
        QCOMPARE(box->picture().image.size(), QSize(32, 32));
        QCOMPARE(box->insideSize(), QSize(32, 32));
        QCOMPARE(f.list("List1")->listIndex(), -1);
        QCOMPARE(f.list("List2")->listIndex(), -1);
    }

    void choices_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("sentiment");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("inside");
        QTest::newRow("style only") << 4 << -1 << "icon" << QSize(32, 32);
        QTest::newRow("sentiment only") << -1 << 2 << "icon" << QSize(32, 32);
        QTest::newRow("icon style alone, 8-bit") << 1 << 0 << "127" << QSize(150, 125);
        QTest::newRow("attitude litterati, shorter") << 3 << 4 << "120" << QSize(150, 100);
        QTest::newRow("darkest irish") << 9 << 3 << "156" << QSize(150, 125);
    }
    void choices()
    {
        QFETCH(int, style);
        QFETCH(int, sentiment);
        QFETCH(QString, picture);
        QFETCH(QSize, inside);
        test::VirtualDesktop d;
        Form1 &f = console();
        PictureBox *box = f.picture("picQuorvix");
        const QPoint corner = box->pos();
        setQuietly(f.list("List1"), style);
        setQuietly(f.list("List2"), sentiment);
        frmLoadbone::Form_Load();
        QCOMPARE(box->picture().name, picture);
        QCOMPARE(box->insideSize(), inside);
        QCOMPARE(box->pos(), corner);
        QCOMPARE(d.events({"picture"}), picture == "icon" ? QStringList{} : QStringList{"picture " + picture});
    }

    void twiceWithUnchangedListsLoadsTheSameAgain()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        setQuietly(f.list("List1"), 6);
        setQuietly(f.list("List2"), 2);
        frmLoadbone::Form_Load();
        const QImage first = f.picture("picQuorvix")->picture().image;
        frmLoadbone::Form_Load();
        QCOMPARE(f.picture("picQuorvix")->picture().image, first);
        QCOMPARE(d.events(), (QStringList{"picture 140", "picture 140"}));
        QVERIFY(!f.isVisible());
    }

    // A picture once loaded is never cleared by a later lack of choice.
    void losingASelectionKeepsThePicture()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        setQuietly(f.list("List1"), 2);
        setQuietly(f.list("List2"), 1);
        frmLoadbone::Form_Load();
        setQuietly(f.list("List2"), -1);
        frmLoadbone::Form_Load();
        QCOMPARE(f.picture("picQuorvix")->picture().name, QString("112"));
    }
};

QTEST_MAIN(TestLoader)
#include "tst_loader.moc"
