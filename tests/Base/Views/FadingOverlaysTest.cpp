#include "Base/Views/KRAlertView.h"
#include "Base/Views/KRMoreAlertView.h"
#include "Base/Views/KRTextAlertView.h"

#include "Clock/ManualClock.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <functional>
#include <memory>

namespace fadingoverlays {

class Told : public QObject,
             public KRAlertViewDelegate,
             public KRTextAlertViewDelegate,
             public KRMoreAlertViewDelegate {
public:
    QStringList told;
    void alertView(KRAlertView*, qint64 index) override { told << QString::number(index); }
    void textAlertView(KRTextAlertView*, const QString&, qint64 flag) override {
        told << QString::number(flag);
    }
    void krMoreAlertView(KRMoreAlertView*, qint64 index) override {
        told << QString::number(index);
    }
};

// An overlay that fades in, shown, and the view a courier taps on it.
struct Shown {
    ui::View* overlay;
    ui::View* target;
};

struct Case {
    const char* name;
    std::function<Shown(Told*)> show;
    QStringList told;  // what the delegate hears of the tap
    // Done to the overlay while it fades out after the tap, when set; it is then up at the end.
    std::function<void(ui::View*)> reopen = {};
};

// A tap that lands while the overlay still fades in counts as one made once it is in: the
// delegate hears it, and the overlay goes rather than staying over whatever comes next. One
// its owner keeps and opens again before it has faded out is up once more, not taken away by
// the fade-out it interrupted.
TEST(FadingOverlaysTest, ATapDuringTheFadeInClosesTheOverlayAndIsTold) {
    const Case cases[] = {
        {"two-button alert, cancel",
         [](Told* d) {
             auto* alert = new KRAlertView("确定离开吗？", d, "取消", "确定");
             alert->show();
             return Shown{alert, alert->btnBack()};
         },
         {"0"}},
        {"text alert, cancel",
         [](Told* d) {
             auto* alert = new KRTextAlertView("手动输入运单号", d, "取消", "确定");
             alert->show();
             return Shown{alert, alert->btnBack()};
         },
         {"0"}},
        {"text alert, confirm",
         [](Told* d) {
             auto* alert = new KRTextAlertView("请手动输入网点", d, "取消", "确定");
             alert->show();
             return Shown{alert, alert->btnNext()};
         },
         {"1"}},
        {"text alert, cancel, opened again while it fades out",
         [](Told* d) {
             auto* alert = new KRTextAlertView("手动输入运单号", d, "取消", "确定");
             alert->show();
             return Shown{alert, alert->btnBack()};
         },
         {"0"},
         [](ui::View* overlay) { static_cast<KRTextAlertView*>(overlay)->show(); }},
        {"drop-down menu, a row",
         [](Told* d) {
             auto* menu = new KRMoreAlertView(QStringList{"扫一扫", "添加"}, d, 64, 350);
             menu->show();
             return Shown{menu, menu->rows().value(1)};
         },
         {"1"}},
        {"drop-down menu, outside",
         [](Told* d) {
             auto* menu = new KRMoreAlertView(QStringList{"扫一扫", "添加"}, d, 64, 350);
             menu->show();
             return Shown{menu, nullptr};
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clk::ManualClockScope clock;
        auto window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        auto told = std::make_unique<Told>();
        const Shown shown = c.show(told.get());
        QPointer<ui::View> overlay(shown.overlay);
        clock->advance(100);  // a third of the way into the fade
        if (shown.target) {
            krtest::tapOn(window.get(), shown.target);
        } else {
            krtest::tap(window.get(), QPointF(20, 600));
        }
        if (c.reopen) {
            clock->advance(100);
            c.reopen(overlay);
        }
        clock->advance(1000);
        krtest::flushDeletes();
        EXPECT_EQ(told->told, c.told);
        if (c.reopen) {
            ASSERT_TRUE(overlay);
            EXPECT_EQ(overlay->superview(), window.get()) << "the reopened overlay is gone";
            EXPECT_DOUBLE_EQ(overlay->alpha(), 1);
            // Up again, it answers a tap as the first time.
            krtest::tapOn(window.get(), shown.target);
            clock->advance(1000);
            EXPECT_EQ(told->told, c.told + c.told);
            EXPECT_EQ(overlay->superview(), nullptr);
        } else {
            EXPECT_TRUE(overlay.isNull() || overlay->superview() == nullptr)
                << "the overlay is still on the window";
        }
        if (overlay && !overlay->superview()) {
            delete overlay.data();
        }
        window.reset();
        krtest::flushDeletes();
    }
}

}  // namespace fadingoverlays
