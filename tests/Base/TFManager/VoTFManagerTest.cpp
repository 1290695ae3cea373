/*
 * Installs VoTFManagerVC on a bare screen and checks what it does to the text fields wrapped in
 * TFModel objects: the shared bar above the keyboard, the walk from field to field, and the shift
 * or scroll that keeps the edited field in sight. The manager attaches itself as a child
 * controller of the screen, and the tests reach it and its bar from there. Delayed steps run on a
 * manual clock, so a test must advance it before it looks at a result. Cases in a loop share one
 * screen, so each takes its manager off before the next installs another.
 */
#include "Base/TFManager/TFModel.h"
#include "Base/TFManager/VoTFKeyBoardToolBarView.h"
#include "Base/TFManager/VoTFManagerVC.h"

#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace {

// Long enough for a delayed step and the keyboard's slide that follows it.
constexpr int kSettleMs = 400;
// The keyboard with the manager's bar on top of it.
constexpr qreal kKeyboardTop = 667 - 216 - VoTFKeyBoardToolBarView::kHeight;

// A window with one empty screen, made afresh for each test. The tests add fields to the screen,
// install the manager over them, start editing and let the clock run.
class VoTFManagerTest : public ::testing::Test {
protected:
    // Declared before the window, so the manual clock is in place when the window is built and is
    // still there when the window goes.
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    ui::ViewController* screen = new ui::ViewController;

    void SetUp() override {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // The first responder is asked for through a static call, not through this window, so
        // editing ends while the fields still exist and does not reach into the next test.
        window->endEditing();
        window.reset();
    }

    // Every field is 40 high, so one placed at y ends at y + 40. The expected shifts and offsets
    // below are worked out from that bottom edge.
    static ui::TextField* addField(ui::View* to, qreal y, const QString& placeholder = {}) {
        auto* field = new ui::TextField(QRectF(20, y, 335, 40));
        field->setPlaceholder(placeholder);
        to->addSubview(field);
        return field;
    }
    // Takes the first child controller for the manager, which holds as long as a test gives the
    // screen no other children. Null when nothing is installed.
    VoTFManagerVC* manager() const {
        const auto children = screen->childViewControllers();
        return children.isEmpty() ? nullptr : qobject_cast<VoTFManagerVC*>(children.first());
    }
    void install(ui::ScrollView* scrollView, const TFModelArray& models) {
        // The manager asks for its models through a callback. The lambda holds its own copy of the
        // list, so it does not depend on the caller's argument staying alive.
        VoTFManagerVC::installManagerForVC(screen, scrollView, [models] { return models; });
        ASSERT_NE(manager(), nullptr);
    }
    void settle() { clock->advance(kSettleMs); }
};

TEST_F(VoTFManagerTest, RefusedInstallsSayWhyAndAttachNothing) {
    ui::TextField* field = addField(screen->view(), 100);
    const auto model = TFModel::modelWithTextFiled(field, nullptr, 0);
    struct Case {
        const char* what;
        bool withScreen;
        TFModelArray models;
        QString message;  // empty: installed
    };
    // The third row puts a good model before the bad object. Its field must still end up without a
    // delegate, so one bad entry refuses the whole list and not just itself.
    const Case cases[] = {
        {"no screen", false, {model}, "VoTFManagerVC：安装失败，您传入的控制器不合法，不能为nil"},
        {"no models", true, {}, "VoTFManagerVC：安装失败，您传入的textField数组不合法，没有数据"},
        {"another kind of object among the models",
         true,
         {model, std::make_shared<QObject>()},
         "VoTFManagerVC：安装失败，tfModels数组内部的对象不是TFModel模型对象"},
        {"one good model", true, {model}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the lines compared below come from this install alone.
        console::Capture console;
        // A lambda captures variables, not members of another object by name, so the case's list
        // gets a local of its own.
        const TFModelArray models = c.models;
        VoTFManagerVC::installManagerForVC(c.withScreen ? screen : nullptr, nullptr,
                                           [models] { return models; });
        EXPECT_EQ(console.lines(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(screen->childViewControllers().size(), c.message.isEmpty() ? 1 : 0);
        EXPECT_EQ(field->delegate() != nullptr, c.message.isEmpty());
        // Runs after the refused cases too, where there is no manager to take off.
        VoTFManagerVC::uninstallManagerForVC(screen);
    }
}

TEST_F(VoTFManagerTest, FindsTheFirstEmptyFieldOrSaysTheArrayIsBad) {
    ui::TextField* filled = addField(screen->view(), 100);
    ui::TextField* empty = addField(screen->view(), 200);
    filled->setText("13800000000");
    const auto filledModel = TFModel::modelWithTextFiled(filled, nullptr, 0);
    const auto emptyModel = TFModel::modelWithTextFiled(empty, nullptr, 0);

    // Compares pointers: the result must be the very model handed in, not an equal one.
    EXPECT_EQ(VoTFManagerVC::checkNullValueInTFModels({filledModel, emptyModel}), emptyModel);
    empty->setText("x");
    EXPECT_EQ(VoTFManagerVC::checkNullValueInTFModels({filledModel, emptyModel}), nullptr);
    console::Capture console;
    // A wrong kind of object gives neither a model from the list nor null, since null already
    // means that every field is filled. The result is a new model without a field, and one line
    // goes to the console.
    const auto fresh = VoTFManagerVC::checkNullValueInTFModels({std::make_shared<QObject>()});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->textField(), nullptr);
    EXPECT_EQ(console.lines().size(), 1);
}

TEST_F(VoTFManagerTest, BarFollowsTheFieldsTopToBottom) {
    // Handed over out of order; the bar walks them as they stand on screen.
    ui::TextField* bottom = addField(screen->view(), 300, "备注");
    ui::TextField* top = addField(screen->view(), 100, "姓名");
    ui::TextField* middle = addField(screen->view(), 200, "电话");
    install(nullptr, {TFModel::modelWithTextFiled(bottom, nullptr, 0),
                      TFModel::modelWithTextFiled(top, nullptr, 0),
                      TFModel::modelWithTextFiled(middle, nullptr, 0)});
    VoTFKeyBoardToolBarView* bar = manager()->keyBoardToolBarView();
    for (ui::TextField* f : {top, middle, bottom}) {
        EXPECT_EQ(f->inputAccessoryView(), bar);
    }
    // With several fields both arrows stay visible; at the ends of the walk they are disabled, not
    // hidden.
    EXPECT_FALSE(bar->preBtn()->hidden());
    EXPECT_FALSE(bar->nextBtn()->hidden());

    struct Step {
        const char* what;
        std::function<void()> act;
        ui::TextField* editing;
        bool previousEnabled;
        bool nextEnabled;
        QString hint;
    };
    // The steps build on one another: each starts from the field the step before left in editing,
    // so their order matters. The handlers are called directly, which a disabled button does not
    // prevent, so at either end the handler itself must stay on the same field.
    const Step steps[] = {
        {"tap on the top field", [&] { top->becomeFirstResponder(); }, top, false, true, "姓名"},
        {"previous on the first field", [&] { bar->preBtnClick(); }, top, false, true, "姓名"},
        {"next", [&] { bar->nextBtnClick(); }, middle, true, true, "电话"},
        {"next onto the last field", [&] { bar->nextBtnClick(); }, bottom, true, false, "备注"},
        {"next on the last field", [&] { bar->nextBtnClick(); }, bottom, true, false, "备注"},
        {"previous", [&] { bar->preBtnClick(); }, middle, true, true, "电话"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        settle();
        EXPECT_EQ(ui::Keyboard::firstResponder(), s.editing);
        EXPECT_EQ(bar->preBtn()->isEnabled(), s.previousEnabled);
        EXPECT_EQ(bar->nextBtn()->isEnabled(), s.nextEnabled);
        EXPECT_EQ(bar->msgLabel()->text(), s.hint);
        EXPECT_EQ(bar->superview(), window.get());  // shown above the keyboard
    }
    bar->doneBtnClick();
    EXPECT_EQ(ui::Keyboard::firstResponder(), nullptr);
}

TEST_F(VoTFManagerTest, ASingleFieldHasNoPreviousOrNext) {
    install(nullptr, {TFModel::modelWithTextFiled(addField(screen->view(), 100), nullptr, 0)});
    VoTFKeyBoardToolBarView* bar = manager()->keyBoardToolBarView();
    // With nowhere to go the arrows are hidden, not merely disabled as they are at the ends of a
    // longer walk.
    EXPECT_TRUE(bar->preBtn()->hidden());
    EXPECT_TRUE(bar->nextBtn()->hidden());
    EXPECT_FALSE(bar->doneBtn()->hidden());
}

TEST_F(VoTFManagerTest, ScreenShiftsUpOnlyWhenTheKeyboardWouldCoverTheField) {
    struct Case {
        const char* what;
        qreal y;
        double insetBottom;
        qreal shift;
    };
    // The shift is the keyboard's top less the field's bottom and its asked room, and 0 if that is
    // not negative. A field at kKeyboardTop - 45 ends 5 above the keyboard; with 10 of room asked
    // it is 5 short, so the screen moves by -5. At kKeyboardTop - 50 the field ends 10 above, the
    // room just fits and nothing moves.
    const Case cases[] = {
        {"well above the keyboard", 100, 0, 0},
        {"low on the screen", 500, 0, kKeyboardTop - 540},
        {"above it but short of the asked room", kKeyboardTop - 45, 10, -5},
        {"its room ends right at the keyboard", kKeyboardTop - 50, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::TextField* field = addField(screen->view(), c.y);
        install(nullptr, {TFModel::modelWithTextFiled(field, nullptr, c.insetBottom)});
        field->becomeFirstResponder();
        settle();
        EXPECT_EQ(screen->view()->transform(), QTransform::fromTranslate(0, c.shift));
        window->endEditing();
        settle();
        // The shift must be undone completely once editing ends, or the next case would start from
        // a moved screen.
        EXPECT_TRUE(screen->view()->transform().isIdentity());
        // The manager goes before the field it was given, so it is not left managing a deleted
        // one.
        VoTFManagerVC::uninstallManagerForVC(screen);
        delete field;
    }
}

TEST_F(VoTFManagerTest, ScrollViewBringsTheFieldAboveTheKeyboard) {
    struct Case {
        const char* what;
        qreal y;  // in the content
        qreal topInset;
        qreal offset;
    };
    // With a top inset of 20 the content's top position is offset -20, so a field that needs no
    // scrolling is expected there and not at 0.
    const Case cases[] = {
        // The field's bottom (840) ends where the keyboard begins: 64 + 840 - offset = top.
        {"a field far down", 800, 0, 840 - (kKeyboardTop - 64)},
        {"a field near the top", 100, 0, 0},
        {"a field near the top under an inset", 100, 20, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts 64 below the window's top and ends at its bottom edge, 64 + 603 = 667, so the
        // keyboard covers its lower part.
        auto* scroll = new ui::ScrollView(QRectF(0, 64, 375, 603));
        scroll->setContentSize(QSizeF(375, 1200));
        scroll->setContentInset(QMarginsF(0, c.topInset, 0, 0));
        screen->view()->addSubview(scroll);
        ui::TextField* field = addField(scroll, c.y);
        install(scroll, {TFModel::modelWithTextFiled(field, nullptr, 0)});
        field->becomeFirstResponder();
        settle();
        EXPECT_EQ(scroll->contentOffset(), QPointF(0, c.offset));
        // With a scroll view given, the scrolling alone makes the room; shifting the screen as
        // well would move the field twice.
        EXPECT_TRUE(screen->view()->transform().isIdentity());
        window->endEditing();
        VoTFManagerVC::uninstallManagerForVC(screen);
        delete scroll;
    }
}

TEST_F(VoTFManagerTest, DoneBringsAScrollViewBackWithinItsContent) {
    struct Case {
        const char* what;
        bool returnKey;  // else the bar's done button
        qreal bottomInset;
        qreal offsetBefore;
        qreal offsetAfter;
    };
    // 1200 of content in 603 of view: the largest offset is 597 plus the bottom inset.
    const Case cases[] = {
        {"scrolled beyond the end", false, 0, 700, 597},
        {"scrolled beyond the end, return key", true, 0, 700, 597},
        {"within the content", false, 0, 400, 400},
        {"within the content and its bottom inset", true, 260, 700, 700},
    };
    // The bottom inset raises the limit: with 260 the largest offset is 597 + 260 = 857, so 700
    // stays. Without it 700 is beyond 597 and comes back to it, while 400 is left alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* scroll = new ui::ScrollView(QRectF(0, 64, 375, 603));
        scroll->setContentSize(QSizeF(375, 1200));
        scroll->setContentInset(QMarginsF(0, 0, 0, c.bottomInset));
        screen->view()->addSubview(scroll);
        ui::TextField* field = addField(scroll, 800);
        install(scroll, {TFModel::modelWithTextFiled(field, nullptr, 0)});
        field->becomeFirstResponder();
        settle();
        // Set after the clock has run, so the manager's own scrolling for the keyboard is over and
        // cannot replace this offset.
        scroll->setContentOffset(QPointF(0, c.offsetBefore));
        if (c.returnKey) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // Sent to the editor inside the field, where typed keys arrive. sendEvent returns once
            // the key is handled, so the clock can be advanced right after it.
            QApplication::sendEvent(field->editor(), &press);
        } else {
            manager()->keyBoardToolBarView()->doneBtnClick();
        }
        settle();
        EXPECT_EQ(scroll->contentOffset(), QPointF(0, c.offsetAfter));
        EXPECT_FALSE(field->isFirstResponder());
        VoTFManagerVC::uninstallManagerForVC(screen);
        delete scroll;
    }
}

TEST_F(VoTFManagerTest, AFieldWithAnotherInputViewTakesOverATenthOfASecondLater) {
    ui::TextField* name = addField(screen->view(), 100);
    ui::TextField* phone = addField(screen->view(), 200);
    ui::TextField* city = addField(screen->view(), 300);
    // Stands in for the keyboard while the city field is edited; the other two fields have no
    // input view of their own.
    auto* picker = new ui::View(QRectF(0, 0, 375, 180));
    install(nullptr, {TFModel::modelWithTextFiled(name, nullptr, 0),
                      TFModel::modelWithTextFiled(phone, nullptr, 0),
                      TFModel::modelWithTextFiled(city, picker, 0)});
    VoTFKeyBoardToolBarView* bar = manager()->keyBoardToolBarView();
    name->becomeFirstResponder();
    settle();

    struct Step {
        const char* what;
        std::function<void()> act;
        int advanceMs;
        ui::TextField* editing;
    };
    // Fields with the same input view hand over at once. When the input view changes, the old
    // field gives up editing immediately and the new one starts 100 ms later, with no first
    // responder in between. The waits add up across steps: 0 + 99 ms is still too early, and 1 ms
    // more brings the city field.
    const Step steps[] = {
        {"next between two keyboard fields", [&] { bar->nextBtnClick(); }, 0, phone},
        {"next onto the picker field", [&] { bar->nextBtnClick(); }, 0, nullptr},
        {"not quite a tenth later", [] {}, 99, nullptr},
        {"a tenth later", [] {}, 1, city},
        {"back to a keyboard field", [&] { bar->preBtnClick(); }, 0, nullptr},
        {"and a tenth later", [] {}, 100, phone},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Advances by exact amounts instead of settle(), whose 400 ms would run straight past the
        // moment of the handover.
        clock->advance(s.advanceMs);
        EXPECT_EQ(ui::Keyboard::firstResponder(), s.editing);
        // The picker is in the window just while its field is edited, so it must already be gone
        // during the wait on the way back.
        EXPECT_EQ(picker->superview(), s.editing == city ? window.get() : nullptr);
    }
}

TEST_F(VoTFManagerTest, UninstallDetachesTheManagerAndDropsItsPendingSteps) {
    // Low enough to need a shift: it ends at 540, below the keyboard's top, so an adjustment that
    // still ran after the uninstall would show in the transform.
    ui::TextField* field = addField(screen->view(), 500);
    install(nullptr, {TFModel::modelWithTextFiled(field, nullptr, 0),
                      TFModel::modelWithTextFiled(addField(screen->view(), 550), nullptr, 0)});
    field->becomeFirstResponder();  // an adjustment is now due in a tenth of a second
    VoTFManagerVC::uninstallManagerForVC(screen);
    EXPECT_TRUE(screen->childViewControllers().isEmpty());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->inputAccessoryView(), nullptr);
    // Cleared by hand, so that anything but the identity after the wait can come only from a step
    // that outlived the manager.
    screen->view()->setTransform(QTransform());
    settle();
    EXPECT_TRUE(screen->view()->transform().isIdentity());
    // Editing again is the plain field's own business now.
    field->becomeFirstResponder();
    settle();
    // The field is as low as before, yet the screen stays put, because no manager listens to it
    // any longer.
    EXPECT_TRUE(screen->view()->transform().isIdentity());
    VoTFManagerVC::uninstallManagerForVC(screen);  // nothing left to remove
    // A null screen is accepted as well and does nothing.
    VoTFManagerVC::uninstallManagerForVC(nullptr);
}

}  // namespace
