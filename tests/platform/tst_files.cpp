// Line reading with the tips file's rule and its caps, the normal-file test,
// and what the program launcher agrees to start.
#include "Files.h"

#include <QDir>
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

    // Only a program given by its absolute path starts: a script that leaves
    // a mark in its folder shows what really ran.
    void launch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("starts");
        QTest::newRow("absolute path of a program") << "$DIR/sysinfo" << true;
        QTest::newRow("bare name found on PATH") << "sysinfo" << false;
        QTest::newRow("relative path") << "./sysinfo" << false;
        QTest::newRow("folder") << "$DIR" << false;
        QTest::newRow("file that cannot run") << "$DIR/notes" << false;
        QTest::newRow("text with arguments") << "$DIR/sysinfo --all" << false;
        QTest::newRow("text with a NUL byte") << QStringLiteral("$DIR/sysinfo") + QChar(0) + "junk" << false;
        QTest::newRow("missing") << "$DIR/missing" << false;
        QTest::newRow("empty") << "" << false;
    }
    void launch()
    {
        QFETCH(QString, text);
        QFETCH(bool, starts);
        QTemporaryDir dir;
        const QString script = dir.filePath("sysinfo");
        const QString mark = dir.filePath("started");
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        f.close();
        QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        QFile notes(dir.filePath("notes"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        notes.close();
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());

        const bool started = Launch::program(text.replace("$DIR", dir.path()));
        QDir::setCurrent(before);
        qputenv("PATH", path);
        QCOMPARE(started, starts);
        if (starts) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mark), 10000);
        } else {
            // Whatever might have been started has had the time a real start
            // takes: the same script, started properly, leaves its mark.
            QVERIFY(!QFile::exists(mark));
            const QString other = dir.filePath("other");
            QVERIFY(QDir().mkdir(other));
            QVERIFY(QFile::copy(script, other + "/sysinfo"));
            QVERIFY(Launch::program(other + "/sysinfo"));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(other + "/started"), 10000);
            QVERIFY(!QFile::exists(mark));
        }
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
