#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// A small read-only registry: keys under predefined roots, each holding
// typed values of raw bytes, answered with the usual open / query / close
// calls and result codes.
//
// It is read afresh at every open from two files in registry export format:
// the machine-wide defaults installed with the program (beside the
// executable, else in the program folder of the install prefix it was built
// for), then the user's own
// $XDG_CONFIG_HOME/quorvix/quorvix.reg, whose values override.
namespace quorvix::Registry {

using HKEY = std::uintptr_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;

inline const HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline const HKEY HKEY_CURRENT_USER = 0x80000001u;
inline const HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline const HKEY HKEY_USERS = 0x80000003u;
inline const HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_SET_VALUE = 0x0002;
constexpr DWORD KEY_CREATE_SUB_KEY = 0x0004;
constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr DWORD KEY_NOTIFY = 0x0010;
constexpr DWORD KEY_CREATE_LINK = 0x0020;
constexpr DWORD READ_CONTROL = 0x00020000;
constexpr DWORD KEY_READ = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;

// Opens `subKey` (backslash-separated, case-insensitive) below a root or an
// open key. The store is read-only: asking for any right that changes it
// gives ERROR_ACCESS_DENIED. A missing key gives ERROR_FILE_NOT_FOUND.
LONG RegOpenKeyExA(HKEY key, const QByteArray &subKey, DWORD options, DWORD samDesired, HKEY *result);
// Reads a value (empty name: the key's default value). `size` is the
// buffer's capacity on entry and the value's length on return; a value
// longer than the buffer gives ERROR_MORE_DATA and nothing is copied. With
// no buffer only the type and the length are given back.
LONG RegQueryValueExA(HKEY key, const QByteArray &valueName, DWORD *reserved, DWORD *type, std::uint8_t *data,
                      DWORD *size);
LONG RegCloseKey(HKEY key);

// Keys opened and not yet closed.
int openKeyCount();

struct Value {
    DWORD type = REG_NONE;
    QByteArray data;
    bool operator==(const Value &) const = default;
};

// Keys by full path ("HKEY_LOCAL_MACHINE\SOFTWARE\..."), compared without
// regard to case, as a registry export file builds them.
class Store {
public:
    // Applies an export file: sections create keys (with their parents) or
    // delete them ("[-...]"), value lines set or delete ("=-") values. Lines
    // that do not parse are skipped; nothing in the input can make it fail.
    void apply(const QByteArray &fileBytes);
    // Full path of a key, its root spelled out; empty when the root is unknown.
    static QString canonical(const QString &path);

    struct Key {
        QString path;                // canonical, as first written
        QMap<QString, Value> values; // by case-folded name
    };
    const Key *find(const QString &path) const;
    bool hasKey(const QString &path) const { return find(path) != nullptr; }
    std::optional<Value> value(const QString &keyPath, const QString &name) const;
    QStringList keys() const;

private:
    void createKey(const QString &canonicalPath);
    void deleteKey(const QString &canonicalPath);
    QMap<QString, Key> m_keys; // by case-folded canonical path
};

// Where the files are looked for.
QString machineFile(); // first that exists, empty when none
QString userFile();
// Tests: read these files instead (empty: the usual places).
void setFilesForTests(const QString &machine, const QString &user);
// The store as the next open reads it.
Store load();

} // namespace quorvix::Registry
