#include "Base/Views/KRAlertView.h"
#include "Base/Views/KRTextAlertView.h"
#include "Order/Detail/KRCompletedTakeView.h"

#include "Clock/ManualClock.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Overlays/ActionSheet.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <functional>
#include <memory>

namespace overlaysgowiththeirscreen {

// What puts a dialog over the window and hears what it is told: a screen, or a view inside
// one.
class Ears : public KRAlertViewDelegate,
             public KRTextAlertViewDelegate,
             public KRCompletedTakeViewDelegate,
             public ui::AlertViewDelegate,
             public ui::ActionSheetDelegate {
public:
    QStringList told;
    virtual QObject* object() = 0;
    void alertView(KRAlertView*, qint64 index) override { told << QString::number(index); }
    void textAlertView(KRTextAlertView*, const QString&, qint64 flag) override {
        told << QString::number(flag);
    }
    void completedTakeView(KRCompletedTakeView*, int index) override {
        told << QString::number(index);
    }
    void alertViewClickedButtonAtIndex(ui::AlertView*, int index) override {
        told << QString::number(index);
    }
    void alertViewDidDismissWithButtonIndex(ui::AlertView*, int index) override {
        told << QString::number(index);
    }
    void actionSheetClickedButtonAtIndex(ui::ActionSheet*, int index) override {
        told << QString::number(index);
    }
    void actionSheetDidDismissWithButtonIndex(ui::ActionSheet*, int index) override {
        told << QString::number(index);
    }
};

template <class Base>
class Hearing : public Base, public Ears {
public:
    QObject* object() override { return this; }
};
using Speaker = Hearing<ui::ViewController>;
using SpeakingView = Hearing<ui::View>;

// How the screen goes while its dialog is up: taken off its stack and sliding away, or
// deleted at once (a stack brought down to its root without a slide, the window closed); or
// it has left already, sliding away, when the dialog is asked for (a late answer); or it stays
// on its stack, covered by a screen pushed over it (an order's detail from its pop-up) or
// presented over the whole stack (the login at a kick-out).
enum class Going { PoppedSliding, Deleted, LeftBefore, PushedOver, PresentedOver };

// Who asks for the dialog: the screen, or a view it holds (a cell, a panel).
enum class Owner { Screen, ViewInside };

struct Case {
    const char* name;
    // Shows the dialog for the screen; the view on the window that shows it.
    std::function<ui::View*(Ears*, ui::View*)> show;
    // Whether the screen may delete it (a dialog its screen keeps); others delete themselves.
    bool kept = false;
    // A notice that ends by itself rather than a question: covering its screen lets it run its
    // course, and its end is told as ever (what follows it knows the screen may be covered).
    bool notice = false;
};

// A dialog never stays over the screens that come after its own: the moment its screen has
// left, is gone or is covered, it is off the window, and nobody is told of a choice never made.
TEST(OverlaysGoWithTheirScreenTest, ADialogLeavesTheWindowWithItsScreen) {
    const Case cases[] = {
        {"two-button alert",
         [](Ears* s, ui::View*) {
             auto* alert = new KRAlertView("提示：返回后数据将不再保存，是否继续操作！", s,
                                           "取   消", "确   定");
             alert->show();
             return static_cast<ui::View*>(alert);
         }},
        {"text alert",
         [](Ears* s, ui::View*) {
             auto* alert = new KRTextAlertView("手动输入运单号", s, "取消", "确定");
             alert->show();
             return static_cast<ui::View*>(alert);
         },
         true},
        {"pick-up confirm",
         [](Ears* s, ui::View*) {
             auto* alert = new KRCompletedTakeView("取件信息确认", "快递单号：YD55110077", s,
                                                   "修改", "确认取件");
             alert->show();
             return static_cast<ui::View*>(alert);
         }},
        {"pick-up outcome",
         [](Ears* s, ui::View*) {
             auto* alert =
                 new KRCompletedTakeView("personal_addbank_success", "取件成功", "等待用户支付", s);
             alert->showDelay(1.5);
             return static_cast<ui::View*>(alert);
         },
         false, true},
        {"platform alert",
         [](Ears* s, ui::View*) {
             auto* alert =
                 new ui::AlertView("您确认退出吗？", QString(), s, "取消", {"确定"}, s->object());
             alert->show();
             return alert->overlay();
         }},
        {"action sheet",
         [](Ears* s, ui::View* view) {
             auto* sheet =
                 new ui::ActionSheet(QString(), s, "取消", QString(), {"拍照"}, s->object());
             sheet->showInView(view);
             return sheet->overlay();
         }},
    };
    const char* const goings[] = {", popped", ", deleted", ", left before", ", pushed over",
                                  ", presented over"};
    const char* const owners[] = {"", ", for a view inside"};
    for (const Case& c : cases) {
        for (const Going going : {Going::PoppedSliding, Going::Deleted, Going::LeftBefore,
                                  Going::PushedOver, Going::PresentedOver}) {
            for (const Owner owner : {Owner::Screen, Owner::ViewInside}) {
                SCOPED_TRACE(std::string(c.name) + goings[int(going)] + owners[int(owner)]);
                clk::ManualClockScope clock;
                auto window = std::make_unique<ui::Window>();
                auto* stack = new ui::NavigationController(new ui::ViewController);
                window->setRootViewController(stack);
                window->makeKeyAndVisible();
                QPointer<Speaker> screen = new Speaker;
                stack->pushViewController(screen, false);
                Ears* ears = screen;
                if (owner == Owner::ViewInside) {
                    auto* panel = new ui::View(QRectF(0, 0, 100, 100));
                    auto* inner = new SpeakingView;
                    panel->addSubview(inner);
                    screen->view()->addSubview(panel);
                    ears = inner;
                }
                ui::View* view = screen->view();
                const bool covered = going == Going::PushedOver || going == Going::PresentedOver;
                // A notice runs its course over what covers its screen, and tells its end.
                const bool runsOn = covered && c.notice;
                if (going == Going::LeftBefore) {
                    stack->popViewController(true);
                    clock->advance(50);
                    ASSERT_TRUE(screen);
                }
                QPointer<ui::View> dialog = c.show(ears, view);
                clock->advance(500);
                if (going == Going::LeftBefore) {
                    EXPECT_TRUE(!dialog || dialog->hostWindow() != window.get())
                        << "shown for a screen that had left";
                } else {
                    ASSERT_TRUE(dialog);
                    ASSERT_EQ(dialog->hostWindow(), window.get()) << "the dialog did not show";
                    if (going == Going::PoppedSliding) {
                        stack->popViewController(true);
                        clock->advance(50);
                        ASSERT_TRUE(screen) << "the screen went before its slide ended";
                    } else if (going == Going::PushedOver) {
                        stack->pushViewController(new ui::ViewController, true);
                    } else if (going == Going::PresentedOver) {
                        stack->presentViewController(new ui::ViewController, true);
                    } else {
                        delete screen.data();
                    }
                    if (runsOn) {
                        ASSERT_TRUE(dialog && dialog->hostWindow() == window.get()) << "cut short";
                        clock->advance(3000);
                    }
                    EXPECT_TRUE(!dialog || dialog->hostWindow() != window.get())
                        << "the dialog stayed on the window";
                }
                const QStringList told = screen ? ears->told : QStringList();
                EXPECT_EQ(told, runsOn ? QStringList{"0"} : QStringList());
                clock->advance(3000);
                krtest::flushDeletes();
                EXPECT_TRUE(!dialog || dialog->hostWindow() != window.get());
                if (c.kept) {
                    delete dialog.data();
                }
                EXPECT_FALSE(dialog) << "nobody deletes the dialog";
                window.reset();
                krtest::flushDeletes();
            }
        }
    }
}

// A screen whose answer opens the next screen over itself (the photo picker presented, the
// next step pushed).
class Opener : public Speaker {
public:
    std::function<void()> open;
    void alertViewClickedButtonAtIndex(ui::AlertView* alert, int index) override {
        Speaker::alertViewClickedButtonAtIndex(alert, index);
        open();
    }
    void actionSheetClickedButtonAtIndex(ui::ActionSheet* sheet, int index) override {
        Speaker::actionSheetClickedButtonAtIndex(sheet, index);
        open();
    }
};

// An answer that covers its own screen is an answer all the same: the panel closes as it
// closes, and its owner hears both the tap and the end of the panel, on which it lets it go.
TEST(OverlaysGoWithTheirScreenTest, AnAnswerThatCoversItsScreenIsToldToTheEnd) {
    const struct {
        const char* name;
        std::function<ui::PopupPanel*(Opener*)> show;
        int yes;  // the button that opens the next screen
    } cases[] = {
        {"platform alert",
         [](Opener* s) -> ui::PopupPanel* {
             auto* alert = new ui::AlertView("您确认退出吗？", QString(), s, "取消", {"确定"}, s);
             alert->show();
             return alert;
         },
         1},
        {"action sheet",
         [](Opener* s) -> ui::PopupPanel* {
             auto* sheet = new ui::ActionSheet(QString(), s, "取消", QString(), {"拍照"}, s);
             sheet->showInView(s->view());
             return sheet;
         },
         0},
    };
    for (const auto& c : cases) {
        for (const bool presents : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (presents ? ", presenting" : ", pushing"));
            clk::ManualClockScope clock;
            auto window = std::make_unique<ui::Window>();
            auto* stack = new ui::NavigationController(new ui::ViewController);
            window->setRootViewController(stack);
            window->makeKeyAndVisible();
            auto* screen = new Opener;
            screen->open = [stack, presents] {
                if (presents) {
                    stack->presentViewController(new ui::ViewController, true);
                } else {
                    stack->pushViewController(new ui::ViewController, true);
                }
            };
            stack->pushViewController(screen, false);
            QPointer<ui::PopupPanel> panel = c.show(screen);
            clock->advance(500);
            ASSERT_NE(panel->buttonAtIndex(c.yes), nullptr);
            krtest::tapOn(window.get(), panel->buttonAtIndex(c.yes));
            clock->advance(500);
            const QString yes = QString::number(c.yes);
            EXPECT_EQ(screen->told, (QStringList{yes, yes})) << "tap, then the end of the panel";
            EXPECT_FALSE(panel->isVisible());
            window.reset();
            krtest::flushDeletes();
        }
    }
}

}  // namespace overlaysgowiththeirscreen
