#include "CourierWalkTest.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace cashoutvisittest {

struct Road {
    const char* name;
    // The wallet's new figures are kept back by the service until the courier is on the
    // cash-out form again.
    bool walletHeld;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

// The whole app against devservice, courier 13800000000 (250.00 to cash out) on the wallet.
class CashOutVisitTest : public krtest::CourierWalkTest,
                         public ::testing::WithParamInterface<Road> {
protected:
    void SetUp() override {
        CourierWalkTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_personal"))) << seen();
        ASSERT_TRUE(arrive(QStringLiteral("我的钱包"))) << seen();
        go(QStringLiteral("我的钱包"), QStringLiteral("最高可提现250.00元"));
    }
};

// 100 cashed out of 250, back to the wallet, and 提现 again, before or after the wallet's new
// figures come: the wallet and the form show 150.00 to cash out, and the form takes no more.
TEST_P(CashOutVisitTest, TheNextFormAllowsWhatIsLeft) {
    go(QStringLiteral("提现"), QStringLiteral("工商银行"));
    ASSERT_TRUE(walker.fill(QStringLiteral("最高可提现250.00元"), QStringLiteral("100")));
    go(QStringLiteral("确定"), QStringLiteral("提现成功"));
    walker.settle(2000);  // the overlay goes

    if (GetParam().walletHeld) {
        service->fault(3014, QStringLiteral("wait"), {{"count", 1}});
    }
    const qsizetype asked = requests(3014).size();
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
    ASSERT_TRUE(sent(3014, int(asked) + 1));
    walker.settle(800);
    EXPECT_TRUE(walker.shows(QStringLiteral("最高可提现150.00元"))) << "the wallet: " << seen();

    go(QStringLiteral("提现"), QStringLiteral("工商银行"));
    const QStringList maximum = walker.texts().filter(QStringLiteral("最高可提现"));
    ASSERT_EQ(maximum.size(), 1) << seen();
    EXPECT_EQ(maximum.first(), QStringLiteral("最高可提现150.00元")) << "the form";
    ASSERT_TRUE(walker.fill(maximum.first(), QStringLiteral("200"))) << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("150.00"))) << "more than is left: " << seen();
}

INSTANTIATE_TEST_SUITE_P(WalletFigures, CashOutVisitTest,
                         ::testing::Values(Road{"BeforeTheWalletsAnswer", true},
                                           Road{"AfterTheWalletsAnswer", false}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace cashoutvisittest
