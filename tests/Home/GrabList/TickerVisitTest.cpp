#include "CourierWalkTest.h"

#include "Base/KRWebViewController.h"
#include "QtPrinters.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

namespace tickervisittest {

const QString kSprint = QStringLiteral("三月接单冲刺，多接多得");

// The whole app against devservice, courier 13800000000 at work on the grab list, its ticker
// running the service's activities.
class TickerVisitTest : public krtest::CourierWalkTest {
protected:
    void SetUp() override {
        CourierWalkTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
        ASSERT_TRUE(walker.waitForText(kSprint)) << seen();
    }
    // 我的, and back to the grab list: it asks for the activities again as it shows.
    void visitMyPage() {
        const qsizetype asked = requests(3054).size();
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_personal"))) << seen();
        ASSERT_TRUE(arrive(QStringLiteral("设置"))) << seen();
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
        ASSERT_TRUE(arrive(QStringLiteral("下班"))) << seen();
        ASSERT_TRUE(sent(3054, int(asked) + 1));
    }
    QString openedPage() const {
        auto* stack = qobject_cast<ui::NavigationController*>(window()->rootViewController());
        auto* page =
            stack ? qobject_cast<KRWebViewController*>(stack->topViewController()) : nullptr;
        return page ? page->URLString : QString();
    }
};

// The service moves an activity to another page under the same text: after each visit the
// ticker holds what the service lists now, and a tap opens the page it names now, not the one
// of the first visit.
TEST_F(TickerVisitTest, ATapOpensThePageTheLatestListNames) {
    const QString moved =
        QStringLiteral("http://127.0.0.1:%1/res/res/acts/202603/rain.html").arg(service->port());
    service->fault(
        3054, QStringLiteral("body"),
        {{"body",
          QJsonObject{{"code", 200},
                      {"acList", QJsonArray{QJsonObject{
                                     {"acId", "21"}, {"des", kSprint}, {"url", moved}}}}}}});
    ASSERT_NO_FATAL_FAILURE(visitMyPage());
    ASSERT_NO_FATAL_FAILURE(visitMyPage());

    ASSERT_TRUE(walker.tap(kSprint)) << seen();
    walker.settle(800);
    EXPECT_EQ(openedPage(), moved);
}

}  // namespace tickervisittest
