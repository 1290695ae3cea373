#pragma once

#include "Base/Utils/KRValue.h"
#include "Model/KRAreaList.h"
#include "Model/KRCityList.h"
#include "Model/KRProvinceList.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// The province, city and district tree of "city.json". The first call that needs it parses
// the file and keeps that copy in the user defaults ("ProviceArray"); every later call, in
// this run or a later one, builds its nodes from the copy and never reads the file again.
// Nothing is kept in memory: each call builds new nodes. Positions index the lists these
// same calls return; one outside them (a missing or damaged file leaves the tree empty)
// names no node and gives an empty list.
class City {
public:
    static QList<KRProvinceList> proviceArray();
    static QList<KRCityList> cityArrayWithIndex(qint64 provinceIndex);
    static QList<KRAreaList> areaArrayWithProvinceIndex(qint64 provinceIndex, qint64 cityIndex);
    // Province, city and district ids (decimal texts) of a city and district found by exact
    // name; a later match in file order wins, and what is not found is "".
    static QStringList getAddressIdFromCityName(const QString& cityName,
                                                const QString& dstristName);
    // The name of the city with these ids (texts or numbers); "" when there is none.
    static QString getCityNameWithProvinceId(const QJsonValue& provinceId,
                                             const QJsonValue& cityId);

    // Nodes built from raw entries of the tree (a level's "sub"), in order; an entry that is
    // no dictionary is no node.
    template <typename Node>
    static QList<Node> nodesOf(const QJsonArray& entries) {
        QList<Node> nodes;
        nodes.reserve(entries.size());
        for (const QJsonObject& entry : KRValue::dictionariesOf(entries)) {
            nodes.append(Node(entry));
        }
        return nodes;
    }

    // Where a name stands in a level: the last node of that name, else 0.
    template <typename Node>
    static qint64 lastPositionOf(const QList<Node>& nodes, const QString& name) {
        qint64 position = 0;
        for (qint64 i = 0; i < nodes.size(); ++i) {
            if (nodes.at(i).name == name) {
                position = i;
            }
        }
        return position;
    }
    // The map names a municipality "北京市" where the tree names the province "北京": the
    // province's name without "市" at either end.
    static QString provinceNameOfMap(QString province);

    // The parsed top level of the resource file; an empty array when the file is missing or
    // does not parse (a parse error is logged when logParseError is set).
    static QJsonArray readResourceFile(bool logParseError);
    // The top level of a text of the tree; the same empty array and log line for one that
    // does not parse.
    static QJsonArray arrayWithJsonString(const QByteArray& json, bool logParseError);
    // Where "city.json" is read from; an empty path goes back to the app's resources (tests).
    static QString resourcePath();
    static void setResourcePath(const QString& path);
};
