/*
 * Checks how models are filled from reply dictionaries and how the courier's own record is
 * archived. A model can be built by its own dictionary function or through KRModelMapper, and
 * several tests send one input both ways and expect equal fields. Numbers and texts are converted
 * to the kind of the field, and unusable values leave it empty or zero. KRSelfInfomation is one
 * shared record that logout clears in part. Its archive goes from encodeWithCoder to bytes and
 * back through unarchivedCoder and initWithCoder, where kinds are not converted.
 */
#include "Model/KRAreaList.h"
#include "Model/KRCityList.h"
#include "Model/KRCoder.h"
#include "Model/KRCourierInfomation.h"
#include "Model/KROrderDetail.h"
#include "Model/KROrderStatic.h"
#include "Model/KRProvinceList.h"
#include "Model/KRSelfInfomation.h"
#include "Model/KRWalletDetail.h"
#include "MyCenter/Wallet/KRAccountDetail.h"
#include "MyCenter/Wallet/KRMyWallet.h"
#include "Order/MyOrders/KRFinishedList.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>

namespace {

TEST(KROrderDetail, BothWaysOfFillingReadEveryFieldAlike) {
    // Each case brings its own check, which looks only at the fields its dictionary is about. The
    // same check runs on both objects, so a difference between the two ways of filling shows as a
    // failure of one.
    const struct Case {
        const char* name;
        QJsonObject dict;
        std::function<void(const KROrderDetail&)> check;
    } cases[] = {
        {"tip as text", {{"tip", "2.5"}}, [](const KROrderDetail& o) { EXPECT_EQ(o.tip, 2.5f); }},
        {"tip as number", {{"tip", 2.5}}, [](const KROrderDetail& o) { EXPECT_EQ(o.tip, 2.5f); }},
        {"weight keeps its fraction",
         {{"weight", 2.7}},
         [](const KROrderDetail& o) { EXPECT_EQ(o.weight, 2.7f); }},
        {"duration text",
         {{"gUTime", "150"}},
         [](const KROrderDetail& o) { EXPECT_EQ(o.gUTime, "150"); }},
        {"duration number becomes text",
         {{"gUTime", 150}},
         [](const KROrderDetail& o) { EXPECT_EQ(o.gUTime, "150"); }},
        {"integers from texts",
         {{"ePay", "1"}, {"status", "3"}, {"cAward", 1.0}, {"now", 12}},
         [](const KROrderDetail& o) {
             // Whole numbers are accepted as text and as a JSON number alike, so "3" and 12 both
             // end up as plain integers.
             EXPECT_EQ(o.ePay, 1);
             EXPECT_EQ(o.status, 3);
             EXPECT_EQ(o.cAward, 1);
             EXPECT_EQ(o.now, 12);
         }},
        {"tags",
         {{"tag", QJsonArray{"易碎", "加急"}}},
         [](const KROrderDetail& o) {
             EXPECT_EQ(o.tag, QStringList({"易碎", "加急"}));
         }},
        {"unknown key, nulls and junk are ignored",
         {{"orderId", "A1"},
          {"notAField", 1},
          {"tip", QJsonValue::Null},
          {"status", QJsonValue::Null},
          {"award", "n/a"},
          {"tag", "not a list"},
          {"sAddr", QJsonObject{}}},
         [](const KROrderDetail& o) {
             // Only orderId has a usable value here. Null and "n/a" leave the numbers at 0, a text
             // is not wrapped into a one-entry tag list, and a dictionary does not turn into an
             // address text.
             EXPECT_EQ(o.orderId, "A1");
             EXPECT_EQ(o.tip, 0);
             EXPECT_EQ(o.status, 0);
             EXPECT_EQ(o.award, 0);
             EXPECT_TRUE(o.tag.isEmpty());
             EXPECT_TRUE(o.sAddr.isNull());
         }},
        {"empty dictionary",
         {},
         [](const KROrderDetail& o) {
             // isNull() tells a text that was never given from one given as empty; isEmpty() would
             // accept both.
             EXPECT_TRUE(o.orderId.isNull());
             EXPECT_TRUE(o.closeTime.isNull());
             EXPECT_TRUE(o.tag.isEmpty());
             EXPECT_EQ(o.tip, 0);
             EXPECT_EQ(o.pay, 0);
             EXPECT_EQ(o.now, 0);
         }},
        {"push order",
         {{"orderId", 88},
          {"sAddr", "上海/浦东/张江"},
          {"sLat", "31.2"},
          {"sLon", 121.6},
          {"time", "1772415000000"},
          {"closeReason", "超时"}},
         [](const KROrderDetail& o) {
             // The reply sends this id as the number 88. It is kept as text, which lets ids such
             // as "A1" share the field.
             EXPECT_EQ(o.orderId, "88");
             EXPECT_EQ(o.sAddr, "上海/浦东/张江");
             // The coordinates have float precision, so they are compared with float literals.
             // 31.2 as a double is a different value from 31.2f and would not match.
             EXPECT_EQ(o.sLat, 31.2f);
             EXPECT_EQ(o.sLon, 121.6f);
             // This value stays a text, digit for digit; as a number it would not fit 32 bits.
             EXPECT_EQ(o.time, "1772415000000");
             EXPECT_EQ(o.closeReason, "超时");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One case, two ways in: the order's own function first, then the generic mapper.
        c.check(KROrderDetail::orderDetailWithDict(c.dict));
        c.check(KRModelMapper::modelWithDict<KROrderDetail>(c.dict));
    }
}

TEST(KROrderDetail, SameOrderIdIsTheSameOrder) {
    // The two records share the id but differ in tip and mark, so equality must rest on the id
    // alone.
    const KROrderDetail a(QJsonObject{{"orderId", "A1"}, {"tip", 1}});
    const KROrderDetail b(QJsonObject{{"orderId", "A1"}, {"tip", 2}, {"mark", "x"}});
    const KROrderDetail c(QJsonObject{{"orderId", "A2"}});
    EXPECT_TRUE(a.isEqualTo(b));
    EXPECT_FALSE(a.isEqualTo(c));
}

// An order without an id is no order in particular: it equals none, another without an id
// included.
TEST(KROrderDetail, ARecordWithoutAnIdIsTheSameAsNoOther) {
    // Missing, null, empty and blank ids all count as no id. Comparing the texts alone would not
    // do: " " equals " ", and QString also treats a null text and an empty one as equal, so these
    // pairs would pass for the same order.
    const struct {
        const char* name;
        QJsonObject a;
        QJsonObject b;
    } cases[] = {
        {"both without", {{"tip", 1}}, {{"tip", 2}}},
        {"both null", {{"orderId", QJsonValue::Null}}, {{"orderId", QJsonValue::Null}}},
        {"both empty", {{"orderId", ""}}, {{"orderId", ""}}},
        {"both blank", {{"orderId", " "}}, {{"orderId", " "}}},
        {"empty and without", {{"orderId", ""}}, {}},
        {"with and without", {{"orderId", "A1"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KROrderDetail a(c.a);
        const KROrderDetail b(c.b);
        // Asked in both directions, so that a test for a missing id on only one of the two records
        // is caught by the mixed pairs.
        EXPECT_FALSE(a.isEqualTo(b));
        EXPECT_FALSE(b.isEqualTo(a));
    }
}

TEST(ReplyModels, FieldsTakeTheirKinds) {
    // The kind of the field decides, not the kind sent: the text "1001" becomes a number, while
    // the number 138 becomes the text "138".
    const KRCourierInfomation courier = KRCourierInfomation::courierInfoWithDict(
        {{"userId", "1001"}, {"star", "4.5"}, {"beginLon", 121.5}, {"sex", 1}, {"phone", 138}});
    EXPECT_EQ(courier.userId, 1001);
    EXPECT_EQ(courier.star, 4.5f);
    EXPECT_EQ(courier.beginLon, 121.5f);
    EXPECT_EQ(courier.sex, 1);
    EXPECT_EQ(courier.phone, "138");

    // Money is held as a double. A float would be off from 12.34 by far more than this comparison
    // allows.
    EXPECT_DOUBLE_EQ(KRWalletDetail::walletDetailWithDict({{"dealMoney", "12.34"}}).dealMoney,
                     12.34);

    // These are the names used in the reply, and they differ from the field names. The mapper
    // translates them, for example vaildNum to vaildOrderNumber and wait to waitOrderNumber. The
    // model's own function looks for the field names, finds none of them here and leaves 0.
    const QJsonObject figures{{"vaildNum", 5}, {"onTime", 3.5}, {"amount", "99.9"}, {"wait", 2}};
    const KROrderStatic mapped = KRModelMapper::modelWithDict<KROrderStatic>(figures);
    EXPECT_EQ(mapped.vaildOrderNumber, 5);
    EXPECT_DOUBLE_EQ(mapped.onlineTime, 3.5);
    EXPECT_DOUBLE_EQ(mapped.amountMoney, 99.9);
    EXPECT_EQ(mapped.waitOrderNumber, 2);
    EXPECT_EQ(KROrderStatic::orderStaticWithDict(figures).vaildOrderNumber, 0);  // field names only

    // The key "id" fills provinceId. The children stay raw JSON in sub, and a city node is built
    // from an entry only when one is wanted, as the last check does.
    const KRProvinceList province(
        QJsonObject{{"id", 31}, {"name", "上海"}, {"sub", QJsonArray{QJsonObject{{"id", 3101}}}}});
    EXPECT_EQ(province.provinceId, 31);
    EXPECT_EQ(province.name, "上海");
    EXPECT_EQ(KRCityList(province.sub.at(0).toObject()).cityId, 3101);
}

// A region node built by key and one built through the mapper hold the same fields, whatever
// form the id takes and whatever else the entry carries.
TEST(RegionNodes, ByKeyAndThroughTheMapperGiveTheSameNode) {
    const QJsonArray districts{QJsonObject{{"id", 310115}, {"name", "浦东新区"}}};
    // The third case carries keys spelled like the fields themselves. The id must still come from
    // "id", so all three node types give 7 and not 99, 98 or 97.
    const struct Case {
        const char* name;
        QJsonObject entry;
        qint64 id;
        QString nodeName;
        // Expected children of the province and the city; the district is the lowest level and is
        // not compared with it.
        QJsonArray sub;
    } cases[] = {
        {"id as number", {{"id", 31}, {"name", "上海"}, {"sub", districts}}, 31, "上海", districts},
        {"id as text", {{"id", "31"}, {"name", "上海"}, {"sub", districts}}, 31, "上海", districts},
        {"unknown keys skipped",
         {{"id", 7},
          {"name", "某地"},
          {"code", "x"},
          {"provinceId", 99},
          {"cityId", 98},
          {"areaId", 97}},
         7,
         "某地",
         {}},
        {"nothing given", {}, 0, QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KRProvinceList province = KRProvinceList::provinceListWithDict(c.entry);
        const KRProvinceList mappedProvince = KRModelMapper::modelWithDict<KRProvinceList>(c.entry);
        // The node built by key is held against the table, then the mapped node against that one,
        // so a failure tells which of the two ways went wrong.
        EXPECT_EQ(province.provinceId, c.id);
        EXPECT_EQ(province.name, c.nodeName);
        EXPECT_EQ(province.sub, c.sub);
        EXPECT_EQ(mappedProvince.provinceId, province.provinceId);
        EXPECT_EQ(mappedProvince.name, province.name);
        EXPECT_EQ(mappedProvince.sub, province.sub);

        // The same entry serves all three levels, since they share the keys "id" and "name".
        const KRCityList city = KRCityList::cityListWithDict(c.entry);
        const KRCityList mappedCity = KRModelMapper::modelWithDict<KRCityList>(c.entry);
        EXPECT_EQ(city.cityId, c.id);
        EXPECT_EQ(city.name, c.nodeName);
        EXPECT_EQ(city.sub, c.sub);
        EXPECT_EQ(mappedCity.cityId, city.cityId);
        EXPECT_EQ(mappedCity.name, city.name);
        EXPECT_EQ(mappedCity.sub, city.sub);

        const KRAreaList area = KRAreaList::areaListWithDict(c.entry);
        const KRAreaList mappedArea = KRModelMapper::modelWithDict<KRAreaList>(c.entry);
        EXPECT_EQ(area.areaId, c.id);
        EXPECT_EQ(area.name, c.nodeName);
        EXPECT_EQ(mappedArea.areaId, area.areaId);
        EXPECT_EQ(mappedArea.name, area.name);
    }
}

// Integer fields of replies that hold "NaN", an infinity or a number past 64 bits (as texts
// the number reader takes, or as numbers) get values of their range: NaN 0, the rest the
// nearer end.
TEST(ReplyModels, IntegerFieldsOfHostileNumbersStayInTheirRange) {
    constexpr qint64 kTop = 9223372036854775807;
    // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit integer,
    // so the lowest value cannot be written as one negated literal.
    constexpr qint64 kBottom = -9223372036854775807 - 1;
    // Converting a double to an integer type that cannot hold it is undefined in C++, so the range
    // has to be settled before the cast. For example, -1e19 lies below the lowest 64-bit value of
    // about -9.22e18 and becomes that value, and "inf" becomes the highest one.
    const QJsonObject order{{"ePay", "NaN"},   {"cAward", "nan"}, {"pay", "inf"},
                            {"status", -1e19}, {"add", "-Inf"},   {"now", "NaN"}};
    // The list holds copies of both orders that live until the loop ends, so the reference stays
    // valid.
    for (const KROrderDetail& o : {KROrderDetail::orderDetailWithDict(order),
                                   KRModelMapper::modelWithDict<KROrderDetail>(order)}) {
        EXPECT_EQ(o.ePay, 0);
        EXPECT_EQ(o.cAward, 0);
        EXPECT_EQ(o.pay, kTop);
        EXPECT_EQ(o.status, kBottom);
        EXPECT_EQ(o.add, kBottom);
        EXPECT_EQ(o.now, 0);
    }
    EXPECT_EQ(KRFinishedList::finishedListWithDict({{"type", "NaN"}}).type, 0);
    // This field has 32 bits, and the limit is that of the field. The top 64-bit value cut down to
    // 32 bits would give -1 instead.
    EXPECT_EQ(KRFinishedList::finishedListWithDict({{"type", "inf"}}).type, 2147483647);
    EXPECT_EQ(KRMyWallet::modelWithDict({{"binding", "NaN"}}).binding, 0);
    // The key is "come" while the field is isIncome, so the conversion has to hold for renamed
    // keys too.
    EXPECT_EQ(KRAccountDetail::modelWithDict({{"come", "NaN"}}).isIncome, 0);
}

TEST(KRSelfInfomation, SharedRecordIsPartlyClearedAtLogout) {
    // A reference to the one record of the process, so what is set here stays set for whatever
    // runs later. The next check compares addresses to show that no second record is made.
    KRSelfInfomation& self = KRSelfInfomation::shareSelfInfomation();
    EXPECT_EQ(&self, &KRSelfInfomation::shareSelfInfomation());
    // Holds as long as nothing earlier in the process has set the name. The test leaves it null
    // again through the clearing below.
    EXPECT_TRUE(self.userName.isNull());  // empty at launch

    self.userName = "张三";
    self.cardId = "310115";
    self.headIcon = "http://img/a.jpg";
    self.cardIdImage = "front.jpg";
    self.reCardImg = "back.jpg";
    self.underCompany = "顺达快递";
    self.underSite = "张江站";
    self.courierWorkId = "W01";
    self.procvince = KRProvinceList(QJsonObject{{"id", 31}, {"name", "上海"}});

    // Cleared through a fresh call and then looked at through the first reference, which works
    // only if both name the same object.
    KRSelfInfomation::shareSelfInfomation().clearSelfInformation();
    // Name, card number and the three pictures go back to null, not merely to empty. Company,
    // site, work id and region survive the logout, as checked after the loop.
    for (const QString* cleared :
         {&self.userName, &self.cardId, &self.headIcon, &self.cardIdImage, &self.reCardImg}) {
        EXPECT_TRUE(cleared->isNull());
    }
    EXPECT_EQ(self.underCompany, "顺达快递");
    EXPECT_EQ(self.underSite, "张江站");
    EXPECT_EQ(self.courierWorkId, "W01");
    ASSERT_TRUE(self.procvince.has_value());
    EXPECT_EQ(self.procvince->provinceId, 31);
}

}  // namespace

namespace {

// A record with every variable set, the region nodes too.
KRSelfInfomation everyVariableSet() {
    KRSelfInfomation record;
    // The texts and the pointers below run in step, 19 of each: the text at i goes into the field
    // at i. The fifth is empty on purpose of the archive check, since it lands in reCardImg, where
    // an empty text must come back as empty and not as null.
    const QStringList texts = {"张三",
                               "1001",
                               "31011519900101",
                               "http://img/front.jpg",
                               "",
                               "浦东新区 张江",
                               "顺达快递",
                               "7",
                               "张江站",
                               "41",
                               "SD1001",
                               "SD88000001",
                               "1990-01-01",
                               "男",
                               "4",
                               "照片不清晰",
                               "http://img/a.jpg",
                               "4.8",
                               "120"};
    QString* fields[] = {&record.userName,           &record.selfId,         &record.cardId,
                         &record.cardIdImage,        &record.reCardImg,      &record.underAddress,
                         &record.underCompany,       &record.underCompanyId, &record.underSite,
                         &record.underSiteId,        &record.courierWorkId,  &record.expressNum,
                         &record.courierBirth,       &record.courierSex,     &record.idetify,
                         &record.unIdentifiedReason, &record.headIcon,       &record.evaluateGrade,
                         &record.finishedCount};
    // The loop is bounded by the texts, so a new text needs its pointer at the same place in the
    // array. Without it the loop would run past the end.
    for (int i = 0; i < texts.size(); ++i) {
        *fields[i] = texts[i];
    }
    // The coordinates are chosen to show lost precision or range. As a float, 1e-300 would become
    // 0 and 121.473701 would change its last digits.
    record.beginLongitude = 121.473701;
    record.beginLatitude = -0.5;
    record.endLongitude = 1e-300;
    record.endLatitude = 31.2;
    record.countLock = (qint64(1) << 53) + 1;  // no double holds it
    record.procvince = KRProvinceList(
        QJsonObject{{"id", 31}, {"name", "上海"}, {"sub", QJsonArray{QJsonObject{{"id", 3101}}}}});
    record.city = KRCityList(QJsonObject{{"id", 3101}, {"name", "上海市"}});
    record.area = KRAreaList(QJsonObject{{"id", 310115}, {"name", "浦东新区"}});
    return record;
}

}  // namespace

TEST(KRSelfInfomation, ArchiveKeepsEveryVariableUnderItsOwnName) {
    const KRSelfInfomation original = everyVariableSet();
    KRCoder coder;
    original.encodeWithCoder(coder);
    // These names are the keys of the archive. Since a key that is not found reads as an empty
    // variable, renaming one would lose that value from archives already written.
    const QStringList keys = {"_userName",
                              "_selfId",
                              "_cardId",
                              "_cardIdImage",
                              "_reCardImg",
                              "_underAddress",
                              "_underCompany",
                              "_underCompanyId",
                              "_underSite",
                              "_underSiteId",
                              "_beginLongitude",
                              "_beginLatitude",
                              "_endLongitude",
                              "_endLatitude",
                              "_courierWorkId",
                              "_expressNum",
                              "_courierBirth",
                              "_courierSex",
                              "_idetify",
                              "_unIdentifiedReason",
                              "_headIcon",
                              "_evaluateGrade",
                              "_finishedCount",
                              "_countLock",
                              "_procvince",
                              "_city",
                              "_area"};
    QStringList archived = coder.values().keys();
    QStringList expected = keys;
    // Only the set of names matters, so both lists are sorted. The comparison fails on a name too
    // many as well as on one missing.
    archived.sort();
    expected.sort();
    EXPECT_EQ(archived, expected);
    // The value is 9007199254740993. Passed through a double it would come back as
    // 9007199254740992, so it has to stay an integer all the way.
    EXPECT_EQ(coder.decodeValueForKey("_countLock").toLongLong(), (qint64(1) << 53) + 1);

    // Kept as bytes and read back: the same record.
    const std::optional<KRCoder> read = KRCoder::unarchivedCoder(coder.archivedData());
    ASSERT_TRUE(read.has_value());
    const KRSelfInfomation copy = KRSelfInfomation::initWithCoder(*read);
    EXPECT_EQ(copy.userName, "张三");
    EXPECT_TRUE(copy.reCardImg.isEmpty() && !copy.reCardImg.isNull());
    EXPECT_EQ(copy.underAddress, "浦东新区 张江");
    EXPECT_EQ(copy.finishedCount, "120");
    // Compared exactly and not within a tolerance: the bytes must carry the full double.
    EXPECT_EQ(copy.beginLongitude, 121.473701);
    EXPECT_EQ(copy.beginLatitude, -0.5);
    EXPECT_EQ(copy.endLongitude, 1e-300);
    EXPECT_EQ(copy.countLock, (qint64(1) << 53) + 1);
    // The three nodes are optional, so they are checked together before the lines below reach into
    // them.
    ASSERT_TRUE(copy.procvince && copy.city && copy.area);
    EXPECT_EQ(copy.procvince->provinceId, 31);
    EXPECT_EQ(copy.procvince->sub, original.procvince->sub);
    EXPECT_EQ(copy.city->name, "上海市");
    EXPECT_EQ(copy.area->areaId, 310115);
    // Encoding the copy again and comparing all values covers the fields not checked by name
    // above, such as courierBirth and expressNum.
    KRCoder again;
    copy.encodeWithCoder(again);
    EXPECT_EQ(again.values(), coder.values());
}

TEST(KRSelfInfomation, ArchiveThatHoldsLessGivesEmptyVariables) {
    KRCoder full;
    everyVariableSet().encodeWithCoder(full);
    const QByteArray bytes = full.archivedData();
    // Bytes cut short, or no archive at all, are no archive.
    EXPECT_FALSE(KRCoder::unarchivedCoder(bytes.left(bytes.size() - 3)).has_value());
    // Valid JSON with a correct key is still not the archive's byte format.
    EXPECT_FALSE(KRCoder::unarchivedCoder(QByteArray("{\"_userName\": \"x\"}")).has_value());
    EXPECT_FALSE(KRCoder::unarchivedCoder(QByteArray()).has_value());

    // Values of another kind, and variables left out, read as empty.
    KRCoder partial(QVariantMap{{"_userName", 5},
                                {"_cardId", "310115"},
                                {"_countLock", "7"},
                                {"_beginLongitude", 121.5},
                                {"_endLatitude", "31.2"},
                                {"_procvince", "上海"},
                                {"_city", QVariantMap{{"_name", "上海市"}, {"_cityId", 3101}}}});
    // Reading an archive is stricter than reading a reply: the texts "7" and "31.2" are not turned
    // into numbers, nor the number 5 into a text. Each wrong kind empties only its own variable,
    // so _cardId and _beginLongitude beside them are still read.
    const KRSelfInfomation record = KRSelfInfomation::initWithCoder(partial);
    EXPECT_TRUE(record.userName.isNull());
    EXPECT_EQ(record.cardId, "310115");
    EXPECT_EQ(record.countLock, 0);
    EXPECT_EQ(record.beginLongitude, 121.5);
    EXPECT_EQ(record.endLatitude, 0);
    EXPECT_TRUE(record.underCompany.isNull());
    // A text in the place of a node gives no node at all, not one with empty fields.
    EXPECT_FALSE(record.procvince.has_value());
    // A node is archived as a nested map with its own names. This one has no entry for its
    // children and is still read.
    ASSERT_TRUE(record.city.has_value());
    EXPECT_EQ(record.city->cityId, 3101);
    EXPECT_FALSE(record.area.has_value());
}
