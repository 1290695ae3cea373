/*
 * Checks the region tree that City serves, from its JSON file, through the copy kept in defaults
 * under "ProviceArray", to the lookups by position, by name and by id. The first successful read
 * of the file stores that copy and later calls are answered from it, so a test that swaps the file
 * must also drop the copy. The tests of the fixture class run on a small tree in a temporary data
 * root; the last test leaves it and reads the shipped file.
 */
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "KrBuildPaths.h"
#include "Model/City.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace citytest {

QString fixture() {
    return QDir(QStringLiteral(KR_TEST_DATA_DIR)).filePath("city/city.json");
}

// Takes a list of any node type that has a name. Comparing the result checks the count, the order
// and the identity of nodes at once.
QStringList namesOf(const auto& nodes) {
    QStringList names;
    for (const auto& node : nodes) {
        names << node.name;
    }
    return names;
}

class CityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data root and the resource path outlive a test object, so they are set before each
        // test and put back after it. Otherwise a copy stored by one test would answer the next.
        files::setDataRoot(krtest::tempDir());
        City::setResourcePath(fixture());
    }
    void TearDown() override {
        City::setResourcePath(QString());
        files::setDataRoot(QString());
    }
};

TEST_F(CityTest, TheFirstCallStoresTheFileAndLaterCallsReadOnlyTheCopy) {
    // Shows that nothing is stored yet, so the copy read below can only come from the call that
    // follows.
    EXPECT_TRUE(defaults::value("ProviceArray").isUndefined());
    const QList<KRProvinceList> first = City::proviceArray();
    EXPECT_EQ(namesOf(first), (QStringList{"浙江省", "江苏省", "北京"}));
    const QJsonArray stored = defaults::value("ProviceArray").toArray();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0]["code"].toString(), "ZJ") << "the parsed file is kept as it is";

    // The file goes away: the stored copy still serves, in this run and the next.
    City::setResourcePath(krtest::tempDir() + "/missing.json");
    // With the path pointing at no file and the values loaded anew, the second list can only come
    // from what the first call stored.
    defaults::reload();
    const QList<KRProvinceList> second = City::proviceArray();
    EXPECT_EQ(namesOf(second), namesOf(first));
    // The fixture gives this id as text. The stored copy keeps it that way, and it becomes a
    // number when the node is built from the copy.
    EXPECT_EQ(second[0].provinceId, 330000);
    EXPECT_EQ(namesOf(City::cityArrayWithIndex(1)), (QStringList{"南京市", "同名市", "无区市"}));
}

TEST_F(CityTest, AFileThatIsMissingOrDamagedStoresNothing) {
    const QString damaged = krtest::tempDir() + "/city.json";
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The array breaks off after its first pair, so the text as a whole does not parse.
    file.write("[{\"id\": 1,");
    file.close();
    for (const QString& path : {damaged, krtest::tempDir() + "/none.json"}) {
        SCOPED_TRACE(path.toStdString());
        City::setResourcePath(path);
        EXPECT_TRUE(City::proviceArray().isEmpty());
        EXPECT_TRUE(defaults::value("ProviceArray").isUndefined());
    }
    // The next call tries the file again.
    City::setResourcePath(fixture());
    // A failed read leaves no empty list behind in defaults. Such a list would pass for a stored
    // copy and hide the good file here.
    EXPECT_EQ(City::proviceArray().size(), 3);
}

TEST_F(CityTest, ChildListsFollowFileOrderAndIdsReadAlikeAsTextOrNumber) {
    EXPECT_EQ(namesOf(City::cityArrayWithIndex(0)), (QStringList{"杭州市", "宁波市", "同名市"}));
    const QList<KRAreaList> areas = City::areaArrayWithProvinceIndex(0, 0);
    EXPECT_EQ(namesOf(areas), (QStringList{"上城区", "西湖区"}));
    EXPECT_EQ(areas[0].areaId, 330102);
    EXPECT_EQ(areas[1].areaId, 330106) << "an id given as text";
    EXPECT_EQ(City::proviceArray()[0].provinceId, 330000) << "an id given as text";
    EXPECT_TRUE(City::areaArrayWithProvinceIndex(1, 2).isEmpty()) << "a city without districts";
}

// A position that names no node, in a tree that is empty or at any level of a full one, gives
// an empty list; the last node of each level still gives its own.
TEST_F(CityTest, PositionsOutsideTheTreeGiveEmptyLists) {
    const QString missing = krtest::tempDir() + "/none.json";
    const QStringList zhejiang{"杭州市", "宁波市", "同名市"};
    struct Case {
        const char* name;
        QByteArray file;  // the file's bytes; empty: the fixture
        bool absent;      // no file at all
        // Positions are 64 bits wide. Cut to 32 bits, the 2^40 of the far case would become 0 and
        // name the first province instead of none.
        qint64 province;
        qint64 city;
        QStringList cities;
        QStringList areas;
    };
    // A bad province position empties both lists. A bad city position empties only the districts:
    // province 0 with city 3 still lists its three cities.
    const Case cases[] = {
        {"missing file", {}, true, 0, 0, {}, {}},
        {"damaged file", "[{\"id\": 1,", false, 0, 0, {}, {}},
        {"empty list", "[]", false, 0, 0, {}, {}},
        {"not a list", "{\"sub\": [{\"name\": \"甲\"}]}", false, 0, 0, {}, {}},
        {"last province", {}, false, 2, 0, {"北京市"}, {"东城区", "朝阳区"}},
        {"province past the end", {}, false, 3, 0, {}, {}},
        {"province far past the end", {}, false, qint64(1) << 40, 0, {}, {}},
        {"negative province", {}, false, -1, 0, {}, {}},
        {"last city", {}, false, 0, 2, zhejiang, {"东区"}},
        {"city past the end", {}, false, 0, 3, zhejiang, {}},
        {"negative city", {}, false, 0, -1, zhejiang, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the tree stored by an earlier case would answer, and the file of this case
        // would never be read.
        defaults::remove("ProviceArray");
        QString path = fixture();
        // The flag is looked at first, because a missing file also has no bytes and would
        // otherwise be taken for the fixture.
        if (c.absent) {
            path = missing;
        } else if (!c.file.isEmpty()) {
            path = krtest::tempDir() + "/city.json";
            // The file object ends with this branch, which closes it and writes its bytes out
            // before City reads the path.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        City::setResourcePath(path);
        EXPECT_EQ(namesOf(City::cityArrayWithIndex(c.province)), c.cities);
        EXPECT_EQ(namesOf(City::areaArrayWithProvinceIndex(c.province, c.city)), c.areas);
    }
}

// Entries of any level that are no dictionaries (null, a number, a text, a list, a flag) are
// no nodes: each level holds its dictionaries only, and positions count those.
TEST_F(CityTest, EntriesThatAreNoDictionariesAreNoNodes) {
    const QJsonArray others{QJsonValue::Null, 5, "x", QJsonArray{}, true};
    const QJsonObject area{{"name", "丙区"}, {"id", 3}};
    const QJsonObject city{
        {"name", "乙市"}, {"id", 2}, {"sub", QJsonArray{others[0], area, others[1]}}};
    // Stored directly, so no file is read. Of the seven top entries only those at 2 and 5 are
    // dictionaries, and they become positions 0 and 1. City and district both sit at 1 of their
    // lists and become position 0.
    defaults::setValue(
        "ProviceArray",
        QJsonArray{
            others[0], others[1],
            QJsonObject{{"name", "甲"}, {"id", 1}, {"sub", QJsonArray{others[2], city, others[3]}}},
            others[2], others[3], QJsonObject{{"name", "丁"}, {"id", 4}}, others[4]});
    EXPECT_EQ(namesOf(City::proviceArray()), (QStringList{"甲", "丁"}));
    EXPECT_EQ(namesOf(City::cityArrayWithIndex(0)), QStringList{"乙市"});
    EXPECT_EQ(namesOf(City::areaArrayWithProvinceIndex(0, 0)), QStringList{"丙区"});
    EXPECT_TRUE(City::cityArrayWithIndex(1).isEmpty());
    EXPECT_EQ(City::getAddressIdFromCityName("乙市", "丙区"), (QStringList{"1", "2", "3"}));
}

TEST_F(CityTest, LookingUpIdsByCityAndDistrictName) {
    struct Case {
        const char* city;
        const char* district;
        QStringList ids;
    };
    // The ids come as province, city, district, and a part that is not found is empty. For "东区"
    // the first province sets 339901; the second match then replaces the province and city ids but
    // has no such district, so 339901 stays beside 320000 and 329900.
    const Case cases[] = {
        {"杭州市", "西湖区", {"330000", "330100", "330106"}},
        {"杭州市", "不存在区", {"330000", "330100", ""}},
        {"不存在市", "西湖区", {"", "", ""}},
        // Found under two provinces: the later one in file order.
        {"同名市", "", {"320000", "329900", ""}},
        // The district of the earlier match stays, as only a matching district replaces it.
        {"同名市", "东区", {"320000", "329900", "339901"}},
        {"同名市", "西区", {"320000", "329900", "329901"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city + std::string(" ") + c.district);
        EXPECT_EQ(City::getAddressIdFromCityName(c.city, c.district), c.ids);
    }
}

TEST_F(CityTest, LookingUpACityNameByIds) {
    struct Case {
        QJsonValue province;
        QJsonValue city;
        const char* name;
    };
    // Both ids may be numbers or texts, in any mix. The city is looked for only inside the given
    // province, so 320100 under 330000 finds nothing.
    const Case cases[] = {
        {330000, 330200, "宁波市"},   {"330000", "330200", "宁波市"},
        {"320000", 329800, "无区市"}, {330000, 320100, ""},  // a city of another province
        {330000, 999999, ""},         {999999, 330100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(City::getCityNameWithProvinceId(c.province, c.city), c.name);
    }
}

TEST(CityFile, TheShippedTreeHasTheFormTheScreensRelyOn) {
    City::setResourcePath(QString());
    // Collects console lines while the file is read, so that the last check can require that
    // reading it reported nothing.
    console::Capture quiet;
    const QJsonArray tree = City::readResourceFile(true);
    ASSERT_GT(tree.size(), 30);
    EXPECT_EQ(tree[0]["name"].toString(), "北京");
    EXPECT_EQ(tree[0]["sub"][0]["name"].toString(), "北京市");
    for (const QJsonValue& province : tree) {
        ASSERT_FALSE(province["sub"].toArray().isEmpty())
            << province["name"].toString().toStdString();
        for (const QJsonValue& city : province["sub"].toArray()) {
            // toInteger() gives 0 for a text, so this also requires that city ids in the shipped
            // file are numbers.
            EXPECT_GT(city["id"].toInteger(), 0);
            EXPECT_FALSE(city["sub"].toArray().isEmpty()) << city["name"].toString().toStdString();
        }
    }
    EXPECT_TRUE(quiet.lines().isEmpty());
}

}  // namespace citytest
