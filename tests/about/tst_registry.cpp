// The registry store: export files as parsed, the open / query / close
// calls and their result codes, and where the two files are found.
#include "App.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvix;
using namespace quorvix::Registry;

// Lets Value serve as a QTest data column in valueLines.
Q_DECLARE_METATYPE(quorvix::Registry::Value)

namespace {
// Written with the long root name; section headers and lookups below also use short or missing
// roots.
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Test");

// Creates parent folders first; true only if every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Parsed quoted strings are stored with one closing zero byte, so text("") is a single zero byte.
Value text(const char *s) { return {REG_SZ, QByteArray(s) + QByteArray(1, '\0')}; }

// Peak resident memory in kB since the last reset.
qint64 peakKb()
{
    // VmHWM in this file is the process's peak resident size; -1 when it cannot be read.
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}
bool resetPeak()
{
    // Writing "5" to clear_refs resets the peak to the current resident size on Linux.
    QFile f("/proc/self/clear_refs");
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}
// Exact type and bytes with no zero added, as hex and dword lines are stored.
Value raw(DWORD type, const QByteArray &b) { return {type, b}; }
} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test so no redirection outlives its test.
    void cleanup() { setFilesForTests({}, {}); }

    // One value "V" in [HKEY_LOCAL_MACHINE\SOFTWARE\Test] written as `line`.
    void valueLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<Value>("value");
        QTest::newRow("text") << QByteArray("\"V\"=\"/usr/bin/x\"") << true << text("/usr/bin/x");
        QTest::newRow("text, escapes") << QByteArray("\"V\"=\"a\\\\b\\\"c\"") << true << text("a\\b\"c");
        QTest::newRow("text, other backslash kept") << QByteArray("\"V\"=\"C:\\dir\"") << true << text("C:\\dir");
        QTest::newRow("text, UTF-8") << QByteArray("\"V\"=\"caf\xC3\xA9\"") << true << text("caf\xC3\xA9");
        // Blanks around the name, the "=" and the value are skipped.
        QTest::newRow("text, blanks round =") << QByteArray("  \"V\" =  \"x\"  ") << true << text("x");
        QTest::newRow("empty text") << QByteArray("\"V\"=\"\"") << true << text("");
        // Stored little-endian: 0x105 becomes 05 01 00 00.
        QTest::newRow("dword") << QByteArray("\"V\"=dword:00000105") << true
                               << raw(REG_DWORD, QByteArray("\x05\x01\x00\x00", 4));
        // Fewer than eight digits and upper-case letters are accepted: "Ff" gives FF 00 00 00.
        QTest::newRow("dword, short, upper case")
            << QByteArray("\"V\"=DWORD:Ff") << true << raw(REG_DWORD, QByteArray("\xFF\x00\x00\x00", 4));
        // A single digit is a whole byte: "0" gives 00.
        QTest::newRow("hex") << QByteArray("\"V\"=hex:de,ad,0") << true
                             << raw(REG_BINARY, QByteArray("\xDE\xAD\x00", 3));
        QTest::newRow("hex, empty") << QByteArray("\"V\"=hex:") << true << raw(REG_BINARY, {});
        // hex(n) sets the type from n and keeps the bytes as given, adding no zero.
        QTest::newRow("hex(n)") << QByteArray("\"V\"=hex(1):41,42") << true << raw(REG_SZ, "AB");
        // Type b is 11, stored as REG_QWORD.
        QTest::newRow("hex(b)") << QByteArray("\"V\"=hex(b):01,00,00,00,00,00,00,00") << true
                                << raw(REG_QWORD, QByteArray("\x01\0\0\0\0\0\0\0", 8));
        // Continuations accept CRLF or LF after the backslash and skip the next line's leading
        // blanks.
        QTest::newRow("continuation lines")
            << QByteArray("\"V\"=hex(2):41,\\\r\n   42,\\\n  43") << true << raw(REG_EXPAND_SZ, "ABC");
        // "@" is the default value, looked up with a null name.
        QTest::newRow("default value") << QByteArray("@=\"d\"") << true << text("d");
        // Each rejected line leaves no value "V"; nine digits, a non-hex digit or three-digit
        // bytes are refused.
        QTest::newRow("dword, nine digits") << QByteArray("\"V\"=dword:000000105") << false << Value{};
        QTest::newRow("dword, not hex") << QByteArray("\"V\"=dword:0000010g") << false << Value{};
        QTest::newRow("hex, three digits") << QByteArray("\"V\"=hex:100") << false << Value{};
        QTest::newRow("hex, empty byte") << QByteArray("\"V\"=hex:01,,02") << false << Value{};
        QTest::newRow("hex(n), unclosed") << QByteArray("\"V\"=hex(1:41") << false << Value{};
        QTest::newRow("unclosed text") << QByteArray("\"V\"=\"abc") << false << Value{};
        QTest::newRow("text, junk after") << QByteArray("\"V\"=\"abc\" x") << false << Value{};
        QTest::newRow("unclosed name") << QByteArray("\"V=\"abc\"") << false << Value{};
        QTest::newRow("no =") << QByteArray("\"V\" \"abc\"") << false << Value{};
        QTest::newRow("bare word") << QByteArray("V=abc") << false << Value{};
        QTest::newRow("comment") << QByteArray("; \"V\"=\"abc\"") << false << Value{};
    }
    void valueLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, parsed);
        QFETCH(Value, value);
        Store s;
        // Every line sits between CRLF line ends and is followed by "After", so a broken line must
        // not end parsing.
        s.apply("Windows Registry Editor Version 5.00\r\n\r\n[" + kKey.toUtf8() + "]\r\n" + line
                + "\r\n\"After\"=\"ok\"\r\n");
        // A line starting with "@" is read back as the default value.
        const auto v = s.value(kKey, line.startsWith('@') ? QString() : QStringLiteral("V"));
        QCOMPARE(v.has_value(), parsed);
        if (parsed)
            QCOMPARE(*v, value);
        // a broken line costs only itself
        QCOMPARE(s.value(kKey, "After"), std::optional<Value>(text("ok")));
    }

    void sections()
    {
        Store s;
        // Values before any section, under a deleted key or under an unclosed header are dropped;
        // "=-" deletes one value.
        s.apply("\"Orphan\"=\"x\"\n"                 // before any section: ignored
                "[SOFTWARE\\A\\B]\n\"V\"=\"1\"\n"    // no root: the machine-wide one
                "[hklm\\software\\a]\n\"W\"=\"2\"\n" // root short name, other case
                "[HKEY_CURRENT_USER\\Software\\A]\n\"U\"=\"3\"\n"
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]\n\"G\"=\"4\"\n"
                "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]\n\"H\"=\"5\"\n" // values of a deleted key go nowhere
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\n\"X\"=\"6\"\n"      // broken header: its values too
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\n\"W\"=-\n");
        QCOMPARE(s.value("HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B", "v"), std::optional<Value>(text("1")));
        // Opening a deep key also creates its parents.
        QVERIFY(s.hasKey("HKEY_LOCAL_MACHINE\\SOFTWARE"));         // parents exist
        QVERIFY(!s.value("HKEY_LOCAL_MACHINE\\SOFTWARE\\A", "W")); // deleted by "=-"
        // HKCU is the short form of HKEY_CURRENT_USER, which stays apart from the machine-wide
        // root.
        QCOMPARE(s.value("HKCU\\Software\\A", "U"), std::optional<Value>(text("3")));
        QVERIFY(!s.value("HKEY_LOCAL_MACHINE\\SOFTWARE\\A", "U"));
        QVERIFY(!s.hasKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone"));
        QVERIFY(!s.value("HKEY_LOCAL_MACHINE\\SOFTWARE\\A", "X"));
        for (const QString &k : s.keys())
            QVERIFY2(!k.contains("Orphan") && !k.contains("Gone"), qPrintable(k));
    }

    void encodings()
    {
        const QString body =
            QStringLiteral("Windows Registry Editor Version 5.00\r\n[SOFTWARE\\E]\r\n\"V\"=\"\u00E9\"\r\n");
        QByteArray utf16("\xFF\xFE");
        // Low byte then high byte for each character: UTF-16LE with its FF FE mark.
        for (QChar c : body)
            utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
        // UTF-16LE, UTF-8 with a byte-order mark and plain UTF-8 must all give the same UTF-8
        // value bytes.
        for (const QByteArray &bytes : {utf16, QByteArray("\xEF\xBB\xBF") + body.toUtf8(), body.toUtf8()}) {
            Store s;
            s.apply(bytes);
            QCOMPARE(s.value("SOFTWARE\\E", "V"), std::optional<Value>(text("\xC3\xA9")));
        }
    }

    void calls()
    {
        QTemporaryDir dir;
        const QString machine = dir.filePath("machine.reg");
        QVERIFY(writeFile(machine, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\n\"V\"=\"abc\"\n\"N\"=dword:00000105\n"
                                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\Sub]\n"));
        setFilesForTests(machine, dir.filePath("none.reg"));

        HKEY k = 0;
        // Key paths are matched without regard to case.
        QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\TEST", 0, KEY_READ, &k), ERROR_SUCCESS);
        QVERIFY(k != 0);
        QCOMPARE(openKeyCount(), 1);

        quint8 buf[8] = {};
        // type starts at 99 so the call must be seen to overwrite it.
        DWORD type = 99, size = sizeof buf;
        QCOMPARE(RegQueryValueExA(k, "v", nullptr, &type, buf, &size), ERROR_SUCCESS);
        QCOMPARE(type, REG_SZ);
        // 4 bytes: "abc" plus its stored zero.
        QCOMPARE(size, DWORD(4));
        QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 4), QByteArray("abc", 4));

        // With a buffer one byte short the call fails with ERROR_MORE_DATA and reports the needed
        // size.
        size = 3; // one short
        QCOMPARE(RegQueryValueExA(k, "V", nullptr, &type, buf, &size), ERROR_MORE_DATA);
        QCOMPARE(size, DWORD(4));
        // A null buffer only asks for the size.
        size = 0; // no buffer: the length only
        QCOMPARE(RegQueryValueExA(k, "N", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        QCOMPARE(type, REG_DWORD);
        QCOMPARE(size, DWORD(4));
        size = sizeof buf;
        QCOMPARE(RegQueryValueExA(k, "Missing", nullptr, &type, buf, &size), ERROR_FILE_NOT_FOUND);
        // A null size pointer is refused even when a buffer is given.
        QCOMPARE(RegQueryValueExA(k, "V", nullptr, &type, buf, nullptr), ERROR_INVALID_PARAMETER);

        HKEY sub = 0;
        // Keys open relative to an already open key.
        QCOMPARE(RegOpenKeyExA(k, "Sub", 0, KEY_READ, &sub), ERROR_SUCCESS);
        QCOMPARE(RegCloseKey(sub), ERROR_SUCCESS);
        QCOMPARE(RegCloseKey(k), ERROR_SUCCESS);
        // A second close of the same handle fails, and the closed handle is refused by queries
        // too.
        QCOMPARE(RegCloseKey(k), ERROR_INVALID_HANDLE);
        size = sizeof buf;
        QCOMPARE(RegQueryValueExA(k, "V", nullptr, &type, buf, &size), ERROR_INVALID_HANDLE);
        QCOMPARE(openKeyCount(), 0);

        QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nope", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
        // A failed open leaves the handle at 0.
        QCOMPARE(k, HKEY(0));
        // A handle value never returned by an open is refused.
        QCOMPARE(RegOpenKeyExA(HKEY(0x1234), "SOFTWARE", 0, KEY_READ, &k), ERROR_INVALID_HANDLE);
        // nothing can be changed, so rights to change are refused
        QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", 0, 0x2003F, &k), ERROR_ACCESS_DENIED);
        // Write rights are refused even on their own.
        QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", 0, KEY_SET_VALUE, &k), ERROR_ACCESS_DENIED);
        // None of the failed opens left a handle behind.
        QCOMPARE(openKeyCount(), 0);
    }

    // The open key keeps what it saw; the next open reads the files again.
    void filesReadAtEachOpen()
    {
        QTemporaryDir dir;
        const QString machine = dir.filePath("machine.reg");
        QVERIFY(writeFile(machine, "[SOFTWARE\\T]\n\"V\"=\"1\"\n"));
        setFilesForTests(machine, dir.filePath("user.reg"));
        HKEY k = 0;
        QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\T", 0, KEY_READ, &k), ERROR_SUCCESS);
        // Rewritten while the key is open.
        QVERIFY(writeFile(machine, "[SOFTWARE\\T]\n\"V\"=\"22\"\n"));
        DWORD size = 0;
        QCOMPARE(RegQueryValueExA(k, "V", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
        // Still 2 ("1" plus its zero): the open key answers from what it read at open.
        QCOMPARE(size, DWORD(2));
        RegCloseKey(k);
        QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\T", 0, KEY_READ, &k), ERROR_SUCCESS);
        QCOMPARE(RegQueryValueExA(k, "V", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
        // 3 ("22" plus zero): the new open read the file again.
        QCOMPARE(size, DWORD(3));
        RegCloseKey(k);
    }

    // The machine-wide defaults are found beside the executable (the build
    // copies them there, the install puts them beside the program); the
    // user's file in the config folder overrides single values.
    void defaultsAndUserFile()
    {
        QCOMPARE(machineFile(), QDir(App::path()).filePath("quorvix.reg"));
        const QString user = userFile();
        // The user file lives under the generic config folder, in a "quorvix" subfolder.
        QCOMPARE(user,
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quorvix/quorvix.reg");
        // Removed so load() sees only the machine-wide defaults.
        QFile::remove(user);
        const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
        QCOMPARE(load().value(key, "PATH"), std::optional<Value>(text("/usr/bin/hardinfo")));

        QVERIFY(writeFile(user, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                                "\"PATH\"=\"/usr/bin/kinfocenter\"\n\"Extra\"=dword:1\n"));
        // load() reads both files: the user's PATH replaces the default one, and its extra value
        // is added.
        const Store s = load();
        QCOMPARE(s.value(key, "PATH"), std::optional<Value>(text("/usr/bin/kinfocenter")));
        QVERIFY(s.value(key, "Extra"));
        QFile::remove(user);
    }

    // A program built in some folder reads its defaults beside itself or
    // where it is installed, never from a folder found relative to itself:
    // for one under /tmp/x/bin, /tmp/share would be anyone's to create. A
    // copy of this test program shows what such a program reads.
    void defaultsOnlyFromTheProgramsOwnPlaces()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("x/bin"));
        // A copy of this test program, placed where a program built under a shared folder would
        // be.
        const QString copy = dir.filePath("x/bin/probe");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        // A defaults file planted in the share folder relative to the copy's bin folder, which the
        // copy must not pick up.
        const QString planted = dir.filePath("share/quorvix/quorvix.reg");
        QVERIFY(writeFile(planted, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                                   "\"PATH\"=\"/tmp/anyone/s\"\n"));
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Tells the copy, through main(), to write its machine-file path to this file and exit.
        env.insert("QUORVIX_PROBE_OUT", dir.filePath("machine"));
        probe.setProcessEnvironment(env);
        probe.start(copy, {});
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);
        QFile out(dir.filePath("machine"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QString read = QString::fromUtf8(out.readAll());
        // The copy must read nothing from inside the temporary tree, and any path it names is
        // absolute.
        QVERIFY2(!read.startsWith(dir.path()), qPrintable(read));
        QVERIFY2(read.isEmpty() || QFileInfo(read).isAbsolute(), qPrintable(read));
    }

    // A 16 MB hex value is read in one pass at every open, not kept as
    // millions of small strings on the way.
    void hugeHexValue()
    {
        QTemporaryDir dir;
        QByteArray reg = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\n\"Big\"=hex:";
        // One continuation line holds 24 bytes ("ab," 24 times) plus backslash, newline and two
        // blanks: 76 characters.
        const QByteArray line = QByteArray("ab,").repeated(24) + "\\\n  ";
        // Starts at 1 for the closing "cd" byte; each added line adds 24.
        qsizetype bytes = 1;
        // Stops once the text is within two lines of 16 MiB.
        for (; reg.size() < 16 * 1024 * 1024 - 2 * line.size(); bytes += 24)
            reg += line;
        reg += "cd\n\"After\"=\"ok\"\n";
        const QString machine = dir.filePath("machine.reg");
        QVERIFY(writeFile(machine, reg));
        // Frees this copy so it does not count toward the measured peak.
        reg.clear();
        reg.squeeze();
        setFilesForTests(machine, dir.filePath("none.reg"));

        // The peak is reset just before the open, so growth covers only reading and parsing.
        QVERIFY(resetPeak());
        const qint64 before = peakKb();
        HKEY k = 0;
        QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", 0, KEY_READ, &k), ERROR_SUCCESS);
        DWORD size = 0, type = 0;
        QCOMPARE(RegQueryValueExA(k, "Big", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        // The value after the huge one still parses.
        QCOMPARE(RegQueryValueExA(k, "After", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
        RegCloseKey(k);
        const qint64 grown = peakKb() - before;
        QCOMPARE(type, REG_BINARY);
        // The byte count matches what the loop wrote: 24 per line plus the closing byte.
        QCOMPARE(qsizetype(size), bytes);
        // The file, its text and the value: about 60 MB at the peak. Under
        // AddressSanitizer freed memory is held back, so the figure says
        // nothing there.
#if !defined(__SANITIZE_ADDRESS__)
        QVERIFY2(grown < 120 * 1024, qPrintable(QString("%1 kB").arg(grown)));
#endif
    }

    // Any bytes: no crash, and the lines that do parse still count.
    void garbage()
    {
        QByteArray junk;
        // Multiplying by an odd number modulo 256 is a bijection, so each 256 consecutive bytes
        // contain every byte value once; 4096 bytes repeat that 16 times.
        for (int i = 0; i < 4096; ++i)
            junk += char((i * 7919) & 0xFF);
        Store s;
        // "V" ends in a continuation that runs into the junk; "W" before it must survive.
        s.apply(junk + "\n[SOFTWARE\\G]\n\"W\"=\"ok\"\n\"V\"=hex:01,\\\n" + junk);
        // A UTF-16 mark followed by an odd number of bytes.
        s.apply(QByteArray("\xFF\xFE[\0", 4)); // odd UTF-16
        // A line of nothing but continuation characters.
        s.apply(QByteArray(70000, '\\'));
        QCOMPARE(s.value("SOFTWARE\\G", "W"), std::optional<Value>(text("ok")));
    }
};

// Run with QUORVIX_PROBE_OUT set, the program only writes down which
// machine-wide file it would read.
int main(int argc, char **argv)
{
    // Probe mode, used by defaultsOnlyFromTheProgramsOwnPlaces: the copy writes machineFile() and
    // exits, 0 only if the file could be written.
    if (const QByteArray out = qgetenv("QUORVIX_PROBE_OUT"); !out.isEmpty()) {
        // An application object exists before machineFile() is asked for a path.
        QCoreApplication app(argc, argv);
        QFile f(QString::fromLocal8Bit(out));
        return f.open(QIODevice::WriteOnly) && f.write(machineFile().toUtf8()) >= 0 ? 0 : 1;
    }
    // Without the variable the tests run as usual.
    QCoreApplication app(argc, argv);
    TestRegistry t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_registry.moc"
