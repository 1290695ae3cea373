#pragma once

#include "Model/KRModelMapper.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <span>

// A keyed archive of one record: each of its variables under the variable's own name with
// the leading underscore ("_userName"), numbers boxed, a record held inside it as an archive
// of its own. It is kept as bytes, and read back from them.
class KRCoder {
public:
    KRCoder() = default;
    explicit KRCoder(QVariantMap values) : values_(std::move(values)) {}

    void encodeValue(const QVariant& value, const QString& key) { values_.insert(key, value); }
    QVariant decodeValueForKey(const QString& key) const { return values_.value(key); }
    bool containsValueForKey(const QString& key) const { return values_.contains(key); }
    const QVariantMap& values() const { return values_; }

    QByteArray archivedData() const;
    // None for bytes that hold no archive (damaged, cut short, or something else).
    static std::optional<KRCoder> unarchivedCoder(const QByteArray& data);

    // The archive key of a variable.
    static QString keyOf(const char* variable) {
        return QLatin1Char('_') + QLatin1String(variable);
    }

    // Every variable of a field table, in its order.
    template <typename Model>
    void encodeFields(const Model& model, std::span<const KRModelField<Model>> fields) {
        for (const KRModelField<Model>& field : fields) {
            std::visit([&](auto member) { encodeValue(boxed(model.*member), keyOf(field.name)); },
                       field.member);
        }
    }
    // Each variable of the table that the archive holds in a kind it can take; the others
    // keep their values.
    template <typename Model>
    void decodeFields(Model& model, std::span<const KRModelField<Model>> fields) const {
        for (const KRModelField<Model>& field : fields) {
            const QString key = keyOf(field.name);
            if (containsValueForKey(key)) {
                std::visit([&](auto member) { unbox(model.*member, values_.value(key)); },
                           field.member);
            }
        }
    }

    static QVariant boxed(const QString& value) { return value; }
    static QVariant boxed(float value) { return double(value); }
    static QVariant boxed(double value) { return value; }
    static QVariant boxed(qint32 value) { return QVariant::fromValue<qlonglong>(value); }
    static QVariant boxed(qint64 value) { return QVariant::fromValue<qlonglong>(value); }
    static QVariant boxed(const QStringList& value) { return value; }
    static QVariant boxed(const QJsonArray& value) { return value.toVariantList(); }

    static void unbox(QString& target, const QVariant& value);
    static void unbox(float& target, const QVariant& value);
    static void unbox(double& target, const QVariant& value);
    static void unbox(qint32& target, const QVariant& value);
    static void unbox(qint64& target, const QVariant& value);
    static void unbox(QStringList& target, const QVariant& value);
    static void unbox(QJsonArray& target, const QVariant& value);

private:
    QVariantMap values_;
};
