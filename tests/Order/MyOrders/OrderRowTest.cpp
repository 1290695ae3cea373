/*
 * Checks what the order-list cell shows once it has been filled from a JSON order. Tests call
 * unfinished() or finished(), which build the matching order model and load it into the fixture's
 * one cell, then read labels, colours and frames back from that cell. The fixture is new for each
 * test, but the cases inside a test refill the same cell, so what an earlier case left behind
 * would show up in a later one.
 */
#include "Order/KRunfinishedList.h"
#include "Order/MyOrders/KRFinishedList.h"
#include "Order/MyOrders/KRFinishedListCell.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace orderrowtest {

const QColor kGreen(32, 198, 122);
const QColor kOrange(255, 91, 17);
const QColor kGrey(153, 153, 153);

// One row of the my-orders list, filled as the list fills it (times in the pinned zone,
// UTC+8).
class OrderRowTest : public ::testing::Test {
protected:
    // The pointer returned is the fixture's own row, so the next unfinished() or finished() call
    // changes what it shows.
    KRFinishedListCell* unfinished(const QJsonObject& item) {
        row.loadOrderListCellWithOrder(KRunfinishedList::unfinishedListWithDict(item));
        return &row;
    }
    KRFinishedListCell* finished(const QJsonObject& item) {
        row.loadOrderListCellWithOrder(KRFinishedList::finishedListWithDict(item));
        return &row;
    }
    // Tags in a hidden message view count as not shown, even when the labels themselves are not
    // marked hidden.
    QStringList shownTags() const {
        QStringList texts;
        if (row.messageView()->hidden()) {
            return texts;
        }
        for (ui::Label* tag : row.tagLabels()) {
            if (!tag->hidden()) {
                texts << tag->text();
            }
        }
        return texts;
    }
    // The stretches of the waybill line drawn in orange.
    QStringList orangeParts() const {
        QStringList parts;
        const ui::AttributedText line = row.orderIDLabel()->attributedText();
        // A range's location and length index into the line's own text. In "运单号：YD1 [无效订单]" the
        // marker begins at location 8 (four characters of heading, three of number, one space) and
        // is 6 long.
        for (const ui::TextRange& range : line.ranges) {
            if (range.color == kOrange) {
                parts << line.text.mid(range.location, range.length);
            }
        }
        return parts;
    }

    KRFinishedListCell row{ui::TableViewCellStyle::Default, QStringLiteral("KRFinishedCell")};
};

TEST_F(OrderRowTest, UnfinishedRowsByTypeAndTip) {
    struct Case {
        const char* name;
        QJsonObject item;
        const char* state;
        QColor color;
        bool badge;
        QStringList tags;
        const char* waybill;  // null: no waybill line
    };
    const QJsonArray tags{"文件", "易碎"};
    // The first case carries an order number and still expects no waybill line: for type 0 the
    // tags take its place. The type 3 case sends its tip as text, which has to count as a number.
    const Case cases[] = {
        {"awaiting pick-up, no tip",
         {{"type", 0}, {"tip", 0}, {"tag", tags}, {"orderNum", "SF1"}},
         "待揽件",
         kGreen,
         false,
         {"文件", "易碎"},
         nullptr},
        {"awaiting pick-up, a tip of 0.5",
         {{"type", 0}, {"tip", 0.5}, {"tag", tags}},
         "待揽件",
         kGreen,
         true,
         {"文件", "易碎"},
         nullptr},
        {"awaiting payment, type 3",
         {{"type", 3}, {"tip", "0.5"}, {"tag", tags}, {"orderNum", "SF1234567890"}},
         "待付款",
         kOrange,
         true,
         {},
         "运单号：SF1234567890"},
        {"nulls count as missing",
         {{"type", QJsonValue::Null}, {"tip", QJsonValue::Null}, {"tag", QJsonValue::Null}},
         "待揽件",
         kGreen,
         false,
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unfinished(c.item);
        EXPECT_EQ(row.distanceLabel()->text(), c.state);
        EXPECT_EQ(row.distanceLabel()->textColor(), c.color);
        EXPECT_EQ(!row.quickView()->hidden(), c.badge);
        EXPECT_EQ(shownTags(), c.tags);
        // Tags and waybill line exclude each other, so one expectation decides both views. In the
        // null case the message view is shown but holds no visible tag.
        EXPECT_EQ(row.messageView()->hidden(), c.waybill != nullptr);
        EXPECT_EQ(row.orderIDLabel()->hidden(), c.waybill == nullptr);
        if (c.waybill) {
            EXPECT_EQ(row.orderIDLabel()->text(), c.waybill);
        }
    }
    // The badge sits 8 right of the time, on the clock's line.
    unfinished({{"type", 0}, {"tip", 5}, {"time", "1772433000000"}});
    // The time is text holding milliseconds since 1970: 1772433000000 is 06:30 UTC on 2 March
    // 2026, hence 14:30 in the pinned zone.
    EXPECT_EQ(row.timeLabel()->text(), "2026-03-02 14:30");
    EXPECT_EQ(row.quickView()->frame().left(), row.timeLabel()->frame().right() + 8);
    EXPECT_EQ(row.quickView()->frame().center().y(), 22.5);
}

TEST_F(OrderRowTest, FinishedRowsByType) {
    struct Case {
        int type;
        const char* state;
        const char* waybill;
        QStringList orange;
    };
    const Case cases[] = {
        {0, "已完成", "运单号：YD1 [无效订单]", {"[无效订单]"}},
        {1, "已完成", "运单号：YD1 [审核中]", {}},
        {2, "已完成", "运单号：YD1 [有效订单]", {}},
        {7, "已关闭", "运单号：YD1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        finished({{"type", c.type}, {"orderNum", "YD1"}, {"time", "1772359200000"}});
        EXPECT_EQ(row.distanceLabel()->text(), c.state);
        EXPECT_EQ(row.distanceLabel()->textColor(), kGrey);
        EXPECT_EQ(row.orderIDLabel()->text(), c.waybill);
        // The label's own colour stays grey for type 0 as well; the orange comes from a range laid
        // over the marker, which orangeParts() reads separately.
        EXPECT_EQ(row.orderIDLabel()->textColor(), kGrey);
        EXPECT_EQ(orangeParts(), c.orange);
        EXPECT_EQ(row.timeLabel()->text(), "取件时间：2026-03-01 18:00");
        EXPECT_TRUE(row.quickView()->hidden());
    }
}

// The tag text by type stands apart from the row: the row marks type 0 "[无效订单]", the tag
// text of type 0 is empty.
TEST(FinishedOrderTag, TextByType) {
    // The argument must stay 64 bits wide throughout: 4294967297 is 2^32 + 1, and cut to 32 bits
    // it would become 1 and give "[审核中]".
    const std::pair<qint64, const char*> cases[] = {
        {1, "[审核中]"},    {0, ""},           {2, "[有效订单]"},
        {-1, "[有效订单]"}, {7, "[有效订单]"}, {4294967297, "[有效订单]"},  // past 32 bits, not 1
    };
    for (const auto& [type, text] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(KRFinishedListCell::typeWithInt(type), QString::fromUtf8(text));
        // QString compares a null string equal to an empty one, so the comparison above can't tell
        // them apart and this check is needed.
        EXPECT_FALSE(KRFinishedListCell::typeWithInt(type).isNull());
    }
}

// Times and kinds a faulty service might send: a time that is no date shows none, one that
// is no number counts as 0, and a kind of "NaN" reads as 0.
TEST_F(OrderRowTest, GarbledTimesAndKindsShowValuesOfTheRange) {
    struct Case {
        const char* name;
        QJsonObject item;
        const char* time;
        const char* state;
    };
    // 1e25 lies far outside what a 64-bit millisecond count can hold (about 9.2e18), so only the
    // heading remains. "NaN" and "inf" become 0, the epoch, which reads 08:00 at UTC+8. The .9 of
    // a millisecond changes nothing in a time shown to the minute.
    const Case cases[] = {
        {"a time past any date", {{"type", 2}, {"time", "1e25"}}, "取件时间：", "已完成"},
        {"a time far before any date", {{"type", 2}, {"time", "-1e25"}}, "取件时间：", "已完成"},
        {"a time of NaN", {{"type", 2}, {"time", "NaN"}}, "取件时间：1970-01-01 08:00", "已完成"},
        {"a time of inf", {{"type", 2}, {"time", "inf"}}, "取件时间：1970-01-01 08:00", "已完成"},
        {"a time with a fraction",
         {{"type", 2}, {"time", "1772359200000.9"}},
         "取件时间：2026-03-01 18:00",
         "已完成"},
        {"a kind of NaN",
         {{"type", "NaN"}, {"time", "1772359200000"}},
         "取件时间：2026-03-01 18:00",
         "已完成"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finished(c.item);
        EXPECT_EQ(row.timeLabel()->text(), c.time);
        EXPECT_EQ(row.distanceLabel()->text(), c.state);
    }
    // "已完成" is shared by types 0, 1 and 2, so the state above doesn't prove that the kind was read
    // as 0. The orange marker does, as it goes with type 0 alone among them.
    finished({{"type", "NaN"}, {"orderNum", "YD1"}});
    EXPECT_EQ(orangeParts(), QStringList{"[无效订单]"}) << "kind 0";
}

TEST_F(OrderRowTest, SenderIsTheLastPartOfItsPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"上海市/浦东新区/科苑路88号", "科苑路88号"},
        {"科苑路88号", "科苑路88号"},
        {"上海市/浦东新区/", ""},
        {"", ""},
    };
    for (const auto& [send, shown] : cases) {
        SCOPED_TRACE(send);
        finished({{"send", send}, {"receive", "北京市朝阳区建国路93号"}});
        EXPECT_EQ(row.startLabel()->text(), shown);
        EXPECT_EQ(row.distinationLabel()->text(), "北京市朝阳区建国路93号");
        // The same path goes through the unfinished model too, since both kinds of order must
        // shorten the sender alike.
        unfinished({{"send", send}});
        EXPECT_EQ(row.startLabel()->text(), shown);
    }
}

TEST_F(OrderRowTest, AtMostNineTagsAndNonePastTheRightEdge) {
    QJsonArray letters;
    for (char c = 'a'; c < 'a' + 12; ++c) {
        letters.append(QString(QChar(c)));
    }
    unfinished({{"type", 0}, {"tag", letters}});
    EXPECT_EQ(row.tagLabels().size(), 9);
    EXPECT_EQ(shownTags(), (QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));

    QJsonArray wide;
    for (int i = 0; i < 12; ++i) {
        wide.append(QStringLiteral("易碎物品%1").arg(i));
    }
    unfinished({{"type", 0}, {"tag", wide}});
    const QStringList shown = shownTags();
    ASSERT_GE(shown.size(), 1);
    // Fewer than nine proves that the width limit, not the count limit, stopped the row. It also
    // keeps the index shown.size() used below inside the nine labels.
    ASSERT_LT(shown.size(), 9) << "wide tags run out of room first";
    const qreal w = ui::Screen::width();
    // Comparing by index shows that the visible tags are the first ones in the order sent, with no
    // gap between them.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        ui::Label* tag = row.tagLabels()[i];
        if (i < shown.size()) {
            EXPECT_EQ(tag->text(), wide[i].toString());
            EXPECT_LE(tag->frame().right(), w);
        } else {
            EXPECT_TRUE(tag->hidden());
        }
    }
    // A hidden tag still has its frame laid out, so its right edge tells whether it was hidden for
    // want of room and not one tag too early.
    EXPECT_GT(row.tagLabels()[shown.size()]->frame().right(), w)
        << "the first hidden one would pass the edge";
}

TEST_F(OrderRowTest, AReusedRowShowsOnlyWhatItsNewOrderHas) {
    unfinished({{"type", 0}, {"tip", 1}, {"tag", QJsonArray{"文件"}}});
    ASSERT_FALSE(row.messageView()->hidden());
    finished({{"type", 7}, {"orderNum", "YD2"}});
    EXPECT_TRUE(row.messageView()->hidden());
    EXPECT_FALSE(row.orderIDLabel()->hidden());
    EXPECT_EQ(row.orderIDLabel()->text(), "运单号：YD2");
    EXPECT_TRUE(row.quickView()->hidden());
    EXPECT_TRUE(orangeParts().isEmpty());

    // Type 0 leaves an orange range on the waybill line. The next order has a line too but no
    // marker, so a range that was kept would colour part of its text.
    finished({{"type", 0}, {"orderNum", "YD3"}});
    unfinished({{"type", 1}, {"orderNum", "SF4"}});
    EXPECT_EQ(row.orderIDLabel()->text(), "运单号：SF4");
    EXPECT_TRUE(orangeParts().isEmpty()) << "the marker's colour went with its text";
}

}  // namespace orderrowtest
