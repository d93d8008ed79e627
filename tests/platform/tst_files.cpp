// Line reading with the tips file's rule, and the normal-file test.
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
        QTest::newRow("CR") << QByteArray("a\rb\r") << L{"a", "b"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
        QTest::newRow("lone LF stays in the line") << QByteArray("a\nb\r\nc") << L{"a\nb", "c"};
        QTest::newRow("no final terminator") << QByteArray("a\r\nb") << L{"a", "b"};
        QTest::newRow("empty lines are tips") << QByteArray("a\r\n\r\nb\r\n") << L{"a", "", "b"};
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
        QTest::newRow("NUL bytes kept") << QByteArray("a\0b\rc", 5) << L{QByteArray("a\0b", 3), "c"};
    }
    void splitLines()
    {
        QFETCH(QByteArray, data);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(Files::splitLines(data), lines);
    }

    void normalFile()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("TIPOFDAY.TXT"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QFile h(dir.filePath(".hidden"));
        QVERIFY(h.open(QIODevice::WriteOnly));
        h.close();
        QVERIFY(Files::isNormalFile(f.fileName()));
        QVERIFY(!Files::isNormalFile(h.fileName()));
        QVERIFY(!Files::isNormalFile(dir.path()));
        QVERIFY(!Files::isNormalFile(dir.filePath("missing")));
        QVERIFY(!Files::isNormalFile(QString()));
    }
};

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
