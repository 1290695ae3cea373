#include "PlistFile.h"

#include "Console/Console.h"
#include "Files/Files.h"

#include <QCborValue>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <plist/plist.h>
#include <cstdlib>

namespace defaults {

namespace {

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
            char* v = nullptr;
            plist_get_string_val(node, &v);
            return takeText(v);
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

}  // namespace

QByteArray toPlistXml(const QJsonValue& value) {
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
    plist_t root = nullptr;
    if (!bytes.isEmpty()) {
        plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    }
    if (!root) {
        return QJsonValue(QJsonValue::Undefined);
    }
    const QJsonValue value = fromNode(root);
    plist_free(root);
    return value;
}

PlistRead readPlist(const QString& path, QJsonValue::Type expected) {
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
    return files::writeAtomically(path, toPlistXml(value));
}

}  // namespace defaults
