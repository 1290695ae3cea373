#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <span>
#include <variant>

// One field of a reply model: its name and where it lives in the model.
template <typename Model>
struct KRModelField {
    using Member = std::variant<QString Model::*, float Model::*, double Model::*, qint32 Model::*,
                                qint64 Model::*, QStringList Model::*, QJsonArray Model::*>;
    const char* name;
    Member member;
};

// Fills reply models from service dictionaries through each model's field table. A field
// takes the value under its key, converted between numbers and texts as the field needs; a
// key that names no field, a null, or a value that cannot be converted (a text that is no
// number for a numeric field, say) leaves the field as it was. Nothing here can fail.
class KRModelMapper {
public:
    // Each field from the key of its own name.
    template <typename Model>
    static void fill(Model& model, std::span<const KRModelField<Model>> fields,
                     const QJsonObject& dict) {
        fill(model, fields, dict, {});
    }

    // Each field from the key the key table gives it, else from the key of its own name.
    template <typename Model>
    static void fill(Model& model, std::span<const KRModelField<Model>> fields,
                     const QJsonObject& dict, const QHash<QString, QString>& keyTable) {
        for (const KRModelField<Model>& field : fields) {
            const QString name = QLatin1String(field.name);
            const QJsonValue value = dict.value(keyTable.value(name, name));
            std::visit([&](auto member) { assign(model.*member, value); }, field.member);
        }
    }

    // A new model through its key table (Model::fields() and Model::modelCustomPropertyMapper()).
    template <typename Model>
    static Model modelWithDict(const QJsonObject& dict) {
        Model model;
        fill<Model>(model, Model::fields(), dict, Model::modelCustomPropertyMapper());
        return model;
    }

    static void assign(QString& target, const QJsonValue& value);
    static void assign(float& target, const QJsonValue& value);
    static void assign(double& target, const QJsonValue& value);
    static void assign(qint32& target, const QJsonValue& value);
    static void assign(qint64& target, const QJsonValue& value);
    static void assign(QStringList& target, const QJsonValue& value);
    static void assign(QJsonArray& target, const QJsonValue& value);
};
