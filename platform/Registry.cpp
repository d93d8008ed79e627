#include "Registry.h"

#include "App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cstring>
#include <limits>

namespace quorvix::Registry {

namespace {

// Larger files are not registry files we wrote; they are ignored whole.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

struct RootName {
    HKEY handle;
    const char *name;
    const char *shortName;
};
const RootName kRoots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},
    {HKEY_USERS, "HKEY_USERS", "HKU"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", "HKCC"},
};

QString rootOf(HKEY h)
{
    for (const RootName &r : kRoots)
        if (r.handle == h)
            return QString::fromLatin1(r.name);
    return {};
}

QString rootNamed(const QString &s)
{
    for (const RootName &r : kRoots)
        if (s.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String(r.shortName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(r.name);
    return {};
}

QStringList components(const QString &path) { return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts); }

QString fold(const QString &s) { return s.toCaseFolded(); }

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
bool quoted(const QString &s, qsizetype &i, QString &out)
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
        if (c == QLatin1Char('\\') && i + 1 < s.size()
            && (s.at(i + 1) == QLatin1Char('\\') || s.at(i + 1) == QLatin1Char('"'))) {
            out += s.at(++i);
            continue;
        }
        out += c;
    }
    return false;
}

bool hexDigits(const QString &s, int maxDigits, quint32 &value)
{
    if (s.isEmpty() || s.size() > maxDigits)
        return false;
    value = 0;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        quint32 d = 0;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        else
            return false;
        value = value * 16 + d;
    }
    return true;
}

// "aa,bb,0c" (blanks allowed, a trailing comma too, nothing = no bytes).
bool hexBytes(QString s, QByteArray &out)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    out.clear();
    if (s.isEmpty())
        return true;
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    const QStringList parts = s.split(QLatin1Char(','));
    out.reserve(parts.size());
    for (const QString &p : parts) {
        quint32 v = 0;
        if (!hexDigits(p, 2, v))
            return false;
        out.append(char(v));
    }
    return true;
}

// The data after '=': a string, dword:, hex:, hex(n):. False when broken.
bool parseData(const QString &text, Value &v)
{
    const QString t = text.trimmed();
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
    if (t.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        v.type = REG_BINARY;
        return hexBytes(t.mid(4), v.data);
    }
    if (t.startsWith(QLatin1String("hex("), Qt::CaseInsensitive)) {
        const qsizetype close = t.indexOf(QLatin1String("):"));
        quint32 type = 0;
        if (close < 0 || !hexDigits(t.mid(4, close - 4), 8, type))
            return false;
        v.type = type;
        return hexBytes(t.mid(close + 2), v.data);
    }
    return false;
}

bool startsHex(const QString &dataText) { return dataText.trimmed().startsWith(QLatin1String("hex"), Qt::CaseInsensitive); }

// Open keys: a snapshot of the key's values taken when it was opened.
struct OpenKey {
    QString path;
    QMap<QString, Value> values;
};
QHash<HKEY, OpenKey> &openKeys()
{
    static QHash<HKEY, OpenKey> keys;
    return keys;
}
HKEY g_nextHandle = 0x1000;

bool g_filesOverridden = false;
QString g_machineOverride;
QString g_userOverride;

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
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = decodeFile(fileBytes).split(lineEnd);
    Key *current = nullptr; // null outside a section and in a deleted one

    for (qsizetype li = 0; li < lines.size(); ++li) {
        const QString line = lines.at(li).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;

        if (line.startsWith(QLatin1Char('['))) {
            current = nullptr;
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            if (close < 0)
                continue;
            QString inner = line.mid(1, close - 1);
            const bool remove = inner.startsWith(QLatin1Char('-'));
            if (remove)
                inner.remove(0, 1);
            const QString path = canonical(inner);
            if (path.isEmpty())
                continue;
            if (remove) {
                deleteKey(path);
            } else {
                createKey(path);
                current = &m_keys[fold(path)];
            }
            continue;
        }

        QString name;
        qsizetype i = 0;
        if (line.startsWith(QLatin1Char('@'))) {
            i = 1;
        } else if (!quoted(line, i, name)) {
            continue;
        }
        while (i < line.size() && line.at(i).isSpace())
            ++i;
        if (i >= line.size() || line.at(i) != QLatin1Char('='))
            continue;
        QString data = line.mid(i + 1).trimmed();
        // hex lists go on over lines that end with a backslash
        if (startsHex(data)) {
            while (data.endsWith(QLatin1Char('\\'))) {
                data.chop(1);
                if (li + 1 >= lines.size())
                    break;
                data += lines.at(++li).trimmed();
            }
        }
        if (!current)
            continue;
        if (data == QLatin1String("-")) {
            current->values.remove(fold(name));
            continue;
        }
        Value v;
        if (parseData(data, v))
            current->values.insert(fold(name), v);
    }
}

// ---------------------------------------------------------------- files

QString machineFile()
{
    if (g_filesOverridden)
        return g_machineOverride;
    const QDir exeDir(App::path());
    const QStringList candidates{
        exeDir.filePath(QStringLiteral("quorvix.reg")),
        exeDir.filePath(QStringLiteral("../../share/quorvix/quorvix.reg")),
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("quorvix/quorvix.reg")),
    };
    for (const QString &c : candidates)
        if (!c.isEmpty() && QFileInfo(c).isFile())
            return QDir::cleanPath(c);
    return {};
}

QString userFile()
{
    if (g_filesOverridden)
        return g_userOverride;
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
    if (!k && parts.size() > 1)
        return ERROR_FILE_NOT_FOUND;

    constexpr DWORD kChanges = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | 0x00010000u /* DELETE */
        | 0x00040000u /* WRITE_DAC */ | 0x00080000u /* WRITE_OWNER */ | 0x40000000u /* GENERIC_WRITE */
        | 0x10000000u /* GENERIC_ALL */;
    if (samDesired & kChanges)
        return ERROR_ACCESS_DENIED;

    const HKEY h = g_nextHandle;
    g_nextHandle += 4;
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
    if (!data) {
        if (size)
            *size = needed;
        return ERROR_SUCCESS;
    }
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
    if (!rootOf(key).isEmpty())
        return ERROR_SUCCESS;
    return openKeys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

int openKeyCount() { return int(openKeys().size()); }

} // namespace quorvix::Registry
