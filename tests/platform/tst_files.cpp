// Line reading: the cases the tip window's table (tst_frmTip) does not show,
// and the caps on what is read. Which files count as a tips file is that
// table's too, and what the program launcher starts is the About window's
// (tst_frmAbout, startSysInfo).
#include "Files.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quorvix;

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void splitLines_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("empty") << QByteArray() << L{};
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
        QTest::newRow("NUL bytes kept") << QByteArray("a\0b\rc", 5) << L{QByteArray("a\0b", 3), "c"};
    }
    void splitLines()
    {
        QFETCH(QByteArray, data);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(Files::splitLines(data), lines);
    }

    // 3 MB of bare CRs would be three million tips; the first lines of the
    // file's first 4 MB are read, ten thousand at most.
    void linesAreCapped_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QByteArray>("last");
        QTest::newRow("bare CRs") << QByteArray("first\r") + QByteArray(3000000, '\r') << qsizetype(10000)
                                  << QByteArray();
        QTest::newRow("one long line") << QByteArray(5 * 1024 * 1024, 'x') << qsizetype(1)
                                       << QByteArray(4 * 1024 * 1024, 'x');
        QTest::newRow("a few tips") << QByteArray("first\r\nsecond\r\nlast") << qsizetype(3) << QByteArray("last");
    }
    void linesAreCapped()
    {
        QFETCH(QByteArray, data);
        QFETCH(qsizetype, count);
        QFETCH(QByteArray, last);
        QTemporaryDir dir;
        QFile f(dir.filePath("TIPOFDAY.TXT"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
        f.close();
        QList<QByteArray> lines;
        QVERIFY(Files::readLines(f.fileName(), lines));
        QCOMPARE(lines.size(), count);
        QVERIFY(lines.first().startsWith(data.left(5)));
        QCOMPARE(lines.last(), last);
    }
};

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
