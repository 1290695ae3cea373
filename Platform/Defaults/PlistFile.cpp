#include "PlistFile.h"

#include "Console/Console.h"
#include "Files/Files.h"

#include <QCborValue>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <plist/plist.h>
#include <cstdlib>
#include <cstring>

namespace defaults {

namespace {

const QChar kZeroCharacter(u'\0');

plist_t toNode(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return plist_new_bool(value.toBool() ? 1 : 0);
        case QJsonValue::Double:
            if (QCborValue::fromJsonValue(value).isInteger()) {
                // The node holds the 64-bit pattern; negative numbers are written signed.
                return plist_new_uint(static_cast<uint64_t>(value.toInteger()));
            }
            return plist_new_real(value.toDouble());
        case QJsonValue::String:
            return plist_new_string(value.toString().toUtf8().constData());
        case QJsonValue::Array: {
            plist_t array = plist_new_array();
            for (const QJsonValue& item : value.toArray()) {
                if (plist_t node = toNode(item)) {
                    plist_array_append_item(array, node);
                }
            }
            return array;
        }
        case QJsonValue::Object: {
            plist_t dict = plist_new_dict();
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (plist_t node = toNode(it.value())) {
                    plist_dict_set_item(dict, it.key().toUtf8().constData(), node);
                }
            }
            return dict;
        }
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    return nullptr;
}

QString takeText(char* text) {
    const QString result = QString::fromUtf8(text);
    std::free(text);
    return result;
}

QJsonValue fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return v != 0;
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return static_cast<qint64>(v);
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return v;
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* v = plist_get_string_ptr(node, &length);
            return QString::fromUtf8(v, static_cast<qsizetype>(length));
        }
        case PLIST_ARRAY: {
            QJsonArray array;
            const uint32_t count = plist_array_get_size(node);
            for (uint32_t i = 0; i < count; ++i) {
                const QJsonValue item = fromNode(plist_array_get_item(node, i));
                if (!item.isUndefined()) {
                    array.append(item);
                }
            }
            return array;
        }
        case PLIST_DICT: {
            QJsonObject object;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (!item) {
                    std::free(key);
                    break;
                }
                const QJsonValue v = fromNode(item);
                const QString name = takeText(key);
                if (!v.isUndefined()) {
                    object.insert(name, v);
                }
            }
            std::free(it);
            return object;
        }
        default:
            // Dates, data and identifiers are never written by this app.
            return QJsonValue(QJsonValue::Undefined);
    }
}

// The library's text getters assert, and so end the process, on a text or key whose bytes
// hold a zero, while its parsers cut some of them at the zero without a word, which can turn
// one key into another. Such a file is damage. Three looks find every zero: in the XML
// bytes, in the strings of a binary file, and in the parsed tree before anything is read
// from it.

// The big-endian unsigned number of width bytes at `at`.
quint64 plistBigEndian(const uchar* data, quint64 at, quint64 width) {
    quint64 n = 0;
    for (quint64 i = 0; i < width; ++i) {
        n = (n << 8) | data[at + i];
    }
    return n;
}

// Whether a string object of a binary property list holds a zero: ASCII and UTF-8 strings a
// zero byte, UTF-16 strings a zero unit. Objects the parser would refuse are left to it.
bool binaryPlistHoldsZero(const QByteArray& bytes) {
    constexpr quint64 kHeader = 8;
    constexpr quint64 kTrailer = 32;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const auto size = static_cast<quint64>(bytes.size());
    if (size < kHeader + kTrailer) {
        return false;
    }
    const quint64 end = size - kTrailer;  // no object reaches into the trailer
    const quint64 offsetWidth = data[end + 6];
    const quint64 count = plistBigEndian(data, end + 8, 8);
    const quint64 table = plistBigEndian(data, end + 24, 8);
    if (offsetWidth < 1 || offsetWidth > 8 || table > end || count > (end - table) / offsetWidth) {
        return false;
    }
    for (quint64 i = 0; i < count; ++i) {
        const quint64 at = plistBigEndian(data, table + i * offsetWidth, offsetWidth);
        if (at < kHeader || at >= end) {
            continue;
        }
        const int kind = data[at] >> 4;
        if (kind != 0x5 && kind != 0x6 && kind != 0x7) {
            continue;
        }
        quint64 length = data[at] & 0x0f;
        quint64 start = at + 1;
        if (length == 0x0f) {
            // The length follows as an integer object of 1, 2, 4 or 8 bytes.
            if (start >= end || (data[start] >> 4) != 0x1 || (data[start] & 0x0f) > 3) {
                continue;
            }
            const quint64 width = quint64(1) << (data[start] & 0x0f);
            if (width > end - start - 1) {
                continue;
            }
            length = plistBigEndian(data, start + 1, width);
            start += 1 + width;
        }
        const quint64 unit = kind == 0x6 ? 2 : 1;
        if (start > end || length > (end - start) / unit) {
            continue;
        }
        for (quint64 j = start; j < start + length * unit; j += unit) {
            if (data[j] == 0 && (unit == 1 || data[j + 1] == 0)) {
                return true;
            }
        }
    }
    return false;
}

bool plistBytesHoldZero(const QByteArray& bytes) {
    if (plist_is_binary(bytes.constData(), static_cast<uint32_t>(bytes.size()))) {
        return binaryPlistHoldsZero(bytes);
    }
    // XML cannot hold a zero byte at all.
    return bytes.contains('\0');
}

// The XML writer copies every text and key whole, by its length, so a zero that any parser
// kept shows up as a zero byte.
bool plistTreeHoldsZero(plist_t root) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    const bool zero = xml && std::memchr(xml, 0, length) != nullptr;
    plist_to_xml_free(xml);
    return zero;
}

}  // namespace

bool holdsZeroCharacter(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString().contains(kZeroCharacter);
        case QJsonValue::Array:
            for (const QJsonValue& item : value.toArray()) {
                if (holdsZeroCharacter(item)) {
                    return true;
                }
            }
            return false;
        case QJsonValue::Object: {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (it.key().contains(kZeroCharacter) || holdsZeroCharacter(it.value())) {
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

QByteArray toPlistXml(const QJsonValue& value) {
    // Texts go to the library as C strings, which would end at the zero.
    if (holdsZeroCharacter(value)) {
        return QByteArray();
    }
    plist_t root = toNode(value);
    if (!root) {
        root = plist_new_dict();
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    const QByteArray bytes(xml, static_cast<qsizetype>(length));
    plist_to_xml_free(xml);
    return bytes;
}

QJsonValue fromPlistBytes(const QByteArray& bytes) {
    if (bytes.isEmpty() || plistBytesHoldZero(bytes)) {
        return QJsonValue(QJsonValue::Undefined);
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) {
        return QJsonValue(QJsonValue::Undefined);
    }
    const QJsonValue value =
        plistTreeHoldsZero(root) ? QJsonValue(QJsonValue::Undefined) : fromNode(root);
    plist_free(root);
    return value;
}

PlistRead readPlist(const QString& path, QJsonValue::Type expected) {
    files::removeInterruptedWrites(path);
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    QJsonValue value(QJsonValue::Undefined);
    if (file.open(QIODevice::ReadOnly)) {
        value = fromPlistBytes(file.readAll());
        file.close();
    }
    if (value.type() != expected) {
        const QString aside = files::moveAside(path);
        console::log(
            aside.isEmpty()
                ? QStringLiteral("plist: %1 is damaged and could not be moved aside").arg(path)
                : QStringLiteral("plist: %1 is damaged; moved aside to %2").arg(path, aside));
        return {PlistStatus::Damaged, QJsonValue(QJsonValue::Undefined)};
    }
    return {PlistStatus::Ok, value};
}

bool writePlist(const QString& path, const QJsonValue& value) {
    const QByteArray xml = toPlistXml(value);
    if (xml.isEmpty()) {
        console::log(QStringLiteral("plist: %1 not written: a key or text holds U+0000").arg(path));
        return false;
    }
    return files::writeAtomically(path, xml);
}

}  // namespace defaults
