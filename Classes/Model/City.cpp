/*
 * Answers lookups by position, name or id in a nested tree of provinces, cities and districts.
 * Each lookup starts from proviceArray(), which prefers the copy in the user defaults to the
 * resource file, and goes down by building the next level's nodes from a node's raw "sub" array.
 * Because the stored copy comes first, a path given to setResourcePath() affects the lookups only
 * while no copy is stored; readResourceFile() follows it at once.
 */
#include "City.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "KrBuildPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace citytree {

const QString kStoredKey = QStringLiteral("ProviceArray");

// Returns a reference to a function-local static, so the setter writes the same string the getter
// reads, and it exists from the first call on.
QString& overriddenPath() {
    static QString path;
    return path;
}

}  // namespace citytree

QString City::resourcePath() {
    const QString& path = citytree::overriddenPath();
    return path.isEmpty() ? QDir(QStringLiteral(KR_RESOURCES_DIR)).filePath("city.json") : path;
}

void City::setResourcePath(const QString& path) {
    citytree::overriddenPath() = path;
}

QJsonArray City::readResourceFile(bool logParseError) {
    QFile file(resourcePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return arrayWithJsonString(file.readAll(), logParseError);
}

QJsonArray City::arrayWithJsonString(const QByteArray& json, bool logParseError) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        if (logParseError) {
            console::log(QStringLiteral("json解析失败：%1").arg(error.errorString()));
        }
        return {};
    }
    // A text whose top level is an object parses without error but still gives an empty array
    // here, and nothing is logged.
    return document.array();
}

QList<KRProvinceList> City::proviceArray() {
    const QJsonValue stored = defaults::value(citytree::kStoredKey);
    if (stored.isArray()) {
        return nodesOf<KRProvinceList>(stored.toArray());
    }
    const QJsonArray parsed = readResourceFile(false);
    // An empty result is not stored, since a stored array, even an empty one, would end the search
    // above for good. A failed read is thus tried again on the next call.
    if (!parsed.isEmpty()) {
        defaults::setValue(citytree::kStoredKey, parsed);
    }
    return nodesOf<KRProvinceList>(parsed);
}

QList<KRCityList> City::cityArrayWithIndex(qint64 provinceIndex) {
    const QList<KRProvinceList> provinces = proviceArray();
    // QList::at() needs an index within the list, so both ends are checked before it is used.
    if (provinceIndex < 0 || provinceIndex >= provinces.size()) {
        return {};
    }
    return nodesOf<KRCityList>(provinces.at(provinceIndex).sub);
}

QList<KRAreaList> City::areaArrayWithProvinceIndex(qint64 provinceIndex, qint64 cityIndex) {
    const QList<KRCityList> cities = cityArrayWithIndex(provinceIndex);
    if (cityIndex < 0 || cityIndex >= cities.size()) {
        return {};
    }
    return nodesOf<KRAreaList>(cities.at(cityIndex).sub);
}

QStringList City::getAddressIdFromCityName(const QString& cityName, const QString& dstristName) {
    QString provinceId;
    QString cityId;
    QString areaId;
    for (const KRProvinceList& province : proviceArray()) {
        for (const KRCityList& city : nodesOf<KRCityList>(province.sub)) {
            if (city.name != cityName) {
                continue;
            }
            cityId = QString::number(city.cityId);
            provinceId = QString::number(province.provinceId);
            for (const KRAreaList& area : nodesOf<KRAreaList>(city.sub)) {
                if (area.name == dstristName) {
                    areaId = QString::number(area.areaId);
                }
            }
        }
    }
    // The list has three entries in this fixed order whether or not anything was found, so a
    // caller can index it directly.
    return {provinceId, cityId, areaId};
}

QString City::getCityNameWithProvinceId(const QJsonValue& provinceId, const QJsonValue& cityId) {
    // Both ids are turned into integers first, so the text "12" and the number 12 find the same
    // node.
    const qint64 wantedProvince = KRValue::integerValue(provinceId);
    const qint64 wantedCity = KRValue::integerValue(cityId);
    for (const KRProvinceList& province : proviceArray()) {
        if (province.provinceId != wantedProvince) {
            continue;
        }
        for (const KRCityList& city : nodesOf<KRCityList>(province.sub)) {
            if (city.cityId == wantedCity) {
                return CustomStringUtils::isBlankString(city.name) ? QString() : city.name;
            }
        }
        // The search ends at the first province with the wanted id; a city of that id under
        // another province is not considered.
        return QString();
    }
    return QString();
}

QString City::provinceNameOfMap(QString province) {
    const QString suffix = QStringLiteral("市");
    // Loops because the character may be repeated: "市北京市市" becomes "北京", and a name made only of
    // "市" becomes empty. The parameter is taken by value, so the caller's string stays unchanged.
    while (province.startsWith(suffix)) {
        province.remove(0, suffix.size());
    }
    while (province.endsWith(suffix)) {
        province.chop(suffix.size());
    }
    return province;
}
