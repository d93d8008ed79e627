// The catalogue against what ships: every bitmap of the picture table in the
// resources at its size and depth, and the sound files beside the program.
#include "App.h"
#include "Catalogue.h"
#include "Sound.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtEndian>
#include <QtTest>

using namespace quorvix;

namespace {

// Precondition: the 4 (or 2) bytes from the offset must lie inside the array; every caller checks
// the size before reading.
quint32 le32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Format tag and bits per sample from a RIFF WAVE header; {0, 0} if none.
QPair<int, int> wavFormat(const QByteArray &b)
{
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return {0, 0};
    // RIFF chunks follow the 12-byte header, each with a 4-byte id and a 4-byte length, and an odd
    // length is padded by one byte, which the step adds. In the fmt chunk the format tag sits at
    // offset 0 and the bits per sample at offset 14; the caller passes only the first 4096 bytes,
    // so a fmt chunk beyond them gives {0, 0}.
    int at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const quint32 len = le32(b, at + 4);
        if (id == "fmt " && at + 8 + 16 <= b.size())
            return {le16(b, at + 8), le16(b, at + 8 + 14)};
        at += 8 + int(len) + int(len & 1);
    }
    return {0, 0};
}

// One spelling per sound file the program plays, 28 names in all; the count check below relies on
// them staying distinct even when case is ignored.
const QStringList kCues{
    "00015 brains & gonads.wav",
    "94 Auto Advance.wav",
    "91 Gasp.wav",
    "103 Worried No.wav",
    "00011 ScuseMe.wav",
    "41 bugle in his ass.wav",
    "81 France.wav",
    "0002 Yes Yes Yes Quickie.wav",
    "00010 THEEND.wav",
    "0006 POP.wav",
    "drum.wav",
    "92 Whistle.wav",
    "0001 ANVIL.wav",
    "00 boner boing.wav",
    "4 Stamp.wav",
    "20 Satisfied.wav",
    "01 Thunder.wav",
    "102 Crowd Cheering.wav",
    "0007 Farts 4 QXJ.wav",
    "00014 ultbelch.wav",
    "00012 FANFARE.wav",
    "0001 fart-ahhh.wav",
    "34 Stampede.wav",
    "100 Bowling Ball Roll.wav",
    "22 Mmm.wav",
    "51 Flush.wav",
    "5 Fuck Ya.wav",
    "73 Belch.wav",
};

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    // The whole picture table, row by row as it is written down: it is not
    // a formula, so every cell is checked.
    void pictureTable_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("ids");
        const QList<QList<int>> table{
            {133, 134, 135, 136, 137}, {127, 107, 108, 109, 110}, {111, 112, 113, 114, 115}, {116, 117, 118, 119, 120},
            {121, 122, 123, 124, 125}, {128, 129, 130, 131, 132}, {138, 139, 140, 141, 142}, {143, 144, 145, 146, 147},
            {148, 149, 150, 151, 152}, {153, 154, 155, 156, 157},
        };
        // Row names come from catalogue::styleNames, so it must hold at least as many names as the
        // table has rows.
        for (int s = 0; s < table.size(); ++s)
            QTest::addRow("%s", catalogue::styleNames[s]) << s << table[s];
    }
    void pictureTable()
    {
        QFETCH(int, style);
        QFETCH(QList<int>, ids);
        QList<int> row;
        for (int t = 0; t < catalogue::kSentiments; ++t)
            row << catalogue::pictureId(style, t);
        QCOMPARE(row, ids);
    }

    void noPictureWithoutBothChoices_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("sentiment");
        QTest::newRow("no sentiment") << 3 << -1;
        QTest::newRow("no style") << -1 << 2;
        QTest::newRow("neither") << -1 << -1;
        // Style 10 and sentiment 5 are the first indices just past a table of 10 styles by 5
        // sentiments.
        QTest::newRow("style past the end") << 10 << 0;
        QTest::newRow("sentiment past the end") << 0 << 5;
    }
    void noPictureWithoutBothChoices()
    {
        QFETCH(int, style);
        QFETCH(int, sentiment);
        QCOMPARE(catalogue::pictureId(style, sentiment), -1);
    }

    // Every cell: a device-independent bitmap with a 40-byte header, one
    // plane, no compression, at the size and depth its id calls for.
    void everyBitmapOfTheTable()
    {
        QSet<int> ids;
        for (int s = 0; s < catalogue::kStyles; ++s) {
            for (int t = 0; t < catalogue::kSentiments; ++t) {
                const int id = catalogue::pictureId(s, t);
                ids.insert(id);
                QFile f(QDir(App::path()).filePath(QStringLiteral("bitmaps/%1.bmp").arg(id)));
                QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
                const QByteArray b = f.readAll();
                // The sizes follow from BMP rows padded to four bytes plus the 40-byte header: a
                // 24-bit row of 150 pixels takes 452 bytes, so 452 × 125 + 40 = 56540 and 452 ×
                // 100 + 40 = 45240; an 8-bit row takes 152 bytes, so 152 × 125 + 40 + 1024 for a
                // 256-entry palette = 20064.
                const int height = id == 120 ? 100 : 125;
                const int depth = id == 127 ? 8 : 24;
                const int resourceSize = id == 127 ? 20064 : id == 120 ? 45240 : 56540;
                const QByteArray where = QByteArray::number(id);
                QVERIFY2(b.startsWith("BM"), where);
                QCOMPARE(b.size() - 14, resourceSize); // the file adds its 14-byte file header
                // Info header offsets: 14 header size, 18 width, 22 height, 26 planes, 28 bits per
                // pixel, 30 compression, 46 colours used, where 0 and 256 both mean a full 8-bit
                // palette.
                QCOMPARE(le32(b, 14), 40u);
                QCOMPARE(int(le32(b, 18)), 150);
                QCOMPARE(int(le32(b, 22)), height);
                QCOMPARE(le16(b, 26), quint16(1));
                QCOMPARE(int(le16(b, 28)), depth);
                QCOMPARE(le32(b, 30), 0u);
                if (depth == 8)
                    QVERIFY2(le32(b, 46) == 0 || le32(b, 46) == 256, where);
                const QImage img(f.fileName());
                QCOMPARE(img.size(), QSize(150, height));
            }
        }
        // Fifty distinct ids across the 10 by 5 table mean that no two cells share a bitmap.
        QCOMPARE(ids.size(), 50);
    }

    void soundFilesBesideTheProgram()
    {
        QSet<QString> found;
        for (const QString &name : kCues) {
            const QString path = QDir(App::path()).filePath(name);
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(name));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // A format tag of 1 is uncompressed PCM.
            const auto [format, bits] = wavFormat(f.read(4096));
            QVERIFY2(format == 1 && bits == 16, qPrintable(name + " is not 16-bit PCM"));
            QVERIFY2(Sound::decode(path).ok(), qPrintable(name));
            found.insert(name.toLower());
        }
        // Lower-cased names merge spellings that differ only in case, so 28 confirms that no two
        // cues name the same file that way.
        QCOMPARE(found.size(), 28);
        // The other spellings the program uses find the same files.
        for (const char *other : {"94 auto advance.wav", "0002 YES YES YES quickie.wav", "Drum.wav"})
            QVERIFY2(!Sound::resolve(QString::fromLatin1(other)).isEmpty(), other);
    }
};

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
