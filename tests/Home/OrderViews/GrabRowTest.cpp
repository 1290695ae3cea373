#include "Base/Utils/KRCenterCoordinate.h"
#include "Clock/ManualClock.h"
#include "Home/OrderViews/KROrdersTableViewCell.h"
#include "Model/KROrderDetail.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <cmath>
#include <limits>

namespace grabrowtest {

class Taps : public QObject, public KROrdersCellDelegate {
public:
    void KROC_ordersCell(KROrdersTableViewCell* cell, const KROrderDetail& order) override {
        cells << cell;
        orderIds << order.orderId;
    }
    QList<KROrdersTableViewCell*> cells;
    QStringList orderIds;
};

// One row as the grab list fills it, the courier in central Shanghai on the manual clock's
// morning (2026-03-02 09:30 in the pinned zone).
class GrabRowTest : public ::testing::Test {
protected:
    void SetUp() override { KRCenterCoordinate::setCenterCoordinateWithCoor(kCourier); }
    void TearDown() override { KRCenterCoordinate::setCenterCoordinateWithCoor({0, 0}); }

    KROrdersTableViewCell* rowWith(const QJsonObject& order) {
        row.setOrderDetail(KROrderDetail::orderDetailWithDict(order));
        return &row;
    }
    QStringList shownTags() const {
        QStringList texts;
        for (ui::Label* tag : row.tagLabels()) {
            if (!tag->hidden()) {
                texts << tag->text();
            }
        }
        return texts;
    }

    // Exact in single precision too, as the orders' coordinates are kept.
    static constexpr KRCenterCoordinate::Coordinate kCourier{31.25, 121.5};
    clk::ManualClockScope clock;
    KROrdersTableViewCell row{ui::TableViewCellStyle::Default, QStringLiteral("OrderListCell")};
};

TEST_F(GrabRowTest, DeadlineNamesTodayTomorrowAndTheDayAfterElseTheDate) {
    struct Case {
        const char* time;
        const char* shown;
    };
    const Case cases[] = {
        {"1772433000000", "今天 14:30前取件"},
        {"1772380800000", "今天 00:00前取件"},
        // A millisecond before midnight is still today: whole seconds, never rounded up.
        {"1772467199999", "今天 23:59前取件"},
        {"1772467200000", "明天 00:00前取件"},
        {"1772499900000", "明天 09:05前取件"},
        {"1772639940000", "后天 23:59前取件"},
        {"1772676000000", "2026-03-05取件"},
        {"1772359200000", "2026-03-01取件"},
        {"", "1970-01-01取件"},
        {"abc", "1970-01-01取件"},
        // Half a second before local midnight of 1 January 1970 goes to whole seconds toward
        // zero, which is that midnight, not the second before it.
        {"-28800500", "1970-01-01取件"},
        // A decimal part after the milliseconds is read past, not taken for no number.
        {"1772433000000.0", "今天 14:30前取件"},
        {"1772467199999.9", "今天 23:59前取件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        QJsonObject order{{"orderId", "T"}};
        if (*c.time) {
            order["time"] = c.time;
        }
        EXPECT_EQ(rowWith(order)->timeLabel()->text(), QString::fromUtf8(c.shown));
    }
    // Without a "time" at all.
    EXPECT_EQ(rowWith({{"orderId", "T"}})->timeLabel()->text(), "1970-01-01取件");
}

TEST_F(GrabRowTest, TheDeadlineIsAsWideAsItsTextAndTheBadgeFollowsIt) {
    KROrdersTableViewCell* shown = rowWith({{"time", "1772676000000"}, {"tip", 0.01}});
    const QRectF date = shown->timeLabel()->frame();
    EXPECT_EQ(date.left(), 40);
    EXPECT_NEAR(date.center().y(), 22.5, 0.01) << "on the clock's middle";
    EXPECT_FALSE(shown->quickView()->hidden());
    EXPECT_EQ(shown->quickView()->frame().left(), date.right() + 8);
    // A longer text moves the badge with it.
    rowWith({{"time", "1772433000000"}, {"tip", 1}});
    EXPECT_GT(row.timeLabel()->frame().right(), date.right());
    EXPECT_EQ(row.quickView()->frame().left(), row.timeLabel()->frame().right() + 8);
}

TEST_F(GrabRowTest, UrgentBadgeOnlyForAPositiveTip) {
    const std::pair<double, bool> cases[] = {{0, false}, {-2, false}, {0.01, true}, {5, true}};
    for (const auto& [tip, shown] : cases) {
        SCOPED_TRACE(tip);
        EXPECT_EQ(!rowWith({{"tip", tip}})->quickView()->hidden(), shown);
    }
}

TEST_F(GrabRowTest, DistanceInMetresBelowOneKilometreAndNoneWithoutAPlace) {
    struct Case {
        double metres;
        const char* text;
    };
    const Case cases[] = {
        {999.5, "距离999.50米"},
        {1000, "距离1.00公里"},
        {1234.5, "距离1.23公里"},
        {0.004, "距离0.00米"},
        {0, ""},
        {-3, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        EXPECT_EQ(KROrdersTableViewCell::distanceText(c.metres), QString::fromUtf8(c.text));
    }

    // A hundredth of a degree due north along the meridian: 6378137 m × 0.01 × π / 180.
    EXPECT_EQ(rowWith({{"sLat", kCourier.latitude + 0.01}, {"sLon", kCourier.longitude}})
                  ->distanceLabel()
                  ->text(),
              "距离1.11公里");
    EXPECT_EQ(rowWith({{"sLat", kCourier.latitude}, {"sLon", kCourier.longitude}})
                  ->distanceLabel()
                  ->text(),
              "")
        << "the courier at the sender's door";
    EXPECT_EQ(rowWith({{"orderId", "no place"}})->distanceLabel()->text(), "")
        << "an order without a coordinate";
    // Before the phone's first fix the courier stands at (0, 0), some 13,000 km away.
    KRCenterCoordinate::setCenterCoordinateWithCoor({0, 0});
    EXPECT_EQ(rowWith({{"sLat", 31.24}, {"sLon", 121.47}})->distanceLabel()->text(), "");
}

TEST_F(GrabRowTest, StartIsTheLastPartOfTheSenderAddressAndRewardHasTwoDecimals) {
    struct Case {
        QJsonValue sAddr;
        const char* start;
    };
    const Case cases[] = {
        {"上海市/浦东新区/张江镇/科苑路88号", "科苑路88号"},
        {"科苑路88号", "科苑路88号"},
        {"上海市/", ""},
        {QJsonValue(), ""},
    };
    for (const Case& c : cases) {
        QJsonObject order{{"rAddr", "北京市朝阳区建国路93号"}, {"award", 2.5}};
        if (!c.sAddr.isNull()) {
            order["sAddr"] = c.sAddr;
        }
        rowWith(order);
        EXPECT_EQ(row.startLabel()->text(), QString::fromUtf8(c.start));
        EXPECT_EQ(row.distinationLabel()->text(), "北京市朝阳区建国路93号");
        EXPECT_EQ(row.rewardLabel()->text(), "奖励 2.50元");
    }
}

TEST_F(GrabRowTest, AtMostNineTagsAndOnlyThoseLeftOfTheGrabButton) {
    // Ten short tags: the first nine fit, the tenth has no label.
    QJsonArray ten;
    for (const char* t : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}) {
        ten.append(t);
    }
    rowWith({{"tag", ten}});
    ASSERT_EQ(row.tagLabels().size(), 9);
    EXPECT_EQ(shownTags(), (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(row.tagLabels()[i]->frame().left(), row.tagLabels()[i - 1]->frame().right() + 6);
    }
    EXPECT_EQ(row.tagLabels()[0]->frame().left(), 15);

    // A first tag too wide for the room left of the button hides, and pushes the rest past it.
    rowWith({{"tag",
              QJsonArray{"上门取件前请务必提前电话联系寄件人确认详细地址和物品", "易碎", "文件"}}});
    EXPECT_TRUE(shownTags().isEmpty());
    EXPECT_GT(row.tagLabels()[1]->frame().left(), ui::Screen::width() - 80);

    // A blank tag keeps its room, hidden.
    rowWith({{"tag", QJsonArray{"文件", "   ", "易碎"}}});
    EXPECT_EQ(shownTags(), (QStringList{"文件", "易碎"}));
    EXPECT_EQ(row.tagLabels()[2]->frame().left(), row.tagLabels()[1]->frame().right() + 6);
    EXPECT_GE(row.tagLabels()[1]->frame().width(), 14);

    // Reused for an order without tags: nothing of the last one shows.
    rowWith({{"orderId", "bare"}});
    EXPECT_TRUE(shownTags().isEmpty());
}

TEST_F(GrabRowTest, GrabButtonHandsTheRowsOrderToTheDelegate) {
    Taps taps;
    rowWith({{"orderId", "OD1"}})->setDelegate(&taps);
    row.orderButton()->sendActions(ui::ControlEvent::TouchUpInside);
    rowWith({{"orderId", "OD2"}});
    row.orderButton()->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps.orderIds, (QStringList{"OD1", "OD2"}));
    EXPECT_EQ(taps.cells, (QList<KROrdersTableViewCell*>{&row, &row}));
}

}  // namespace grabrowtest
