#include "WalletDriver.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Defaults/Defaults.h"
#include "Model/City.h"
#include "MyCenter/Wallet/KRAccountDetailController.h"
#include "MyCenter/Wallet/KRAddBankCardViewController.h"
#include "MyCenter/Wallet/KRBankSucceeView.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "MyCenter/Wallet/KRWithdrawViewController.h"

#include "QtPrinters.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/PickerView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QDir>

namespace addcardtest {

const QString kNumber = QStringLiteral("6222020200112349876");

class AddCardTest : public krtest::wallet::WalletFlowTest {
protected:
    void TearDown() override {
        City::setResourcePath(QString());
        WalletFlowTest::TearDown();
    }
    KRAddBankCardViewController* open() {
        auto* screen = new KRAddBankCardViewController;
        push(screen);
        answeredSoFar();
        return screen;
    }
    // The bank picker, turned to the row and saved.
    void chooseBank(KRAddBankCardViewController* screen, int row) {
        tapOn(screen->bankButton());
        settle();
        ASSERT_NE(screen->bankPickerView(), nullptr);
        screen->bankPickerView()->selectRow(row, 0, false);
        tapOn(screen->pickerSaveButton());
        settle();
    }
    void turnWheel(ui::PickerView* wheels, int component, int rows) {
        krtest::turnWheel(window.get(), wheels, component, rows);
        settle();
    }
    // The city picker opened and its wheels turned to the rows as the courier turns them.
    KRSelectPickerView* turnCity(KRAddBankCardViewController* screen, int province, int city) {
        tapOn(screen->cityButton());
        settle();
        KRSelectPickerView* picker = screen->selectPickerView();
        ui::PickerView* wheels = picker->pickerView();
        turnWheel(wheels, 0, province - wheels->selectedRowInComponent(0));
        turnWheel(wheels, 1, city - wheels->selectedRowInComponent(1));
        EXPECT_EQ(wheels->selectedRowInComponent(0), province);
        EXPECT_EQ(wheels->selectedRowInComponent(1), city);
        return picker;
    }
    void chooseCity(KRAddBankCardViewController* screen, int province, int city) {
        tapOn(turnCity(screen, province, city)->saveButton());
        settle();
    }
    void bind(KRAddBankCardViewController* screen) {
        tapOn(screen->btnSubmit());
        settle();
    }
    // The wallet's bank row tapped and the form it opens filled; the form, or null (a failure).
    KRAddBankCardViewController* fillFromTheWallet(KRMyWalletViewController* wallet) {
        tapOn(wallet->bankRow());
        settle();
        auto* screen = top<KRAddBankCardViewController>();
        if (!screen) {
            ADD_FAILURE() << "the form did not open";
            return nullptr;
        }
        answeredSoFar();
        typeInto(screen->textBankNumber(), kNumber);
        chooseBank(screen, 0);
        chooseCity(screen, 0, 0);
        return screen;
    }
    // The wallet without a card, its bank row tapped, the form filled and bound, the binding
    // held by the service; the wallet.
    KRMyWalletViewController* bindHeldFromTheWallet() {
        setWallet({{"cards", QJsonArray()}});
        auto* wallet = new KRMyWalletViewController;
        push(wallet);
        answeredSoFar();
        KRAddBankCardViewController* screen = fillFromTheWallet(wallet);
        if (!screen) {
            return nullptr;
        }
        service->fault(3018, "wait", {{"count", 1}});
        bind(screen);
        if (!waitForCode(3018)) {
            ADD_FAILURE() << "no binding went out";
            return nullptr;
        }
        return wallet;
    }
};

// The first failed check is the one told; nothing goes out until all pass.
TEST_F(AddCardTest, ChecksInOrderHolderNumberBankCity) {
    KRAddBankCardViewController* screen = open();
    EXPECT_EQ(screen->textUserName()->text(), "张三") << "the stored courier's name";
    const struct {
        QString name;
        QString number;
        bool bank;
        bool city;
        QString message;
    } cases[] = {
        {"张", "", false, false, "姓名长度只能是2-5位"},
        {"张三丰李四王", kNumber, true, true, "姓名长度只能是2-5位"},
        {"张三", "622202020011234", true, true, "请输入正确的银行卡号"},
        {"ABCD", kNumber, false, false, "请选择银行类型"},
        {"张三", kNumber, true, false, "请选择开卡城市"},
    };
    for (const auto& c : cases) {
        KRAddBankCardViewController* form = open();
        form->textUserName()->setText(c.name);
        form->textBankNumber()->setText(c.number);
        if (c.bank) {
            chooseBank(form, 0);
        }
        if (c.city) {
            chooseCity(form, 2, 3);
        }
        clearMessages();
        bind(form);
        EXPECT_EQ(messages(), QStringList{c.message}) << c.name.toStdString();
        clearMessages();
        tapBarLeft();
    }
    answeredSoFar();
    EXPECT_TRUE(bodiesWithCode(3018).isEmpty());
    EXPECT_EQ(top(), screen);
}

TEST_F(AddCardTest, TheNumberTakesDigitsOnlyAndFewerThanTwenty) {
    KRAddBankCardViewController* screen = open();
    typeInto(screen->textBankNumber(), "62220202001123498");
    typeInto(screen->textBankNumber(), "76a .5");
    EXPECT_EQ(screen->textBankNumber()->text(), "6222020200112349876");
}

// The city goes out as row positions in the tree, not as the ids its nodes carry.
TEST_F(AddCardTest, TheCityIsSentAsRowPositionsAndTheServiceTakesTheCard) {
    KRAddBankCardViewController* screen = open();
    typeInto(screen->textBankNumber(), kNumber);
    chooseBank(screen, 1);
    EXPECT_EQ(screen->textBankName()->text(), "建设银行");
    chooseCity(screen, 2, 3);
    EXPECT_EQ(screen->textCardCity()->text(), "河北省 邯郸市");
    bind(screen);
    ASSERT_TRUE(waitForCode(3018));
    answeredSoFar();
    const QJsonObject body = bodiesWithCode(3018).first();
    EXPECT_EQ(body["provId"], "2");
    EXPECT_EQ(body["cityId"], "3");
    EXPECT_EQ(body["bankId"], "2");
    EXPECT_EQ(body["name"], "张三");
    EXPECT_EQ(body["cardNum"], kNumber);
    EXPECT_EQ(serviceWallet()["cards"].toArray().last()["cardNum"], kNumber);
    // Nowhere in the log in clear.
    for (const QString& line : quiet.lines()) {
        EXPECT_FALSE(line.contains(kNumber)) << line.toStdString();
    }
}

// The banks with others around and between them (null, 5, "x", [], true): the wheel holds
// the four banks only, in their order.
TEST_F(AddCardTest, ElementsThatAreNoDictionariesAreNoBanks) {
    service->fault(3017, "wrong-kinds", {{"kind", "elements"}, {"count", 1}});
    KRAddBankCardViewController* screen = open();
    QStringList banks;
    for (const QJsonObject& bank : screen->arrayBankCard()) {
        banks << bank.value("bankName").toString();
    }
    EXPECT_EQ(banks, (QStringList{"工商银行", "建设银行", "农业银行", "招商银行"}));
    tapOn(screen->bankButton());
    settle();
    ASSERT_NE(screen->bankPickerView(), nullptr);
    EXPECT_EQ(screen->bankPickerView()->numberOfRowsInComponent(0), 4);
    screen->bankPickerView()->selectRow(1, 0, false);
    tapOn(screen->pickerSaveButton());
    settle();
    EXPECT_EQ(screen->textBankName()->text(), "建设银行");
}

// A binding sends the city the field shows: the one last saved. Wheels turned and left, by
// "取消", by "开卡城市" tapped again or by "绑定" tapped while the picker is still up, count
// for nothing; only "保存" makes them the city.
TEST_F(AddCardTest, TheBindingSendsTheCityTheFieldShows) {
    enum class Then { Bind, Cancel, OpenAgainAndCancel, Save };
    const struct {
        const char* name;
        Then then;
        QString field;
        const char* provId;
        const char* cityId;
    } cases[] = {
        {"turned, 绑定 under the open picker", Then::Bind, "河北省 邯郸市", "2", "3"},
        {"turned and cancelled", Then::Cancel, "河北省 邯郸市", "2", "3"},
        {"turned, 开卡城市 again, cancelled", Then::OpenAgainAndCancel, "河北省 邯郸市", "2", "3"},
        {"turned and saved", Then::Save, "辽宁省 大连市", "5", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KRAddBankCardViewController* screen = open();
        typeInto(screen->textBankNumber(), kNumber);
        chooseBank(screen, 0);
        chooseCity(screen, 2, 3);
        KRSelectPickerView* picker = turnCity(screen, 5, 1);
        switch (c.then) {
            case Then::Bind:
                break;
            case Then::Cancel:
                tapOn(picker->cancelButton());
                break;
            case Then::OpenAgainAndCancel:
                tapOn(screen->cityButton());
                settle(600);
                EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), 2) << "the saved city";
                EXPECT_EQ(picker->pickerView()->selectedRowInComponent(1), 3);
                turnWheel(picker->pickerView(), 0, 1);
                tapOn(picker->cancelButton());
                break;
            case Then::Save:
                tapOn(picker->saveButton());
                break;
        }
        settle(600);
        EXPECT_EQ(screen->textCardCity()->text(), c.field);
        if (c.then != Then::Bind) {
            EXPECT_GE(picker->frame().top(), window->bounds().height()) << "slid away";
        }
        const qsizetype before = bodiesWithCode(3018).size();
        bind(screen);
        ASSERT_TRUE(waitForCode(3018, int(before) + 1));
        answeredSoFar();
        const QJsonObject body = bodiesWithCode(3018).last();
        EXPECT_EQ(body["provId"], c.provId);
        EXPECT_EQ(body["cityId"], c.cityId);
        ASSERT_EQ(top(), screen) << "no wallet to return to";
        settle(2500);  // the success overlay goes
        tapBarLeft();
    }
}

// 保存 tapped while the province the courier just flicked still glides: the city wheel turns
// to the new province's first city, and the field and the binding take what the wheels show.
TEST_F(AddCardTest, ACitySavedWhileTheProvinceGlidesIsTheOneTheWheelsShow) {
    KRAddBankCardViewController* screen = open();
    typeInto(screen->textBankNumber(), kNumber);
    chooseBank(screen, 0);
    chooseCity(screen, 2, 3);
    ASSERT_EQ(screen->textCardCity()->text(), "河北省 邯郸市");
    tapOn(screen->cityButton());
    settle(600);
    KRSelectPickerView* picker = screen->selectPickerView();
    krtest::flickWheel(window.get(), picker->pickerView(), 0, 1);
    clock->advance(100);
    tapOn(picker->saveButton());
    settle(600);
    EXPECT_EQ(screen->textCardCity()->text(), "山西省 太原市");
    bind(screen);
    ASSERT_TRUE(waitForCode(3018, 1));
    answeredSoFar();
    const QJsonObject body = bodiesWithCode(3018).last();
    EXPECT_EQ(body["provId"], "3");
    EXPECT_EQ(body["cityId"], "0");
    settle(2500);  // the success overlay goes
}

// The dimming under the bank panel keeps the form out of reach at every opening, not only
// the first: a tap on "开卡城市" through it would bring the city picker over the panel, and
// the panel's "保存" would then write a city other than the one the binding sends.
TEST_F(AddCardTest, TheDimmingTakesTheFormsTapsAtEveryOpeningOfTheBankPanel) {
    KRAddBankCardViewController* screen = open();
    typeInto(screen->textBankNumber(), kNumber);
    chooseBank(screen, 0);
    chooseCity(screen, 2, 3);
    const qreal bottom = window->bounds().height();
    const struct {
        bool save;
        int row;
        QString bank;
    } openings[] = {
        {false, 2, "工商银行"},
        {true, 1, "建设银行"},
        {false, 3, "建设银行"},
        {true, 3, "招商银行"},
    };
    int opening = 0;
    for (const auto& c : openings) {
        SCOPED_TRACE(opening++);
        tapOn(screen->bankButton());
        settle();
        ASSERT_NE(screen->bankPickerView(), nullptr);
        clearMessages();
        tapOn(screen->cityButton());
        settle(600);
        EXPECT_GE(screen->selectPickerView()->frame().top(), bottom) << "city picker slid up";
        tapOn(screen->btnSubmit());
        settle();
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_TRUE(bodiesWithCode(3018).isEmpty()) << "bound through the dimming";
        screen->bankPickerView()->selectRow(c.row, 0, false);
        tapOn(c.save ? screen->pickerSaveButton() : screen->pickerCancelButton());
        settle(600);
        EXPECT_EQ(screen->textBankName()->text(), c.bank);
        EXPECT_EQ(screen->textCardCity()->text(), "河北省 邯郸市");
    }
    bind(screen);
    ASSERT_TRUE(waitForCode(3018));
    answeredSoFar();
    const QJsonObject body = bodiesWithCode(3018).first();
    EXPECT_EQ(body["provId"], "2");
    EXPECT_EQ(body["cityId"], "3");
    EXPECT_EQ(body["bankId"], "4");
}

// Without the region file (and no copy kept) the city picker opens with empty wheels, a save
// chooses nothing, and the binding still asks for a city.
TEST_F(AddCardTest, WithoutTheRegionFileTheCityPickerIsEmptyAndACityIsStillAskedFor) {
    defaults::remove("ProviceArray");
    City::setResourcePath(QDir(krtest::tempDir()).filePath("city.json"));
    KRAddBankCardViewController* screen = open();
    typeInto(screen->textBankNumber(), kNumber);
    chooseBank(screen, 0);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        tapOn(screen->cityButton());
        settle();
        KRSelectPickerView* picker = screen->selectPickerView();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(0), 0);
        EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(1), 0);
        tapOn(picker->saveButton());
        settle(600);
        EXPECT_EQ(screen->textCardCity()->text(), "");
    }
    clearMessages();
    bind(screen);
    EXPECT_EQ(messages(), QStringList{"请选择开卡城市"});
    answeredSoFar();
    EXPECT_TRUE(bodiesWithCode(3018).isEmpty());
    EXPECT_EQ(top(), screen);
}

TEST_F(AddCardTest, ABindingEndsOnTheWalletShowingBound) {
    setWallet({{"cards", QJsonArray()}});
    auto* wallet = new KRMyWalletViewController;
    push(wallet);
    answeredSoFar();
    ASSERT_EQ(wallet->bankLabel()->text(), "未绑定");
    KRAddBankCardViewController* screen = fillFromTheWallet(wallet);
    ASSERT_NE(screen, nullptr);
    service->fault(3018, "wait");
    bind(screen);
    ASSERT_TRUE(waitForCode(3018));
    bind(screen);
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    EXPECT_EQ(bodiesWithCode(3018).size(), 1) << "one binding per answer";
    EXPECT_EQ(top(), wallet);
    const QList<KRBankSucceeView*> overlays = window->findChildren<KRBankSucceeView*>();
    ASSERT_EQ(overlays.size(), 1);
    EXPECT_EQ(overlays.first()->titleText(), "绑定成功");
    answeredSoFar();
    EXPECT_EQ(wallet->bankLabel()->text(), "已绑定");
}

// Back on the wallet from a binding, its new figures not in yet: the card is bound all the
// same, and 提现 opens the cash-out, not a second binding.
TEST_F(AddCardTest, TheWalletKnowsTheCardBoundBeforeItsNewFigures) {
    KRMyWalletViewController* wallet = bindHeldFromTheWallet();
    ASSERT_NE(wallet, nullptr);
    service->fault(3014, "wait", {{"count", 1}});
    const int asked = bodiesWithCode(3014).size();
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitForCode(3014, asked + 1));
    settle(2500);  // the overlay goes
    ASSERT_EQ(top(), wallet);
    EXPECT_EQ(wallet->bankLabel()->text(), "已绑定");
    tapOn(wallet->withdrawRow());
    settle();
    EXPECT_NE(top<KRWithdrawViewController>(), nullptr) << "not the cash-out";
    EXPECT_EQ(top<KRAddBankCardViewController>(), nullptr) << "a second binding";
}

// The wallet's answer asked before a binding (back from the account flow, the bank row tapped
// while it is slow) lands after the binding, the courier on a screen over the form: it tells
// of no card, and the wallet does not go back to it. The card stays bound, and 提现 opens the
// cash-out.
TEST_F(AddCardTest, AnAnswerAskedBeforeABindingLeavesTheCardBound) {
    setWallet({{"cards", QJsonArray()}});
    auto* wallet = new KRMyWalletViewController;
    push(wallet);
    answeredSoFar();
    ASSERT_EQ(wallet->bankLabel()->text(), "未绑定");
    tapBarRight();
    ASSERT_NE(top<KRAccountDetailController>(), nullptr);
    answeredSoFar();
    ASSERT_NO_FATAL_FAILURE(backToWalletAnswerHeld(wallet));
    KRAddBankCardViewController* screen = fillFromTheWallet(wallet);
    ASSERT_NE(screen, nullptr);
    // The binding's answer goes out with the next request's: the one the screen the courier
    // goes on to asks.
    service->fault(3018, "hold", {{"count", 1}});
    bind(screen);
    ASSERT_TRUE(waitForCode(3018));
    push(new KRAccountDetailController);
    ASSERT_TRUE(waitForCode(3021, 2));
    answeredSoFar();
    ASSERT_EQ(stack->viewControllers().size(), 3) << "the form goes from under it";
    ASSERT_EQ(serviceWallet().value("cards").toArray().size(), 1);
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
    settle(2500);  // the overlay goes

    ASSERT_NO_FATAL_FAILURE(backToWalletAnswerHeld(wallet));
    EXPECT_EQ(wallet->bankLabel()->text(), "已绑定");
    tapOn(wallet->withdrawRow());
    settle();
    EXPECT_NE(top<KRWithdrawViewController>(), nullptr) << "not the cash-out";
    EXPECT_EQ(top<KRAddBankCardViewController>(), nullptr) << "a second binding";
    EXPECT_EQ(releaseAwaited(), 1);
    answeredSoFar();
}

// A binding answered while the courier swipes back from a screen opened over the form, the
// form they were heading back to taken from under their finger: the swipe ends cleanly on what
// the stack holds then, the wallet when they let go past the middle, the screen they dragged
// when they turn back; whole and in place either way, with no strip of nothing beside it.
TEST_F(AddCardTest, ASwipeBackEndsCleanlyWhenTheBindingTakesTheFormFromUnderIt) {
    const struct {
        const char* name;
        qreal letGoAt;
        bool onWallet;
    } cases[] = {{"let go past the middle", 260, true}, {"turned back", 40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stack->popToRootViewController(false);
        krtest::flushDeletes();
        KRMyWalletViewController* wallet = bindHeldFromTheWallet();
        ASSERT_NE(wallet, nullptr);
        auto* over = new ui::ViewController;
        push(over);

        krtest::Touch finger(window.get(), QPointF(5, 300));
        for (int i = 1; i <= 10; ++i) {
            clock->advance(50);
            finger.moveTo(QPointF(5 + 10 * i, 300));
        }
        ASSERT_TRUE(stack->isTransitioning()) << "the swipe did not begin";
        EXPECT_EQ(releaseAwaited(), 1);
        answeredSoFar();
        krtest::flushDeletes();
        for (int i = 1; i <= 10; ++i) {
            clock->advance(50);
            finger.moveTo(QPointF(105 + (c.letGoAt - 105) * i / 10, 300));
        }
        finger.up();
        settle(1000);

        const QList<ui::ViewController*> expected =
            c.onWallet ? QList<ui::ViewController*>{stack->viewControllers().first(), wallet}
                       : QList<ui::ViewController*>{stack->viewControllers().first(), wallet, over};
        EXPECT_EQ(stack->viewControllers(), expected);
        EXPECT_FALSE(stack->isTransitioning());
        ui::View* shown = top()->view();
        EXPECT_EQ(stack->view()->subviews(), QList<ui::View*>{shown});
        EXPECT_EQ(shown->frame(), window->bounds()) << "half slid";
    }
}

// While a binding is out "绑定" takes no taps: a courier who corrects the card number meanwhile
// cannot ask for a second binding that would go nowhere. The answer, or the time-out, gives
// the button back.
TEST_F(AddCardTest, BindTakesNoTapsWhileABindingIsOut) {
    const struct {
        const char* outcome;
        bool answered;
    } cases[] = {{"unanswered for 20 s", false}, {"answered", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        KRAddBankCardViewController* screen = open();
        typeInto(screen->textBankNumber(), kNumber);
        chooseBank(screen, 0);
        chooseCity(screen, 1, 0);
        service->fault(3018, "wait", {{"count", 1}});
        const qsizetype before = bodiesWithCode(3018).size();
        bind(screen);
        ASSERT_TRUE(waitForCode(3018, int(before) + 1));
        EXPECT_FALSE(screen->btnSubmit()->userInteractionEnabled());
        EXPECT_EQ(screen->btnSubmit()->backgroundColor(), QColor(188, 188, 188));
        typeInto(screen->textBankNumber(), "\b1");
        clearMessages();
        bind(screen);
        EXPECT_TRUE(messages().isEmpty());
        // Counted once a second binding, had it gone out, has reached the service.
        ASSERT_TRUE(allAnswered());
        EXPECT_EQ(bodiesWithCode(3018).size(), before + 1);
        EXPECT_FALSE(screen->btnSubmit()->userInteractionEnabled());
        if (c.answered) {
            EXPECT_EQ(releaseAwaited(), 1);
            answeredSoFar();
        } else {
            clock->advance(20001);
            settle();
            // Only so nothing stays kept back: the time-out has had its say.
            service->control("POST", "release");
        }
        EXPECT_TRUE(screen->btnSubmit()->userInteractionEnabled()) << "not given back";
        EXPECT_EQ(screen->btnSubmit()->backgroundColor(), QColor(32, 198, 122));
        tapBarLeft();
    }
}

TEST_F(AddCardTest, AFailedBindingKeepsTheForm) {
    KRAddBankCardViewController* screen = open();
    typeInto(screen->textBankNumber(), kNumber);
    chooseBank(screen, 0);
    chooseCity(screen, 1, 0);
    service->fault(3018, "body", {{"body", QJsonObject{{"code", 202}, {"msg", "银行卡已绑定"}}}});
    bind(screen);
    ASSERT_TRUE(waitForCode(3018));
    answeredSoFar();
    EXPECT_TRUE(messages().contains("银行卡已绑定"));
    EXPECT_EQ(screen->textBankNumber()->text(), kNumber);
    EXPECT_EQ(screen->textBankName()->text(), "工商银行");
    EXPECT_EQ(screen->textCardCity()->text(), "天津 天津市");
    EXPECT_EQ(top(), screen);
}

// The bar-back member returns to the wallet across whatever lies between, and without a
// wallet in the stack goes back one level.
TEST_F(AddCardTest, BarBackReturnsToTheWalletElseOneLevel) {
    for (const bool withWallet : {true, false}) {
        SCOPED_TRACE(withWallet);
        ui::ViewController* root = top();
        KRMyWalletViewController* wallet = nullptr;
        if (withWallet) {
            wallet = new KRMyWalletViewController;
            push(wallet);
            answeredSoFar();
        }
        auto* between = new BaseViewController;
        push(between);
        KRAddBankCardViewController* screen = open();
        screen->onClickWithBarBack();
        settle();
        EXPECT_EQ(top(), withWallet ? static_cast<ui::ViewController*>(wallet) : between);
        stack->popToViewController(root, false);
        settle();
    }
}

// The holder's name is held within 10 weighted units (a Chinese character counts two) by the
// delegate and by the editing-changed event alike, never splitting a two-unit character; return
// in it moves on to the card number.
TEST_F(AddCardTest, TheHolderNameIsCutToTenUnitsAndReturnMovesToTheNumber) {
    KRAddBankCardViewController* screen = open();
    ui::TextField* name = screen->textUserName();
    const struct {
        const char* before;
        const char* added;
        bool accepted;
        const char* after;  // the field once the edit is refused
    } cases[] = {
        {"张三", "李四王五", false, "张三李四王"},
        {"张三李四", "ab", true, "张三李四"},
        {"张三李四", "abc", false, "张三李四ab"},
        {"张三李四a", "😀", false, "张三李四a"},
        {"", "abcdefghij", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before + std::string("+") + c.added);
        name->setText(QString::fromUtf8(c.before));
        const QString added = QString::fromUtf8(c.added);
        EXPECT_EQ(screen->textFieldShouldChangeCharacters(name, int(name->text().size()), 0, added),
                  c.accepted);
        EXPECT_EQ(name->text(), QString::fromUtf8(c.after));

        name->setText(QString::fromUtf8(c.before) + added);
        name->sendActions(ui::ControlEvent::EditingChanged);
        EXPECT_EQ(name->text(),
                  c.accepted ? QString::fromUtf8(c.before) + added : QString::fromUtf8(c.after));
    }
    EXPECT_TRUE(screen->textFieldShouldChangeCharacters(screen->textBankNumber(), 0, 0, "6"));

    screen->textFieldShouldReturn(name);
    settle();
    EXPECT_TRUE(screen->textBankNumber()->isFirstResponder());
}

// The panel's own city choice (the non-bank save), the districts kept from the tree, the
// argument-less cancel, and "绑定" turning green only with a held city, a number of 13 digits
// or more, a bank and a holder.
TEST_F(AddCardTest, ThePanelsOwnCityChoiceAndTheSubmitButtonsLook) {
    const QColor green(32, 198, 122);
    const QColor grey(188, 188, 188);
    KRAddBankCardViewController* screen = open();
    typeInto(screen->textBankNumber(), kNumber);
    chooseBank(screen, 1);
    screen->setBankButtonStatusWithInfoInput();
    EXPECT_EQ(screen->btnSubmit()->backgroundColor(), grey) << "no city held";
    EXPECT_FALSE(screen->btnSubmit()->userInteractionEnabled());

    KRSelectPickerView* picker = turnCity(screen, 2, 3);
    EXPECT_EQ(screen->areaArray().size(), 16);
    EXPECT_EQ(screen->areaArray().first().name, "东城区");
    EXPECT_EQ(screen->areaArray().last().name, "延庆区");
    screen->changeToInputViewFromPickerView(picker);
    settle(600);
    EXPECT_LT(picker->frame().top(), window->bounds().height()) << "still up";
    screen->cancelShowPickerView();
    settle(600);
    EXPECT_GE(picker->frame().top(), window->bounds().height()) << "slid away";
    EXPECT_EQ(screen->textCardCity()->text(), "");

    screen->pickerSaveClick();  // the panel, last opened for the city, saves its own choice
    settle(600);
    ASSERT_TRUE(screen->selectedPv().has_value());
    ASSERT_TRUE(screen->selectedCt().has_value());
    EXPECT_EQ(screen->selectedPv()->name, "北京");
    EXPECT_EQ(screen->selectedCt()->name, "北京市");
    EXPECT_EQ(screen->textCardCity()->text(), "北京 北京市");

    const struct {
        const char* holder;
        QString number;
        bool ready;
    } cases[] = {
        {"张三", kNumber, true}, {"张三", "6222020200112", true}, {"张三", "622202020011", false},
        {"", kNumber, false},    {"a", "6222020200112", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder + (" " + c.number.toStdString()));
        screen->textUserName()->setText(QString::fromUtf8(c.holder));
        screen->textBankNumber()->setText(c.number);
        screen->setBankButtonStatusWithInfoInput();
        EXPECT_EQ(screen->btnSubmit()->backgroundColor(), c.ready ? green : grey);
        EXPECT_EQ(screen->btnSubmit()->userInteractionEnabled(), c.ready);
    }
}

}  // namespace addcardtest
