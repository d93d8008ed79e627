/*
 * Reads registry export files into a Store and answers open, query and close calls from it. load()
 * applies the machine file and then the user file to one Store, so the user's sections and values
 * override. RegOpenKeyExA loads afresh and snapshots the found key's values under a new handle.
 * RegQueryValueExA reads that snapshot, or makes a fresh load for a root handle, and RegCloseKey
 * drops the snapshot. Paths and value names are matched case-folded.
 */
#include "Registry.h"

#include "App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cstring>
#include <limits>

namespace quorvix::Registry {

namespace {

// Larger files are not registry files we wrote; they are ignored whole.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// A predefined root handle with its full and short spelling.
struct RootName {
    HKEY handle;
    const char *name;
    const char *shortName;
};
const RootName kRoots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},     {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},   {HKEY_USERS, "HKEY_USERS", "HKU"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", "HKCC"},
};

// Empty for any handle that is not a root; callers then look it up among the open keys.
QString rootOf(HKEY h)
{
    for (const RootName &r : kRoots)
        if (r.handle == h)
            return QString::fromLatin1(r.name);
    return {};
}

// Either spelling matches in any case, so "hkcu" gives "HKEY_CURRENT_USER"; empty when s names no
// root.
QString rootNamed(const QString &s)
{
    for (const RootName &r : kRoots)
        if (s.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String(r.shortName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(r.name);
    return {};
}

// Empty pieces are dropped, so doubled, leading or trailing backslashes do not change the path.
QStringList components(const QString &path) { return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts); }

// Applied to every stored path and value name and to every lookup, which is what makes matching
// ignore case.
QString fold(const QString &s) { return s.toCaseFolded(); }

// A byte-order mark selects UTF-16 little-endian, UTF-16 big-endian or UTF-8 and is stripped;
// without a mark the bytes are read as UTF-8.
QString decodeFile(const QByteArray &b)
{
    if (b.startsWith("\xFF\xFE")) {
        auto dec = QStringDecoder(QStringDecoder::Utf16LE);
        return dec(b.mid(2));
    }
    if (b.startsWith("\xFE\xFF")) {
        auto dec = QStringDecoder(QStringDecoder::Utf16BE);
        return dec(b.mid(2));
    }
    if (b.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(b.mid(3));
    return QString::fromUtf8(b);
}

// A quoted string from s[i] == '"'; \\ and \" are escapes, any other
// backslash stays. On success i is just past the closing quote.
bool quoted(QStringView s, qsizetype &i, QString &out)
{
    if (i >= s.size() || s.at(i) != QLatin1Char('"'))
        return false;
    out.clear();
    for (++i; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"')) {
            ++i;
            return true;
        }
        // Only a backslash before another backslash or a quote is an escape, so a path such as
        // C:\dir keeps its single backslash.
        if (c == QLatin1Char('\\') && i + 1 < s.size()
            && (s.at(i + 1) == QLatin1Char('\\') || s.at(i + 1) == QLatin1Char('"'))) {
            out += s.at(++i);
            continue;
        }
        out += c;
    }
    // The text ended before a closing quote.
    return false;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// At most maxDigits hex digits with no sign or prefix; with 8 digits the result always fits in 32
// bits. Empty or longer input gives false.
bool hexDigits(QStringView s, int maxDigits, quint32 &value)
{
    if (s.isEmpty() || s.size() > maxDigits)
        return false;
    value = 0;
    for (QChar c : s) {
        const int d = hexDigit(c);
        if (d < 0)
            return false;
        value = value * 16 + quint32(d);
    }
    return true;
}

// A hex byte list "aa,bb,0c", fed piece by piece (its continuation lines)
// and read in one pass: blanks anywhere, a trailing comma, or nothing at all
// (no bytes) are allowed.
class HexBytes {
public:
    // The output is cleared at construction, so bytes are appended from nothing.
    explicit HexBytes(QByteArray &out) : m_out(out) { m_out.clear(); }
    void feed(QStringView s)
    {
        for (QChar c : s) {
            // After the first error the rest of the input is ignored and finish() reports false.
            if (!m_ok)
                return;
            if (c.isSpace())
                continue;
            if (c == QLatin1Char(',')) {
                // A comma with no digits before it, as in ",," or a leading comma, fails the list.
                m_ok = m_digits > 0;
                m_out.append(char(m_value));
                m_digits = 0;
                m_value = 0;
                continue;
            }
            const int d = hexDigit(c);
            // A non-hex character, or a third digit in one byte, fails the list: "1ab" fails at
            // "b".
            m_ok = d >= 0 && m_digits < 2;
            m_value = m_value * 16 + d;
            ++m_digits;
        }
    }
    bool finish()
    {
        // The last byte needs no trailing comma; after a trailing comma m_digits is 0 and nothing
        // more is added. Empty input gives no bytes and true.
        if (m_ok && m_digits > 0)
            m_out.append(char(m_value));
        return m_ok;
    }

private:
    QByteArray &m_out;
    bool m_ok = true;
    int m_digits = 0;
    int m_value = 0;
};

// The type of a "hex:" or "hex(n):" value and where its bytes start;
// false when the data is not such a value.
bool hexHeader(QStringView t, DWORD &type, qsizetype &bytesFrom)
{
    if (t.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        type = REG_BINARY;
        bytesFrom = 4;
        return true;
    }
    // "hex(7):" gives type 7 (REG_MULTI_SZ); close is 5, so the bytes start at 7.
    if (t.startsWith(QLatin1String("hex("), Qt::CaseInsensitive)) {
        const qsizetype close = t.indexOf(QLatin1String("):"));
        quint32 n = 0;
        if (close < 0 || !hexDigits(t.mid(4, close - 4), 8, n))
            return false;
        type = n;
        bytesFrom = close + 2;
        return true;
    }
    return false;
}

// The data after '=' of a string or dword: value. False when broken.
bool parseData(QStringView t, Value &v)
{
    // Stored as UTF-8 with a terminating NUL, so "ab" becomes 3 bytes; anything after the closing
    // quote makes the line fail.
    if (t.startsWith(QLatin1Char('"'))) {
        QString s;
        qsizetype i = 0;
        if (!quoted(t, i, s) || i != t.size())
            return false;
        v.type = REG_SZ;
        v.data = s.toUtf8();
        v.data.append('\0');
        return true;
    }
    // Stored little-endian: dword:00000102 gives the bytes 02 01 00 00.
    if (t.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        quint32 n = 0;
        if (!hexDigits(t.mid(6).trimmed(), 8, n))
            return false;
        v.type = REG_DWORD;
        v.data = QByteArray(4, '\0');
        for (int k = 0; k < 4; ++k)
            v.data[k] = char((n >> (8 * k)) & 0xFF);
        return true;
    }
    return false;
}

// The lines of a file, ending at CR LF, CR or LF, as views into its text.
class LineReader {
public:
    explicit LineReader(QStringView text) : m_text(text) {}
    // A final line break yields one more, empty line, and an empty text yields one empty line. A
    // position past the end stops the reading.
    bool next(QStringView &line)
    {
        if (m_pos > m_text.size())
            return false;
        qsizetype i = m_pos;
        while (i < m_text.size() && m_text.at(i) != QLatin1Char('\r') && m_text.at(i) != QLatin1Char('\n'))
            ++i;
        line = m_text.mid(m_pos, i - m_pos);
        // CR LF counts as one break; a lone CR or LF each ends a line.
        if (i + 1 < m_text.size() && m_text.at(i) == QLatin1Char('\r') && m_text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        m_pos = i + 1;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Open keys: a snapshot of the key's values taken when it was opened.
struct OpenKey {
    // Because of the snapshot, a handle already open keeps its values even when the files change.
    QString path;
    QMap<QString, Value> values;
};
QHash<HKEY, OpenKey> &openKeys()
{
    static QHash<HKEY, OpenKey> keys;
    return keys;
}
// Handles start at 0x1000 and go up by 4, well below the root handles at 0x80000000, so rootOf
// does not mistake one for a root.
HKEY g_nextHandle = 0x1000;

// Set when either test path is given; then both overrides are used, and an empty one reads as no
// file.
bool g_filesOverridden = false;
QString g_machineOverride;
QString g_userOverride;

// An empty path, an unreadable file or a file over the cap gives no bytes, which apply() takes as
// an empty file.
QByteArray readCapped(const QString &path)
{
    if (path.isEmpty())
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes)
        return {};
    return f.read(kMaxFileBytes);
}

} // namespace

// ---------------------------------------------------------------- Store

QString Store::canonical(const QString &path)
{
    // A first component that names no root is kept as a key under HKEY_LOCAL_MACHINE: "Software\X"
    // becomes "HKEY_LOCAL_MACHINE\Software\X", while "hkcu\X" becomes "HKEY_CURRENT_USER\X". The
    // result is empty only when the path has no components.
    QStringList parts = components(path);
    if (parts.isEmpty())
        return {};
    QString root = rootNamed(parts.first());
    if (root.isEmpty())
        root = QString::fromLatin1("HKEY_LOCAL_MACHINE");
    else
        parts.removeFirst();
    parts.prepend(root);
    return parts.join(QLatin1Char('\\'));
}

void Store::createKey(const QString &path)
{
    const QStringList parts = components(path);
    // Every ancestor is created: "HKEY_CURRENT_USER\A\B" adds the root, then A, then B. An
    // existing key keeps its first spelling and its values.
    for (qsizetype n = 1; n <= parts.size(); ++n) {
        const QString p = parts.first(n).join(QLatin1Char('\\'));
        const QString f = fold(p);
        if (!m_keys.contains(f))
            m_keys.insert(f, Key{p, {}});
    }
}

void Store::deleteKey(const QString &path)
{
    const QString f = fold(path);
    // Descendants are matched with the trailing backslash, so deleting A leaves a sibling AB
    // alone.
    const QString below = f + QLatin1Char('\\');
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        if (it.key() == f || it.key().startsWith(below))
            it = m_keys.erase(it);
        else
            ++it;
    }
}

const Store::Key *Store::find(const QString &path) const
{
    // Only separators and case are normalised, not the root, so callers pass a canonical path;
    // value() canonicalises first.
    const auto it = m_keys.constFind(fold(components(path).join(QLatin1Char('\\'))));
    return it == m_keys.cend() ? nullptr : &it.value();
}

std::optional<Value> Store::value(const QString &keyPath, const QString &name) const
{
    const Key *k = find(canonical(keyPath));
    if (!k)
        return std::nullopt;
    const auto it = k->values.constFind(fold(name));
    if (it == k->values.cend())
        return std::nullopt;
    return it.value();
}

QStringList Store::keys() const
{
    QStringList out;
    for (const Key &k : m_keys)
        out << k.path;
    return out;
}

void Store::apply(const QByteArray &fileBytes)
{
    const QString text = decodeFile(fileBytes);
    LineReader lines(text);
    Key *current = nullptr; // null outside a section and in a deleted one

    QStringView raw;
    while (lines.next(raw)) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;

        if (line.startsWith(QLatin1Char('['))) {
            // Cleared at every section header, so values after a malformed header are parsed but
            // not stored.
            current = nullptr;
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            if (close < 0)
                continue;
            QStringView inner = line.mid(1, close - 1);
            const bool remove = inner.startsWith(QLatin1Char('-'));
            if (remove)
                inner = inner.mid(1);
            const QString path = canonical(inner.toString());
            if (path.isEmpty())
                continue;
            if (remove) {
                deleteKey(path);
            } else {
                createKey(path);
                // The pointer into m_keys is valid until the next section header, which resets it
                // before any key is deleted or created.
                current = &m_keys[fold(path)];
            }
            continue;
        }

        QString name;
        qsizetype i = 0;
        // "@" is the key's default value, stored under the empty name that RegQueryValueExA looks
        // up for an empty valueName.
        if (line.startsWith(QLatin1Char('@'))) {
            i = 1;
        } else if (!quoted(line, i, name)) {
            continue;
        }
        while (i < line.size() && line.at(i).isSpace())
            ++i;
        if (i >= line.size() || line.at(i) != QLatin1Char('='))
            continue;
        const QStringView data = line.mid(i + 1).trimmed();

        Value v;
        bool parsed = false;
        if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
            // Hex lists go on over lines that end with a backslash; they are
            // read (and skipped, outside a key) whatever they hold.
            qsizetype from = 0;
            const bool header = hexHeader(data, v.type, from);
            HexBytes bytes(v.data);
            // Without a valid header the pieces are still consumed, so their continuation lines
            // are not read as value lines.
            QStringView piece = header ? data.mid(from) : data;
            for (;;) {
                const bool more = piece.endsWith(QLatin1Char('\\'));
                if (more)
                    piece.chop(1);
                bytes.feed(piece);
                if (!more || !lines.next(raw))
                    break;
                piece = raw.trimmed();
            }
            parsed = header && bytes.finish();
        } else {
            parsed = parseData(data, v);
        }
        // Values outside a key, or in a deleted one, are parsed and then dropped.
        if (!current)
            continue;
        // A deletion is checked before parsed, because "-" parses as no type.
        if (data == QLatin1String("-")) {
            current->values.remove(fold(name));
            continue;
        }
        if (parsed)
            current->values.insert(fold(name), v);
    }
}

// ---------------------------------------------------------------- files

QString machineFile()
{
    if (g_filesOverridden)
        return g_machineOverride;
    // Only places that the one who installed the program controls: its own
    // folder and the folder it is installed in. A path relative to the
    // executable could name a folder any local user can create, and the
    // file names the program "System Info..." starts.
    const QStringList candidates{
        QDir(App::path()).filePath(QStringLiteral("quorvix.reg")),
        QStringLiteral(QUORVIX_INSTALLED_PROGRAM_DIR "/quorvix.reg"),
    };
    // The first existing candidate wins.
    for (const QString &c : candidates)
        if (QFileInfo(c).isFile())
            return QDir::cleanPath(c);
    return {};
}

QString userFile()
{
    if (g_filesOverridden)
        return g_userOverride;
    // Given even when the file is missing; readCapped then yields nothing.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/quorvix/quorvix.reg");
}

void setFilesForTests(const QString &machine, const QString &user)
{
    g_filesOverridden = !machine.isEmpty() || !user.isEmpty();
    g_machineOverride = machine;
    g_userOverride = user;
}

Store load()
{
    Store s;
    // The user file is applied second, so its values win, and a "[-...]" section in it removes
    // keys from the machine file.
    s.apply(readCapped(machineFile()));
    s.apply(readCapped(userFile()));
    return s;
}

// ---------------------------------------------------------------- calls

LONG RegOpenKeyExA(HKEY key, const QByteArray &subKey, DWORD options, DWORD samDesired, HKEY *result)
{
    Q_UNUSED(options)
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = 0;

    // The base is the root's full name or the stored path of an open key.
    QString base = rootOf(key);
    if (base.isEmpty()) {
        const auto it = openKeys().constFind(key);
        if (it == openKeys().cend())
            return ERROR_INVALID_HANDLE;
        base = it->path;
    }
    const QStringList parts = QStringList{base} + components(QString::fromUtf8(subKey));
    const QString path = parts.join(QLatin1Char('\\'));

    const Store store = load();
    const Store::Key *k = store.find(path);
    // With an empty subKey the base itself opens even when the files lack it, with no values;
    // below it a missing key gives not found.
    if (!k && parts.size() > 1)
        return ERROR_FILE_NOT_FOUND;

    // Any right that writes, deletes or changes access is refused, generic write and generic all
    // included, while KEY_READ passes. The check comes after the lookup, so a missing key reports
    // not found first.
    constexpr DWORD kChanges =
        KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | 0x00010000u          /* DELETE */
        | 0x00040000u /* WRITE_DAC */ | 0x00080000u /* WRITE_OWNER */ | 0x40000000u /* GENERIC_WRITE */
        | 0x10000000u /* GENERIC_ALL */;
    if (samDesired & kChanges)
        return ERROR_ACCESS_DENIED;

    const HKEY h = g_nextHandle;
    g_nextHandle += 4;
    // The handle keeps the key's path as first written, or the requested path when the key is
    // absent.
    openKeys().insert(h, OpenKey{k ? k->path : path, k ? k->values : QMap<QString, Value>{}});
    *result = h;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const QByteArray &valueName, DWORD *reserved, DWORD *type, std::uint8_t *data,
                      DWORD *size)
{
    if (reserved)
        return ERROR_INVALID_PARAMETER;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;

    QMap<QString, Value> rootValues;
    const QMap<QString, Value> *values = nullptr;
    // A root handle has no snapshot: the root key's own values come from a fresh load, and a root
    // the files lack has none, which gives not found.
    if (const QString root = rootOf(key); !root.isEmpty()) {
        const Store store = load();
        if (const Store::Key *k = store.find(root))
            rootValues = k->values;
        values = &rootValues;
    } else {
        const auto it = openKeys().constFind(key);
        if (it == openKeys().cend())
            return ERROR_INVALID_HANDLE;
        values = &it->values;
    }

    const auto v = values->constFind(fold(QString::fromUtf8(valueName)));
    if (v == values->cend())
        return ERROR_FILE_NOT_FOUND;
    if (v->data.size() > qsizetype(std::numeric_limits<DWORD>::max()))
        return ERROR_MORE_DATA;
    const DWORD needed = DWORD(v->data.size());
    if (type)
        *type = v->type;
    // With no buffer only the type and length come back: for "ab" the size is 3.
    if (!data) {
        if (size)
            *size = needed;
        return ERROR_SUCCESS;
    }
    // When the buffer is too small, size gets the needed length and the buffer is not touched, so
    // the caller can retry with a larger one.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (needed > 0)
        std::memcpy(data, v->data.constData(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    // Closing a root does nothing and succeeds; closing an open key twice gives
    // ERROR_INVALID_HANDLE the second time.
    if (!rootOf(key).isEmpty())
        return ERROR_SUCCESS;
    return openKeys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

int openKeyCount() { return int(openKeys().size()); }

} // namespace quorvix::Registry
