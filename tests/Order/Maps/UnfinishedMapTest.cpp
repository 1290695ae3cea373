/*
 * Checks the map of orders awaiting pick-up: the cards in its strip, the pins, the time bubble
 * over the selected pin, and how they follow one another. The two MapCard tests fill a card
 * directly and set it beside the list row. The others push the map screen with a list of orders,
 * then scroll, drag or tap, and run the manual clock until the animation in question is over or
 * still under way. Positions come from the shared location source, so a fix fed before the push is
 * the one the map centres on.
 */
#include "MapScreenTest.h"

#include "Application/Application.h"
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "Location/Source.h"
#include "Map/MapView.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Order/KROrderChanges.h"
#include "Order/Maps/KRAnnotationView.h"
#include "Order/Maps/KRMapPointAnnotation.h"
#include "Order/Maps/KRUnfinishMapView.h"
#include "Order/Maps/KRUnfinishedMapController.h"
#include "Order/MyOrders/KRFinishedListCell.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/Carousel.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/ImageLayer.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QFontMetricsF>
#include <cmath>
#include <memory>
#include <numbers>

namespace unfinishedmaptest {

// The screen's width in points. A card is 16 narrower, 359, yet the label, line and arrow
// positions inside it are worked out from this width.
constexpr qreal kW = 375;

// Milliseconds text of a local time on the test clock's day.
QString localTime(int hour, int minute) {
    // Built from local time, so a label that formats it in the same zone shows the same hour and
    // minute wherever the test runs.
    return QString::number(QDateTime(QDate(2026, 3, 2), QTime(hour, minute)).toMSecsSinceEpoch());
}

// Sets what the tests share and leaves `now`, `tip`, `type` and `orderNum` at the struct's
// defaults; a test that depends on one of them sets it itself. The coordinates are floats, which
// shows in the pins' texts.
KRunfinishedList order(const QString& id, float lat, float lon, const QString& time) {
    KRunfinishedList o;
    o.orderId = id;
    o.sLat = lat;
    o.sLon = lon;
    o.time = time;
    o.send = QStringLiteral("浙江省/杭州市/西湖区/文三路90号");
    o.receive = QStringLiteral("上海市浦东新区");
    o.tag = {QStringLiteral("文件"), QStringLiteral("易碎")};
    return o;
}

TEST(MapCard, FillsLikeTheRowWithItsOwnBadgeWidthsAndNoWaybillLine) {
    const QString wide = QStringLiteral("北京市朝阳区建国门外大街甲十二号新华保险大厦东座二十八层");
    struct Case {
        const char* name;
        qint32 now;
        float tip;
        qint32 type;
        QString send;
        bool badge;
    };
    // The badge goes by `now` alone: the second case has a tip of 5 and no badge. The address
    // shows what follows its last slash, so "a/b/" plus the long text gives just the long text,
    // and an address without a slash is shown whole.
    const Case cases[] = {
        {"now 1, no tip", 1, 0, 0, QStringLiteral("浙江省/杭州市/文三路90号"), true},
        {"tip, now 0", 0, 5, 0, QStringLiteral("文三路90号"), false},
        {"awaiting payment keeps its tags", 0, 0, 2, QStringLiteral("a/b/") + wide, false},
    };
    // One card serves all the cases, so `setModel` has to undo what the case before it showed,
    // such as the badge of the first.
    KRUnfinishMapView card(QRectF(0, 0, kW - 16, 130));
    for (const Case& c : cases) {
        KRunfinishedList o = order("OD1", 30, 120, localTime(10, 15));
        o.now = c.now;
        o.tip = c.tip;
        o.type = c.type;
        o.send = c.send;
        o.orderNum = QStringLiteral("SF1234567890");
        card.setModel(o);
        EXPECT_EQ(card.timeLabel()->text(), "2026-03-02 10:15") << c.name;
        EXPECT_EQ(!card.quickView()->hidden(), c.badge) << c.name;
        // The order does have a number by now, and the card still keeps this line hidden.
        EXPECT_TRUE(card.orderIDLabel()->hidden()) << c.name;
        EXPECT_FALSE(card.messageView()->hidden()) << c.name;
        EXPECT_EQ(card.tagLabels()[0]->text(), "文件") << c.name;
        EXPECT_FALSE(card.tagLabels()[1]->hidden()) << c.name;
        EXPECT_EQ(card.startLabel()->text(), c.send.section('/', -1)) << c.name;
        EXPECT_EQ(card.distinationLabel()->text(), "上海市浦东新区") << c.name;
        // Fixed width, however long the text: the tail of a longer one gives way to "…".
        EXPECT_EQ(card.startLabel()->frame(), QRectF(39, 48.5, kW - 63, 20)) << c.name;
        // The width is 375 − 63 = 312, so from 39 the label ends at 351, 8 short of the card's
        // right edge at 359.
        EXPECT_EQ(card.distinationLabel()->frame(), QRectF(39, 71.5, kW - 63, 20)) << c.name;
        EXPECT_EQ(card.startLabel()->lineBreakMode(), ui::LineBreak::TruncatingTail);
    }
    // Makes sure the third case really had a text too long for its label; without that the fixed
    // frame would prove nothing.
    EXPECT_GT(ui::TextLayout::singleLineWidth(wide, card.startLabel()->font()), kW - 63);
    EXPECT_EQ(card.containerView()->frame(), QRectF(0, 0, kW - 16, 130));
    EXPECT_EQ(card.lineLabel()->frame(), QRectF(10, 40, kW - 20, 0.5));
    EXPECT_EQ(card.arrowImageView()->frame().center(), QPointF(kW - 30, 85));

    // The row shows "加急" by the tip, the card by "now".
    KRFinishedListCell row(ui::TableViewCellStyle::Default, QStringLiteral("row"));
    KRunfinishedList urgentByNow = order("OD1", 30, 120, localTime(10, 15));
    urgentByNow.now = 1;
    row.loadOrderListCellWithOrder(urgentByNow);
    EXPECT_TRUE(row.quickView()->hidden());
}

TEST(MapCard, HidesTagsPastSixteenPointsShortOfTheScreenEdge) {
    // Tags of growing width until one ends between W − 16 and W: the row shows it, the
    // card hides it and every tag after it.
    KRUnfinishMapView card(QRectF(0, 0, kW - 16, 130));
    KRFinishedListCell row(ui::TableViewCellStyle::Default, QStringLiteral("row"));
    KRunfinishedList o = order("OD1", 30, 120, localTime(10, 15));
    bool found = false;
    // Lengthens the fourth tag by one letter at a time. The window looked for is 16 points wide,
    // so steps narrower than that cannot jump over it. The fifth tag is there to show that hiding
    // carries on past the first one that does not fit.
    for (int n = 1; n < 40 && !found; ++n) {
        o.tag = {QStringLiteral("大件物品需要上门取件"), QStringLiteral("文件"),
                 QStringLiteral("易碎物品"), QString(n, QChar(u'x')), QStringLiteral("晚")};
        card.setModel(o);
        row.loadOrderListCellWithOrder(o);
        // The frame is read even though the tag may be hidden, so the card has to lay a tag out
        // before it hides it.
        const qreal right = card.tagLabels()[3]->frame().right();
        // With a width of 375 the tag must end past 359 and no further than 375: too far for the
        // card, still on the screen for the row.
        found = right > kW - 16 && right <= kW;
    }
    ASSERT_TRUE(found) << "no tag width ends in the last 16 points";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(card.tagLabels()[i]->hidden()) << i;
    }
    EXPECT_TRUE(card.tagLabels()[3]->hidden());
    EXPECT_TRUE(card.tagLabels()[4]->hidden());
    EXPECT_FALSE(row.tagLabels()[3]->hidden()) << "the row's limit is the screen's edge";
    // Five tags were given, so the labels from the sixth on have no text to show and stay hidden.
    for (int i = 5; i < 9; ++i) {
        EXPECT_TRUE(card.tagLabels()[i]->hidden()) << i;
    }
}

// The map of three orders, pushed over a root screen, the courier's first fix not yet in.
class UnfinishedMapTest : public mapscreentest::MapScreenTest {
protected:
    // The orders are handed over before the push. The 400 ms and the flush let whatever the push
    // set going come to rest before a test looks at the screen.
    KRUnfinishedMapController* open(const QList<KRunfinishedList>& orders) {
        auto* screen = new KRUnfinishedMapController;
        screen->setUnGetOrders(orders);
        stack->pushViewController(screen, false);
        clock->advance(400);
        krtest::flushDeletes();
        return screen;
    }
    // With a fix, the map is centred on the courier among the pins once shown.
    KRUnfinishedMapController* openThree(bool fix = true) {
        if (fix) {
            // Fed before the screen opens so that it is the first fix, the one that moves the
            // centre. It lies at OD0's place, so the map starts centred on the first pin.
            loc::Source::shared().feed({{30.25, 120.15}, 10, 0});
        }
        // OD2 has no time on purpose: its title is empty and its bubble, once selected, is blank.
        return open({order("OD0", 30.250f, 120.150f, localTime(10, 15)),
                     order("OD1", 30.253f, 120.154f, localTime(9, 5)),
                     order("OD2", 30.247f, 120.156f, QString())});
    }
    // Null when the annotation's view is of another class or missing; `bubbles` turns that into
    // "no view" so that a comparison fails with a readable text.
    static KRAnnotationView* pinView(KRUnfinishedMapController* screen, int i) {
        map::MapView* mapView = screen->mapView();
        return qobject_cast<KRAnnotationView*>(
            mapView->viewForAnnotation(mapView->annotations().value(i)));
    }
    // One text for each pin, in the order of the annotations. "-" means no bubble at all, while an
    // empty text means a bubble is there with a blank time; the tests depend on that difference.
    static QStringList bubbles(KRUnfinishedMapController* screen) {
        QStringList texts;
        for (int i = 0; i < screen->mapView()->annotations().size(); ++i) {
            KRAnnotationView* view = pinView(screen, i);
            texts << (!view                ? QStringLiteral("no view")
                      : view->imageLayer() ? view->bubbleText()
                                           : QStringLiteral("-"));
        }
        return texts;
    }
    void tapOn(ui::View* view) { krtest::tapOn(window.get(), view); }

    console::Capture quiet;  // the detail's failed request without a socket
};

TEST_F(UnfinishedMapTest, ThreeOrdersGiveThreeCardsAndPinsTheFirstWithItsBubble) {
    KRUnfinishedMapController* screen = openThree();
    ASSERT_EQ(screen->carousel()->numberOfItems(), 3);
    EXPECT_EQ(screen->carousel()->currentItemIndex(), 0);
    // Asks for the last card, which is not in front, so its model shows that cards are matched to
    // orders by index.
    auto* card = qobject_cast<KRUnfinishMapView*>(screen->carousel()->itemViewAtIndex(2));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->model().orderId, "OD2");
    EXPECT_EQ(card->frame().size(), QSizeF(kW - 16, 130));
    EXPECT_EQ(card->cornerRadius(), 5);
    EXPECT_TRUE(card->clipsToBounds());

    const QList<map::Annotation*> pins = screen->mapView()->annotations();
    ASSERT_EQ(pins.size(), 3);
    const auto* pin1 = qobject_cast<KRMapPointAnnotation*>(pins[1]);
    ASSERT_NE(pin1, nullptr);
    // Floats near 120 lie 1/131072 apart, so 120.154 is stored as about 120.1539993 and prints as
    // 120.153999. Near 30 they lie four times closer, and 30.253 still prints as 30.253000.
    EXPECT_EQ(pin1->result().lat, "30.253000");
    EXPECT_EQ(pin1->result().lng, "120.153999");  // six decimals of the float
    EXPECT_EQ(pin1->title(), "09:05");
    EXPECT_EQ(pins[2]->title(), "");
    // Nothing has been tapped or scrolled yet: the first pin has its bubble from the start.
    EXPECT_EQ(bubbles(screen), (QStringList{"10:15 | 这里取件", "-", "-"}));
    EXPECT_FALSE(screen->backImageView()->hidden());
    EXPECT_EQ(pinView(screen, 0)->image().name(), "home_location_green");
    EXPECT_EQ(pinView(screen, 0)->reuseIdentifier(), "mapPointAnnotationView");
}

// Pins of times a faulty service might send: one past any date has no time to show, one that
// is no number counts as 0, and a fraction of a millisecond changes nothing.
TEST_F(UnfinishedMapTest, PinsOfGarbledTimesShowValuesOfTheRange) {
    // "1e25" is the time past any date and has an empty title. "NaN" and "-inf" both end up at the
    // epoch. The last one loses its ".9" and keeps 09:05.
    KRUnfinishedMapController* screen =
        open({order("OD0", 30.250f, 120.150f, "1e25"), order("OD1", 30.253f, 120.154f, "NaN"),
              order("OD2", 30.247f, 120.156f, "-inf"),
              order("OD3", 30.249f, 120.152f, localTime(9, 5) + QStringLiteral(".9"))});
    // The epoch is formatted in local time, so its text depends on the zone (08:00 in UTC+8) and
    // is worked out here instead of being written down.
    const QString epoch = QDateTime::fromMSecsSinceEpoch(0).toString(QStringLiteral("HH:mm"));
    QStringList titles;
    for (map::Annotation* pin : screen->mapView()->annotations()) {
        titles << pin->title();
    }
    EXPECT_EQ(titles, (QStringList{"", epoch, epoch, "09:05"}));
}

TEST_F(UnfinishedMapTest, ASettledCardMovesTheMapToItsPinAndTheBubbleWithIt) {
    KRUnfinishedMapController* screen = openThree();
    // An animated scroll reports its end, and it is that end which moves the selected index.
    screen->carousel()->scrollToItemAtIndex(1, true);
    clock->advance(1000);
    EXPECT_EQ(screen->currentSelectedAnnotationIndex(), 1);

    // Card 2's order has no time: its bubble is there, with nothing in it.
    krtest::drag(window.get(), QPointF(300, 150), QPointF(100, 150));
    clock->advance(400);  // the strip's glide ends
    EXPECT_EQ(screen->carousel()->currentItemIndex(), 2);
    EXPECT_EQ(screen->currentSelectedAnnotationIndex(), 2);
    map::MapView* mapView = screen->mapView();
    EXPECT_TRUE(mapView->isMoving()) << "the centre moves animated";
    // The centre already reads as the target while the map is still moving. The tolerance covers
    // the float coordinates: near 120 a float may be off by up to about 0.000004.
    EXPECT_NEAR(mapView->centerCoordinate().latitude, 30.247, 1e-5);
    EXPECT_NEAR(mapView->centerCoordinate().longitude, 120.156, 1e-5);
    EXPECT_EQ(bubbles(screen), (QStringList{"-", "-", ""}));
    ui::ImageLayer* blank = pinView(screen, 2)->imageLayer();
    ASSERT_NE(blank, nullptr);
    // A blank bubble has a fixed size of 100 by 45 and is centred on x = 0, unlike one with text,
    // whose middle is at 17.
    EXPECT_EQ(blank->frame(), QRectF(-50, -50, 100, 45));
    const QImage clear = blank->contents().pixels();
    EXPECT_EQ(blank->contents().size(), QSizeF(100, 45));
    bool seen = false;
    // Looks for one pixel that is not fully transparent; the flag in both conditions ends the two
    // loops at the first find.
    for (int y = 0; y < clear.height() && !seen; ++y) {
        for (int x = 0; x < clear.width() && !seen; ++x) {
            seen = qAlpha(clear.pixel(x, y)) != 0;
        }
    }
    EXPECT_FALSE(seen) << "a blank time's bubble shows nothing";
    clock->advance(1000);
    EXPECT_FALSE(mapView->isMoving());

    // Going back proves that the bubble is taken off the pin left behind, the blank one included.
    screen->carousel()->scrollToItemAtIndex(0, true);
    clock->advance(1000);
    EXPECT_EQ(bubbles(screen), (QStringList{"10:15 | 这里取件", "-", "-"}));
}

// The time green at 13 points, the bar and the words grey at 14, in a bubble as wide as the
// text and 30 more, whose middle stands over the pin's point 17 points in.
TEST_F(UnfinishedMapTest, TheBubbleColoursItsPartsAndCentresOverThePin) {
    const QFont font14 = fonts::systemFont(14);
    // A short and a long time, so that the width and the centring are checked for more than one
    // text.
    for (const QString& time : {QStringLiteral("10:15"), QStringLiteral("23:59:59.999")}) {
        SCOPED_TRACE(time.toStdString());
        const QString text = time + " | 这里取件";
        // The whole text is measured in the 14-point font although the time is drawn at 13, so the
        // bubble is slightly wider than its text needs.
        const qreal measured = QFontMetricsF(font14).horizontalAdvance(text);
        KRAnnotationView pin(nullptr, QStringLiteral("test"));
        pin.addExpressDistanceViewWithMeters(time);
        ASSERT_NE(pin.imageLayer(), nullptr);
        const QRectF frame = pin.imageLayer()->frame();
        // From −50 with a height of 45 the bubble ends at −5, which leaves 5 points between it and
        // the top of the pin's view.
        EXPECT_EQ(frame.top(), -50);
        EXPECT_EQ(frame.height(), 45);
        EXPECT_NEAR(frame.center().x(), 17, 1e-9);
        EXPECT_NEAR(frame.width(), measured + 30, 1);
        // The picture is whole pixels at two to the point.
        EXPECT_NEAR(pin.imageLayer()->contents().size().width(), frame.width(), 0.5);
        EXPECT_EQ(pin.imageLayer()->contents().size().height(), 45);

        // The pin holds just a picture of the bubble, so the view is built again here to look at
        // its parts. The image comes first among the subviews and the label second, which draws
        // the text over the image.
        const std::unique_ptr<ui::View> bubble = KRAnnotationView::bubbleViewForTime(time);
        const auto* image = qobject_cast<ui::ImageView*>(bubble->subviews().value(0));
        const auto* label = qobject_cast<ui::Label*>(bubble->subviews().value(1));
        ASSERT_TRUE(image && label);
        EXPECT_EQ(image->frame(), QRectF(QPointF(), frame.size()));
        EXPECT_EQ(image->image().name(), "home_paopao");
        EXPECT_EQ(image->image().leftCapWidth(), 0);
        EXPECT_EQ(image->image().topCapHeight(), 22);
        EXPECT_EQ(label->frame(), QRectF(0, 10.5, frame.width(), 14));
        EXPECT_EQ(label->textAlignment(), Qt::AlignCenter);
        const ui::AttributedText shown = label->attributedText();
        EXPECT_EQ(shown.text, text);
        struct Part {
            QString piece;
            QColor color;
            qreal size;
        };
        for (const Part& part :
             {Part{time, QColor(32, 198, 122), 13}, Part{"|", QColor(233, 233, 233), 14},
              Part{"这里取件", QColor(153, 153, 153), 14}}) {
            // For "10:15 | 这里取件" the time is at 0 with length 5, the bar at 6 with length 1 and
            // the words at 8 with length 4. The spaces between belong to none of the three.
            const int at = int(text.lastIndexOf(part.piece));
            bool found = false;
            for (const ui::TextRange& range : shown.ranges) {
                // A range has to match a piece exactly. One that also took in a space would not
                // count, and `found` would stay false.
                if (range.location == at && range.length == part.piece.size()) {
                    found = true;
                    EXPECT_EQ(range.color, part.color) << part.piece.toStdString();
                    ASSERT_TRUE(range.font.has_value());
                    EXPECT_EQ(*range.font, fonts::systemFont(part.size))
                        << part.piece.toStdString();
                }
            }
            EXPECT_TRUE(found) << part.piece.toStdString();
        }
    }
}

// Two ways lead to a card: a scroll, whose end updates `currentSelectedAnnotationIndex`, and a tap
// on a pin, which jumps. After a jump the card, the map and the bubble have changed while that
// index keeps its value from the last scroll.
TEST_F(UnfinishedMapTest, ATappedPinBringsItsCardAtOnceAndKeepsTheSettledIndex) {
    KRUnfinishedMapController* screen = openThree();
    KRAnnotationView* pin1 = pinView(screen, 1);
    ASSERT_NE(pin1, nullptr);
    tapOn(pin1);
    EXPECT_EQ(screen->carousel()->currentItemIndex(), 1) << "without animation";
    // The offset is counted in cards, so 1 means the second card stands exactly in front, with no
    // part of the way left to go.
    EXPECT_EQ(screen->carousel()->scrollOffset(), 1);
    EXPECT_TRUE(pin1->isSelected());
    EXPECT_EQ(screen->currentSelectedAnnotationIndex(), 0);
    EXPECT_TRUE(screen->mapView()->isMoving());
    EXPECT_NEAR(screen->mapView()->centerCoordinate().latitude, 30.253, 1e-5);
    EXPECT_EQ(bubbles(screen), (QStringList{"-", "09:05 | 这里取件", "-"}));
    clock->advance(1000);
    EXPECT_EQ(screen->currentSelectedAnnotationIndex(), 0) << "no scroll end for a jump";
    // The last subview is drawn on top, so the tapped pin cannot be covered by its neighbours.
    EXPECT_EQ(pin1->superview()->subviews().last(), pin1) << "in front of the other pins";
}

TEST_F(UnfinishedMapTest, FirstFixCentresAtOnceAndHeadingsTurnTheMarkAbsolutely) {
    KRUnfinishedMapController* screen = openThree(false);
    // Despite its name the flag is false until the first fix has been handled and true from then
    // on.
    EXPECT_FALSE(screen->isFirstLaunch());
    loc::Source::shared().feed({{30.26, 120.17}, 10, 0});
    EXPECT_TRUE(screen->isFirstLaunch());
    // The first fix sets the centre without animation, unlike a selected pin or the button back to
    // the courier.
    EXPECT_FALSE(screen->mapView()->isMoving());
    EXPECT_NEAR(screen->mapView()->centerCoordinate().longitude, 120.17, 1e-9);
    loc::Source::shared().feed({{30.27, 120.18}, 10, 0});
    EXPECT_NEAR(screen->mapView()->centerCoordinate().longitude, 120.17, 1e-9)
        << "a later fix leaves the centre";

    map::AnnotationView* mark = screen->userLocationAnnotationView();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->image().name(), "home_user_custom_location");
    // For a plain rotation m11 is the cosine and m12 the sine, so this gives the angle in radians.
    const auto turn = [](const QTransform& t) { return std::atan2(t.m12(), t.m11()); };
    loc::Source::shared().feedHeading(90);
    clock->advance(100);
    // After 100 ms the mark must still be at least 0.1 radians short of the quarter turn; after
    // 250 ms in all it has to be there.
    EXPECT_LT(turn(mark->shownTransform()), std::numbers::pi / 2 - 0.1) << "still turning";
    clock->advance(150);
    EXPECT_NEAR(turn(mark->shownTransform()), std::numbers::pi / 2, 1e-9);
    // Heading 0 brings the mark back to its untouched transform. If headings were added to the
    // angle so far, it would stay at a quarter turn.
    loc::Source::shared().feedHeading(0);
    clock->advance(250);
    EXPECT_TRUE(mark->shownTransform().isIdentity());
}

TEST_F(UnfinishedMapTest, NoOrdersShowNothingButTheWayBackToTheCourier) {
    KRUnfinishedMapController* screen = open({});
    EXPECT_TRUE(screen->backImageView()->hidden());
    EXPECT_EQ(screen->carousel()->numberOfItems(), 0);
    EXPECT_TRUE(screen->mapView()->annotations().isEmpty());
    // Asking an empty strip for its first card must pass without effect, both at once and when the
    // time for a scroll is over.
    screen->carousel()->scrollToItemAtIndex(0, true);
    clock->advance(1000);
    loc::Source::shared().feed({{30.26, 120.17}, 10, 0});
    // Moves the map away from the fix first, so that the button has a way to bring it back.
    screen->mapView()->setCenterCoordinate({31, 121}, false);
    ASSERT_NE(screen->backCenterButton(), nullptr);
    // The button sits at 667 − 57 = 610 and is 54 high, so it ends 3 points above the foot of the
    // screen.
    EXPECT_EQ(screen->backCenterButton()->frame(), QRectF(4, 667 - 57, 54, 54));
    tapOn(screen->backCenterButton());
    EXPECT_TRUE(screen->mapView()->isMoving());
    EXPECT_NEAR(screen->mapView()->centerCoordinate().latitude, 30.26, 1e-9);
}

TEST_F(UnfinishedMapTest, AScreenNeverShownTakesItsMapAndStripWithIt) {
    // A QPointer turns null when its object is destroyed. The screen is never pushed, so no window
    // or stack could have removed the map and the strip; the screen's own destruction has to do
    // it.
    QPointer<map::MapView> mapView;
    QPointer<ui::Carousel> strip;
    {
        KRUnfinishedMapController screen;
        screen.setUnGetOrders({order("OD0", 30.25f, 120.15f, localTime(10, 15))});
        mapView = screen.mapView();
        strip = screen.carousel();
    }
    EXPECT_TRUE(mapView.isNull());
    EXPECT_TRUE(strip.isNull());
}

TEST_F(UnfinishedMapTest, ACardOpensItsOrderAndTheMapIsAsItWasOnReturn) {
    KRUnfinishedMapController* screen = openThree();
    screen->carousel()->scrollToItemAtIndex(1, true);
    clock->advance(1000);
    const map::Coordinate centre = screen->mapView()->centerCoordinate();
    tapOn(screen->carousel()->itemViewAtIndex(1));
    clock->advance(1000);
    auto* detail = qobject_cast<KRUnfinishedDetailController*>(stack->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->orderId(), "OD1");
    // While the detail covers it, the map screen has let go of the map's delegate and the strip's
    // data source. Both have to be set again on return, or the three cards checked below would be
    // missing.
    EXPECT_EQ(screen->mapView()->delegate(), nullptr);
    EXPECT_EQ(screen->carousel()->dataSource(), nullptr);

    stack->popViewController(false);
    clock->advance(1000);
    krtest::flushDeletes();
    EXPECT_EQ(stack->topViewController(), screen);
    EXPECT_EQ(screen->carousel()->numberOfItems(), 3);
    EXPECT_EQ(screen->carousel()->currentItemIndex(), 1);
    EXPECT_EQ(screen->mapView()->annotations().size(), 3);
    EXPECT_EQ(bubbles(screen), (QStringList{"-", "09:05 | 这里取件", "-"}));
    // The centre after the return is compared with the one noted before the tap, so reconnecting
    // the map must not centre it anew.
    EXPECT_NEAR(screen->mapView()->centerCoordinate().latitude, centre.latitude, 1e-12);
}

// Orders cancelled while the map shows leave its strip and its pins. The card in front stays in
// front; one taken off gives its place to the next, or to the last when it was the last; the
// bubble goes with the card in front.
TEST_F(UnfinishedMapTest, CancelledOrdersLeaveAndTheCardInFrontStays) {
    // `front` is the card scrolled to before anything is cancelled, `left` holds the last part of
    // the remaining ids, and `frontAfter` is the index expected afterwards, −1 for an empty strip.
    struct Case {
        const char* name;
        int front;
        QList<int> cancelled;
        QStringList left;
        int frontAfter;
        QStringList bubbles;
    };
    // With card 1 in front, cancelling order 0 moves the same card to index 0, and cancelling
    // order 1 instead leaves index 1 to order 2. In the last case the orders go one at a time:
    // order 1 slides to index 0, order 2 takes its place there, and then nothing is left.
    const Case cases[] = {
        {"one before the front", 1, {0}, {"1", "2"}, 0, {"09:05 | 这里取件", "-"}},
        {"the front one", 1, {1}, {"0", "2"}, 1, {"-", "08:00 | 这里取件"}},
        {"the front one, the last", 2, {2}, {"0", "1"}, 1, {"-", "09:05 | 这里取件"}},
        {"one after the front", 0, {2}, {"0", "1"}, 0, {"10:15 | 这里取件", "-"}},
        {"all", 1, {0, 1, 2}, {}, -1, {}},
    };
    loc::Source::shared().feed({{30.25, 120.15}, 10, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids of their own: what the session heard cancelled stays so for the next case.
        const QString prefix = QStringLiteral("OD-%1-").arg(c.name);
        KRUnfinishedMapController* screen =
            open({order(prefix + "0", 30.250f, 120.150f, localTime(10, 15)),
                  order(prefix + "1", 30.253f, 120.154f, localTime(9, 5)),
                  order(prefix + "2", 30.247f, 120.156f, localTime(8, 0))});
        screen->carousel()->scrollToItemAtIndex(c.front, true);
        clock->advance(1000);
        for (int i : c.cancelled) {
            // The cancellation is announced through the static call and not to the screen, so the
            // screen has to be listening for it.
            KROrderChanges::cancelled({{"orderId", prefix + QString::number(i)}});
        }
        QStringList left;
        // The prefix is cut off again, which leaves the "0", "1" or "2" that the table uses.
        for (const KRunfinishedList& o : screen->unGetOrders()) {
            left << o.orderId.mid(prefix.size());
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(screen->carousel()->numberOfItems(), c.left.size());
        EXPECT_EQ(screen->carousel()->currentItemIndex(), c.frontAfter);
        // With no order left the index is −1 and there is no card to ask for.
        if (c.frontAfter >= 0) {
            auto* card =
                qobject_cast<KRUnfinishMapView*>(screen->carousel()->itemViewAtIndex(c.frontAfter));
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->model().orderId, prefix + c.left[c.frontAfter]);
        }
        EXPECT_EQ(bubbles(screen), c.bubbles);
        EXPECT_EQ(screen->backImageView()->hidden(), c.left.isEmpty());
        stack->popViewController(false);
        clock->advance(1000);
        krtest::flushDeletes();
    }
}

}  // namespace unfinishedmaptest
