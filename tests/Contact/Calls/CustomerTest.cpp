/*
 * Drives the customer editor and the address-book picker it opens by taps and typing, and checks
 * the fields, the messages, the request bodies and the customers the service ends up storing. Most
 * tests open an editor over the app's stack, fill it, save, and wait for the answer to reach an
 * Opener, which collects the saved customers. The picker lies in a stack of its own, presented
 * over the editor, and writes the chosen name and number back into the editor's fields. Faults and
 * address-book settings must be in place before the tap that uses them. The last tests leave the
 * editor and check the service's own refusals and the buttons of a customer row.
 */
#include "../Texts/TextsDriver.h"
#include "CallTest.h"

#include "Base/BaseNavController.h"
#include "Contact/Calls/CoreAddressBookVC.h"
#include "Contact/Calls/KRAddCustomerViewController.h"
#include "Contact/Calls/KRCustomersTableViewCell.h"
#include "KrBuildPaths.h"
#include "Network/KRInterface.h"
#include "TestSupport.h"

#include "AddressBook/AddressBook.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/SearchBar.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/ActionSheet.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace customertest {

using krtest::waitUntil;

// Operation codes of the two saves: the first adds customers from a cusList, the second changes
// one customer by its cusId.
constexpr int kAddCustomers = 3046;
constexpr int kModifyCustomer = 3061;

// Whoever opened the editor: keeps the saved customers.
class Opener : public QObject, public KRAddCustomerViewDelegate {
public:
    // Called once a save has succeeded, so the length of the list counts successful saves; a
    // refused save leaves it as it was.
    void addCustomeWithModelInfo(const KRCustomerInfo& customer) override { saved << customer; }
    QList<KRCustomerInfo> saved;
};

class CustomerTest : public krtest::CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logInTheCourier();
    }
    // The defaults give an empty form for adding, with nobody told of the result. The push is
    // unanimated, and settle() then lets the editor come to rest before it is tapped.
    KRAddCustomerViewController* openEditor(qint32 style = KRAddCustomerViewController::kStyleAdd,
                                            const KRCustomerInfo& customer = {},
                                            KRAddCustomerViewDelegate* delegate = nullptr) {
        auto* editor = new KRAddCustomerViewController(style, customer, delegate);
        stack()->pushViewController(editor, false);
        settle();
        return editor;
    }
    // Save is tapped by its place in the bar, 15 points in from the window's right edge and 42
    // down, so a change to the bar's layout would make this miss.
    void tapSave() { krtest::tap(window.get(), QPointF(window->bounds().width() - 15, 42)); }
    // The old text is cleared directly, but the new text goes through the keys, so that the
    // field's limits and filters apply to it.
    void retype(ui::TextField* field, const QString& text) {
        field->setText(QString());
        typeInto(field, text);
    }
    // An address or note left out empties its field, so nothing of an earlier fill() stays behind.
    void fill(KRAddCustomerViewController* editor, const QString& name, const QString& phone,
              const QString& address = QString(), const QString& mark = QString()) {
        retype(editor->textNickname(), name);
        retype(editor->textPhone(), phone);
        retype(editor->textAddress(), address);
        retype(editor->textMark(), mark);
    }
    // A customer added through the editor, the service's answer in opener.saved, its HUD gone.
    void addThroughEditor(Opener& opener, const QString& name, const QString& phone,
                          const QString& address = QString()) {
        // Returns void because it asserts. A failure here ends only this helper, so callers wrap
        // it in ASSERT_NO_FATAL_FAILURE before they use opener.saved[0].
        fill(openEditor(KRAddCustomerViewController::kStyleAdd, {}, &opener), name, phone, address);
        // Counted before saving, so the wait below also works for an opener that already holds
        // customers.
        const qsizetype before = opener.saved.size();
        tapSave();
        ASSERT_TRUE(waitUntil([&] { return opener.saved.size() == before + 1; }));
        // Lets the editor slide away, then drops the success message so that the caller's checks
        // see just their own.
        settle();
        clearMessages();
    }
    // The picker the editor's address-book button opens, with the people read.
    CoreAddressBookVC* openPicker(KRAddCustomerViewController* editor) {
        // Null means that no stack was presented, which some tests expect and others assert
        // against. The picker is the first controller of the presented stack.
        tapOn(editor->addressBookButton());
        settle();
        auto* stack = qobject_cast<BaseNavController*>(presented());
        if (!stack || stack->viewControllers().isEmpty()) {
            return nullptr;
        }
        auto* picker = qobject_cast<CoreAddressBookVC*>(stack->viewControllers().first());
        // Granted, the people come from the book's own thread; refused, nothing comes.
        EXPECT_TRUE(krtest::waitUntil([&] {
            // The wait ends when there is no picker, when people have arrived, or when access is
            // denied. Without the last condition a refused book would wait until the time ran out,
            // as its list stays empty.
            return !picker || !picker->dataArray().isEmpty() ||
                   abook::authorizationStatus() == abook::AuthorizationStatus::Denied;
        }));
        return picker;
    }
    // Titles in index order, the cancel button's included, so a position in this list is the index
    // buttonAtIndex() takes.
    static QStringList buttonTitles(ui::ActionSheet* sheet) {
        QStringList titles;
        for (int i = 0; i < sheet->numberOfButtons(); ++i) {
            titles << sheet->buttonTitleAtIndex(i);
        }
        return titles;
    }
    // Replaces the whole file on each call. The QFile closes as the function returns, so the cards
    // are written out before anyone opens the path.
    static QString writeCards(const QByteArray& cards) {
        const QString path = QDir(krtest::tempDir()).filePath("cards.vcf");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(cards);
        return path;
    }
};

TEST_F(CustomerTest, TypingStopsAtEachFieldsLimit) {
    KRAddCustomerViewController* editor = openEditor();
    EXPECT_EQ(editor->textPhone()->keyboardType(), ui::KeyboardType::NumberPad);
    struct Case {
        const char* name;
        // A pointer to the getter, so that one table can name different fields of the same editor.
        ui::TextField* (KRAddCustomerViewController::*field)() const;
        const char* typed;
        const char* kept;
    };
    // The name's limit is a weight of ten. "王a五" weighs 2+1+2=5, so "bcdef" fills it and "g" stays
    // out; "张三李四a" weighs nine, and an emoji of two units would make eleven. Address and note
    // count characters up to thirty: the emoji case has 29 already, and two more units would pass
    // the limit.
    const Case cases[] = {
        // Chinese characters weigh two: five fill the name.
        {"five Chinese", &KRAddCustomerViewController::textNickname, "张三李四王五", "张三李四王"},
        {"ten letters", &KRAddCustomerViewController::textNickname, "abcdefghijk", "abcdefghij"},
        {"mixed", &KRAddCustomerViewController::textNickname, "王a五bcdefg", "王a五bcdef"},
        // A typed blank stays; once in the field it weighs like any other character.
        {"blank", &KRAddCustomerViewController::textNickname, "ab cd", "ab cd"},
        {"blank weighs", &KRAddCustomerViewController::textNickname, "abc defghij", "abc defghi"},
        {"address", &KRAddCustomerViewController::textAddress,
         "张江路1号3栋502室张江路1号3栋502室张江路1号3栋50",
         "张江路1号3栋502室张江路1号3栋502室张江路1号3栋5"},
        {"note", &KRAddCustomerViewController::textMark, "1234567890123456789012345678901",
         "123456789012345678901234567890"},
        // A character of two units that would pass the limit stays out whole.
        {"emoji past the name's ten", &KRAddCustomerViewController::textNickname,
         "张三李四a\xF0\x9F\x98\x80", "张三李四a"},
        {"emoji past the address's thirty", &KRAddCustomerViewController::textAddress,
         "张江路1号3栋502室张江路1号3栋502室张江路1号3栋\xF0\x9F\x98\x80",
         "张江路1号3栋502室张江路1号3栋502室张江路1号3栋"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TextField* field = (editor->*c.field)();
        // Emptied and typed key by key, since the limits are applied as the text comes in.
        retype(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.kept));
    }
    // A twelfth digit leaves eleven and moves on to the address.
    retype(editor->textPhone(), QStringLiteral("138001380001"));
    EXPECT_EQ(editor->textPhone()->text(), "13800138000");
    // The digit that does not fit is what moves the focus; the eleven digits before it stay.
    EXPECT_EQ(focus(), editor->textAddress());
    // Return moves from the name to the number and from the address to the note.
    tapOn(editor->textNickname());
    pressReturn();
    EXPECT_EQ(focus(), editor->textPhone());
    tapOn(editor->textAddress());
    pressReturn();
    EXPECT_EQ(focus(), editor->textMark());
}

TEST_F(CustomerTest, SavingChecksNameAndNumberFirstAndSendsNothing) {
    KRAddCustomerViewController* editor = openEditor();
    EXPECT_EQ(editor->titleLabel()->text(), "添加客户");
    struct Case {
        const char* name;
        const char* phone;
        const char* shown;
    };
    // A name of blanks counts as no name. The three bad numbers are one of ten digits, one that
    // begins with 2 and one that begins with 12.
    const Case cases[] = {
        {"", "13800138000", "请输入姓名！"},
        {"   ", "13800138000", "请输入姓名！"},
        {"王五", "", "请输入联系方式！"},
        {"王五", "1380013800", "手机号格式有误！"},
        {"王五", "23800138000", "手机号格式有误！"},
        {"王五", "12800138000", "手机号格式有误！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        fill(editor, QString::fromUtf8(c.name), QString::fromUtf8(c.phone));
        // Counted after the form is filled, so the comparison covers the save alone.
        const qint64 sent = requestsSent();
        tapSave();
        // Read without waiting: the form is checked within the tap, before anything goes to the
        // service.
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.shown)});
        EXPECT_EQ(requestsSent(), sent);
        clearMessages();
    }
    EXPECT_TRUE(bodiesWithCode(kAddCustomers).isEmpty());
}

TEST_F(CustomerTest, AddingSendsOneJsonTextAndKeepsTheServicesId) {
    Opener opener;
    KRAddCustomerViewController* editor =
        openEditor(KRAddCustomerViewController::kStyleAdd, {}, &opener);
    fill(editor, QStringLiteral("王 五"), QStringLiteral("15012345678"),
         QStringLiteral("张江路 1号"), QStringLiteral("白天 在家"));
    tapSave();
    ASSERT_TRUE(waitUntil([&] { return !opener.saved.isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"添加成功"});

    // The body's cusList is an array whose one item is a text holding JSON, not an object, so it
    // has to be parsed a second time.
    const QList<QJsonObject> sent = bodiesWithCode(kAddCustomers);
    ASSERT_EQ(sent.size(), 1);
    const QJsonArray list = sent[0].value("cusList").toArray();
    ASSERT_EQ(list.size(), 1);
    ASSERT_TRUE(list[0].isString());
    // Compared as objects, so the order of the keys does not matter. The blanks typed inside the
    // name, address and note are gone, and the avatar is sent as an empty text.
    EXPECT_EQ(QJsonDocument::fromJson(list[0].toString().toUtf8()).object(),
              (QJsonObject{{"name", "王五"},
                           {"phone", "15012345678"},
                           {"addr", "张江路1号"},
                           {"mark", "白天在家"},
                           {"avatar", ""}}));
    const QJsonArray stored = service->control("GET", "customers").value("customers").toArray();
    ASSERT_EQ(stored.size(), 1);
    ASSERT_EQ(opener.saved.size(), 1);
    // The form never had an id: the one handed to the opener comes from the service's answer and
    // is what a later change needs.
    EXPECT_EQ(opener.saved[0].customerId, stored[0]["cusId"].toString());
    EXPECT_EQ(opener.saved[0].customerName, "王五");
    EXPECT_EQ(opener.saved[0].address, "张江路1号");
    settle();
    EXPECT_EQ(stack()->viewControllers().size(), 1) << "the editor went back";
}

// The number field holds a phone number: one copied grouped by dashes comes in as its 11
// digits, as the phone pad of the other number fields takes it, and the customer is added.
TEST_F(CustomerTest, APastedNumberIsAddedAsItsElevenDigits) {
    Opener opener;
    KRAddCustomerViewController* editor =
        openEditor(KRAddCustomerViewController::kStyleAdd, {}, &opener);
    retype(editor->textNickname(), QStringLiteral("王五"));
    // The tap gives the number field the focus, which is where the paste goes.
    tapOn(editor->textPhone());
    // Thirteen characters with the dashes: they must be dropped before the limit of eleven is
    // applied, or the last digits would be lost.
    krtest::texts::paste(QStringLiteral("150-1234-5678"));
    EXPECT_EQ(editor->textPhone()->text(), "15012345678");
    tapSave();
    ASSERT_TRUE(waitUntil([&] { return !opener.saved.isEmpty(); }));
    const QList<QJsonObject> sent = bodiesWithCode(kAddCustomers);
    ASSERT_EQ(sent.size(), 1);
    const QJsonArray list = sent[0].value("cusList").toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(list[0].toString().toUtf8()).object().value("phone"),
              "15012345678");
}

TEST_F(CustomerTest, ChangingACustomerWithoutIdIsRefusedAndKeepsTheForm) {
    // customerId stays empty. The editor does not check for it, so the request goes out with an
    // empty cusId and the refusal is the service's.
    KRCustomerInfo customer;
    customer.customerName = QStringLiteral("赵六");
    customer.phone = QStringLiteral("13600008888");
    customer.mark = QStringLiteral("放门卫");
    Opener opener;
    KRAddCustomerViewController* editor =
        openEditor(KRAddCustomerViewController::kStyleModify, customer, &opener);
    EXPECT_EQ(editor->titleLabel()->text(), "修改客户资料");
    EXPECT_EQ(editor->textNickname()->text(), "赵六");
    EXPECT_EQ(editor->textPhone()->text(), "13600008888");
    EXPECT_EQ(editor->textAddress()->text(), "");
    EXPECT_EQ(editor->textMark()->text(), "放门卫");
    tapSave();
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"客户不存在"});
    const QList<QJsonObject> sent = bodiesWithCode(kModifyCustomer);
    // One request shows that the message came from the service and not from a check in the form.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("cusId"), "");
    EXPECT_EQ(sent[0].value("name"), "赵六");
    EXPECT_EQ(sent[0].value("avatar"), "");
    // A refusal neither tells the opener nor closes the editor, so what the courier typed is still
    // there to be corrected.
    EXPECT_TRUE(opener.saved.isEmpty());
    EXPECT_EQ(stack()->topViewController(), editor);
    EXPECT_EQ(editor->textNickname()->text(), "赵六");
}

TEST_F(CustomerTest, AnAddedCustomerCanBeChangedByItsId) {
    Opener opener;
    ASSERT_NO_FATAL_FAILURE(
        addThroughEditor(opener, QStringLiteral("王五"), QStringLiteral("15012345678")));

    // The customer as the first save returned it, id included; without the id the service would
    // refuse the change.
    KRAddCustomerViewController* changing =
        openEditor(KRAddCustomerViewController::kStyleModify, opener.saved[0], &opener);
    retype(changing->textPhone(), QStringLiteral("15012345679"));
    tapSave();
    // The same opener hears both saves, the adding first and the change second.
    ASSERT_TRUE(waitUntil([&] { return opener.saved.size() == 2; }));
    EXPECT_EQ(messages(), QStringList{"修改成功"});
    EXPECT_EQ(opener.saved[1].customerId, opener.saved[0].customerId);
    const QJsonArray stored = service->control("GET", "customers").value("customers").toArray();
    // Still one customer: the change replaced the number in place and added no second entry.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["phone"], "15012345679");
}

// Changing a stored customer: what the picker hands over, and what the courier typed before
// opening it, stay in the fields when the editor shows again, and are what is saved.
TEST_F(CustomerTest, AChangedCustomerKeepsThePickAcrossThePickersClosing) {
    Opener opener;
    ASSERT_NO_FATAL_FAILURE(addThroughEditor(
        opener, QStringLiteral("王五"), QStringLiteral("15012345678"), QStringLiteral("旧地址")));

    KRAddCustomerViewController* editor =
        openEditor(KRAddCustomerViewController::kStyleModify, opener.saved[0], &opener);
    EXPECT_EQ(editor->textNickname()->text(), "王五");
    // Typed before the picker opens, so it would be lost if the editor filled its fields from the
    // stored customer again when it reappears.
    retype(editor->textAddress(), QStringLiteral("新地址"));
    // The order matters: the second round picks nobody and expects the name and number the first
    // round left in the fields.
    const struct Case {
        const char* name;
        bool pick;  // else the picker's back button
        QString nameShown;
        QString phoneShown;
    } cases[] = {
        {"阿明's second number picked", true, "阿明", "13512345678"},
        {"the picker closed without a pick", false, "阿明", "13512345678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreAddressBookVC* picker = openPicker(editor);
        ASSERT_NE(picker, nullptr);
        if (c.pick) {
            tapRow(picker->tableView(), 0, 0);
            settle();
            ui::ActionSheet* sheet = picker->numberSheet();
            ASSERT_NE(sheet, nullptr);
            // Index 1 is the second of 阿明's three numbers, 13512345678.
            tapOn(sheet->buttonAtIndex(1));
        } else {
            // The back button is tapped by its place at the left end of the bar.
            krtest::tap(window.get(), QPointF(20, 42));
        }
        settle();
        ASSERT_EQ(presented(), nullptr);
        EXPECT_EQ(editor->textNickname()->text(), c.nameShown);
        EXPECT_EQ(editor->textPhone()->text(), c.phoneShown);
        EXPECT_EQ(editor->textAddress()->text(), "新地址");
    }
    // Saved once, after both rounds, so the stored customer shows that the fields and the saved
    // values agree.
    tapSave();
    ASSERT_TRUE(waitUntil([&] { return opener.saved.size() == 2; }));
    const QJsonArray stored = service->control("GET", "customers").value("customers").toArray();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["name"].toString(), "阿明");
    EXPECT_EQ(stored[0]["phone"].toString(), "13512345678");
    EXPECT_EQ(stored[0]["addr"].toString(), "新地址");
}

// A second "保存" before the answer sends nothing: the service stores the customer once.
TEST_F(CustomerTest, ASecondSaveBeforeTheAnswerAddsNothing) {
    Opener opener;
    KRAddCustomerViewController* editor =
        openEditor(KRAddCustomerViewController::kStyleAdd, {}, &opener);
    fill(editor, QStringLiteral("王五"), QStringLiteral("15012345678"));
    // Holds the answer back until releaseAwaited(), which keeps the first save under way while the
    // button is tapped again.
    service->fault(kAddCustomers, "wait", {{"count", 1}});
    tapSave();
    // The first request must have arrived before the count is taken, or it could be mistaken for
    // one sent by the second tap.
    ASSERT_TRUE(waitForCode(kAddCustomers));
    const qint64 sent = requestsSent();
    tapSave();
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitUntil([&] { return !opener.saved.isEmpty(); }));
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_EQ(bodiesWithCode(kAddCustomers).size(), 1);
    // The service's list is checked as well as the requests, since a doubled customer is the harm
    // to be avoided.
    EXPECT_EQ(service->control("GET", "customers").value("customers").toArray().size(), 1);
    EXPECT_EQ(opener.saved.size(), 1);
}

// While the save is out the address book does not open: the answer takes the editor away,
// and the book would be left over the screen the editor was opened from, a person picked in it
// going nowhere. A failed save keeps the editor, and the book opens again.
TEST_F(CustomerTest, TheAddressBookOpensNotWhileTheSaveIsOut) {
    // The controllers themselves are kept, not their number, so the check at the end also notices
    // a different screen in the same place.
    const QList<ui::ViewController*> before = stack()->viewControllers();
    Opener opener;
    KRAddCustomerViewController* editor =
        openEditor(KRAddCustomerViewController::kStyleAdd, {}, &opener);
    fill(editor, QStringLiteral("王五"), QStringLiteral("15012345678"));
    // The refused round comes first because it leaves the editor open for the second; a successful
    // save takes the editor off the stack.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "saved");
        // A held answer without a body is the service's own once it is let go; with a body, that
        // refusal is sent in its place.
        QJsonObject held{{"count", 1}};
        if (refused) {
            held.insert("body", QJsonObject{{"code", 500}, {"msg", "客户已满"}});
        }
        service->fault(kAddCustomers, "wait", held);
        tapSave();
        // Requests add up over the rounds: the refused save is the first, the successful one the
        // second.
        ASSERT_TRUE(waitForCode(kAddCustomers, refused ? 1 : 2));
        // Tapped while the answer is still held, so the editor is between its request and the
        // reply.
        tapOn(editor->addressBookButton());
        settle();
        EXPECT_EQ(presented(), nullptr) << "the address book opened while the save is out";
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
        settle();
        clearMessages();
        if (refused) {
            ASSERT_EQ(stack()->topViewController(), editor);
            // The refusal must open the way to the book again, not just leave the editor in place.
            EXPECT_NE(openPicker(editor), nullptr) << "the book opens no more";
            krtest::tap(window.get(), QPointF(20, 42));  // the picker's back button
            settle();
            ASSERT_EQ(presented(), nullptr);
        }
    }
    EXPECT_EQ(presented(), nullptr) << "the address book left over the list";
    // The editor has gone and the stack is exactly what it was before it was pushed.
    EXPECT_EQ(stack()->viewControllers(), before);
    ASSERT_EQ(opener.saved.size(), 1);
    EXPECT_EQ(opener.saved[0].customerName, "王五");
}

TEST_F(CustomerTest, AFailedAddShowsItsTextAndTheCourierMaySaveAgain) {
    // The fault serves one request, so the second save gets the service's ordinary answer.
    service->fault(kAddCustomers, "body",
                   {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "客户已满"}}}});
    Opener opener;
    KRAddCustomerViewController* editor =
        openEditor(KRAddCustomerViewController::kStyleAdd, {}, &opener);
    fill(editor, QStringLiteral("王五"), QStringLiteral("15012345678"));
    tapSave();
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"客户已满"});
    EXPECT_TRUE(opener.saved.isEmpty());
    // Cleared so that the last check sees the message of the second save alone.
    clearMessages();
    tapSave();
    ASSERT_TRUE(waitUntil([&] { return !opener.saved.isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"添加成功"});
}

TEST_F(CustomerTest, AnOpenerGoneBeforeTheReplyIsNotCalled) {
    auto opener = std::make_unique<Opener>();
    KRAddCustomerViewController* editor =
        openEditor(KRAddCustomerViewController::kStyleAdd, {}, opener.get());
    fill(editor, QStringLiteral("王五"), QStringLiteral("15012345678"));
    tapSave();
    // The opener goes after the save has been tapped and before the reply is waited for, so the
    // reply finds an editor whose opener no longer exists.
    opener.reset();
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"添加成功"});
    // The editor's reference has emptied itself along with the opener. It is read before any
    // settle(), as a saved editor goes back and may not outlive the slide.
    EXPECT_EQ(editor->delegate(), nullptr);
}

TEST_F(CustomerTest, APersonWithThreeNumbersIsAskedWhichOne) {
    KRAddCustomerViewController* editor = openEditor();
    fill(editor, QStringLiteral("原来"), QStringLiteral("13900000000"));
    CoreAddressBookVC* picker = openPicker(editor);
    ASSERT_NE(picker, nullptr);
    // The list has 27 groups whether or not anyone is in them, so a letter's section is fixed: A
    // is 0, S is 18, Z is 25.
    ASSERT_EQ(picker->dataArray().size(), 27);
    EXPECT_EQ(picker->titleLabel()->text(), "通讯录");
    EXPECT_EQ(picker->tableView()->sectionIndexView()->titles().size(), 27);

    // 阿明 heads group "A".
    tapRow(picker->tableView(), 0, 0);
    settle();
    ui::ActionSheet* sheet = picker->numberSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), " 【 阿明 】 共有3个号码，请选择其中的1个号码");
    EXPECT_EQ(buttonTitles(sheet),
              (QStringList{"18712345678", "13512345678", "01088886666", "取消"}));
    // Cancelling closes the sheet but not the picker, and the editor's fields keep what they had.
    tapOn(sheet->buttonAtIndex(sheet->cancelButtonIndex()));
    settle();
    EXPECT_NE(presented(), nullptr) << "the picker stays";
    EXPECT_EQ(editor->textNickname()->text(), "原来");
    EXPECT_EQ(editor->textPhone()->text(), "13900000000");

    tapRow(picker->tableView(), 0, 0);
    settle();
    // Asked for again after the second tap, since the sheet from the first one has been dismissed.
    sheet = picker->numberSheet();
    ASSERT_NE(sheet, nullptr);
    tapOn(sheet->buttonAtIndex(1));
    settle();
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(editor->textNickname()->text(), "阿明");
    EXPECT_EQ(editor->textPhone()->text(), "13512345678");
}

TEST_F(CustomerTest, EachNumberButtonPicksTheNumberItShows) {
    // The source file is changed before the picker opens and reads it.
    abook::setSourceFile(
        writeCards("BEGIN:VCARD\r\nVERSION:3.0\r\nN:孙;八;;;\r\n"
                   "TEL;TYPE=HOME:021-6888,0000\r\n"
                   "TEL;TYPE=CELL:13600009999\r\nEND:VCARD\r\n"));
    KRAddCustomerViewController* editor = openEditor();
    CoreAddressBookVC* picker = openPicker(editor);
    ASSERT_NE(picker, nullptr);
    // Group "S".
    tapRow(picker->tableView(), 18, 0);
    settle();
    ui::ActionSheet* sheet = picker->numberSheet();
    ASSERT_NE(sheet, nullptr);
    // The dash is taken out and the comma stays: "021-6888,0000" fills one button and is not split
    // into two, so index 1 is still the mobile number.
    EXPECT_EQ(buttonTitles(sheet), (QStringList{"0216888,0000", "13600009999", "取消"}));
    tapOn(sheet->buttonAtIndex(1));
    settle();
    EXPECT_EQ(editor->textPhone()->text(), "13600009999");
}

TEST_F(CustomerTest, OneNumberIsTakenAsItIsAndAnInternationalOneFailsTheSave) {
    KRAddCustomerViewController* editor = openEditor();
    CoreAddressBookVC* picker = openPicker(editor);
    ASSERT_NE(picker, nullptr);
    // 周九 in group "Z", after 张三, with "+86 13600001234".
    ASSERT_EQ(picker->dataArray()[25].size(), 3);
    tapRow(picker->tableView(), 25, 2);
    settle();
    // With a single number there is nothing to choose: no sheet appears and the picker closes on
    // the tap.
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(editor->textNickname()->text(), "周九");
    // The picked text is fifteen characters long and stays whole: the limit of eleven works on
    // typing, not on what the picker sets. The check at saving is what turns it down.
    EXPECT_EQ(editor->textPhone()->text(), "+86 13600001234");
    const qint64 sent = requestsSent();
    tapSave();
    EXPECT_EQ(messages(), QStringList{"手机号格式有误！"});
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_TRUE(bodiesWithCode(kAddCustomers).isEmpty());
}

TEST_F(CustomerTest, SearchingByNameListsTheMatchesToPickFrom) {
    KRAddCustomerViewController* editor = openEditor();
    CoreAddressBookVC* picker = openPicker(editor);
    ASSERT_NE(picker, nullptr);
    // Typing brings up the cancel button at once, while the matches arrive later and have to be
    // waited for.
    typeInto(picker->searchBar()->textField(), QStringLiteral("王"));
    EXPECT_TRUE(picker->searchBar()->showsCancelButton());
    EXPECT_EQ(picker->searchBar()->cancelButton()->title(), "取消");
    // The matches come from the book's own thread.
    ASSERT_TRUE(krtest::waitUntil([&] { return !picker->searchArray().isEmpty(); }))
        << "no matches came";
    ASSERT_EQ(picker->searchArray().size(), 2);
    // Matches are listed in a table of their own, so the row is tapped there and not in the
    // picker's grouped table.
    ui::TableView* results = picker->searchController()->searchResultsTableView();
    EXPECT_FALSE(results->hidden());
    EXPECT_EQ(results->numberOfRowsInSection(0), 2);
    tapRow(results, 0, 1);
    settle();
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(editor->textNickname()->text(), "王五");
    EXPECT_EQ(editor->textPhone()->text(), "15012345678");
}

TEST_F(CustomerTest, DeniedAccessShowsWhyAndOffersNoUpdate) {
    // Denied before the picker opens, so it never builds its table and shows the explanation in
    // its place.
    abook::setAuthorizationStatus(abook::AuthorizationStatus::Denied);
    KRAddCustomerViewController* editor = openEditor();
    CoreAddressBookVC* picker = openPicker(editor);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->tableView(), nullptr);
    ASSERT_NE(picker->messageLabel(), nullptr);
    EXPECT_EQ(picker->messageLabel()->text(),
              "通讯录禁止访问\n\n\n\n 请打开“设置”-“隐私”-“通讯录”允许程序访问");
    EXPECT_TRUE(picker->rightItem()->title().isEmpty()) << "no 更新";
    // Back leaves the editor as it was.
    krtest::tap(window.get(), QPointF(20, 42));
    settle();
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(stack()->topViewController(), editor);
}

TEST_F(CustomerTest, RefusedAtTheFirstPromptTheListStaysEmpty) {
    // Here the refusal is given at the prompt, after the picker has opened: its table exists but
    // has no sections, unlike the case where access was denied beforehand.
    abook::setPromptAnswer(false);
    CoreAddressBookVC* picker = openPicker(openEditor());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(abook::promptCount(), 1);
    ASSERT_NE(picker->tableView(), nullptr);
    EXPECT_EQ(picker->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(picker->dataArray().isEmpty());
}

TEST_F(CustomerTest, TheServiceRefusesCustomersItCannotRead) {
    // Requests go straight through the interface, past the editor's checks, so that the refusals
    // seen are the service's own.
    KRInterface customers(&recorder);
    struct Case {
        const char* name;
        int type;
        QJsonObject param;
        const char* refusal;
    };
    // 0x54 takes a cusList and 0x68 a cusId; these are the interface's request types, not the
    // operation codes at the top. The bad number has ten digits, and the third case sends a text
    // where a list belongs.
    const Case cases[] = {
        {"bad number",
         0x54,
         {{"cusList", QJsonArray{R"({"name":"王五","phone":"1500000000"})"}}},
         "手机号格式错误"},
        {"no JSON text", 0x54, {{"cusList", QJsonArray{"name=王五"}}}, "客户数据错误"},
        {"no list", 0x54, {{"cusList", "王五"}}, "客户列表错误"},
        {"unknown customer", 0x68, {{"cusId", "404"}, {"phone", "15012345678"}}, "客户不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports pile up over the cases, so each case waits for one more than there were.
        const int before = int(recorder.reports.size());
        customers.interfaceWithType(c.type, c.param);
        ASSERT_TRUE(waitUntil([&] { return int(recorder.reports.size()) > before; }));
        // The service's refusal text arrives as the domain of the reported error.
        EXPECT_EQ(recorder.reports.last().error.domain(), QString::fromUtf8(c.refusal));
    }
    // None of the refused requests left a customer behind.
    EXPECT_TRUE(service->control("GET", "customers").value("customers").toArray().isEmpty());
}

// A list of two customer rows, hearing their buttons.
class RowList : public QObject,
                public ui::TableViewDataSource,
                public ui::TableViewDelegate,
                public KRCustomersCellDelegate {
public:
    int numberOfRowsInSection(ui::TableView*, int) override { return 2; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override {
        auto* cell = new KRCustomersTableViewCell;
        KRCustomerInfo customer;
        customer.customerName = path.row == 0 ? QStringLiteral("王五") : QStringLiteral("赵六");
        customer.phone = QStringLiteral("1500000000") + QString::number(path.row);
        // The cell is given its path along with the customer, as it passes that path back when one
        // of its buttons is tapped.
        cell->setCellForCustomers(customer, path);
        cell->setDelegate(this);
        return cell;
    }
    qreal heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override {
        return KRCustomersTableViewCell::kRowHeight;
    }
    // Keeps the row and the button number in the order of the taps, so one comparison covers which
    // row, which button and in what order.
    void krCustomersTableViewCell(const ui::IndexPath& path, int button) override {
        taps << std::make_pair(path.row, button);
    }
    QList<std::pair<int, int>> taps;
};

TEST_F(CustomerTest, ACustomerRowsButtonsReportCallAndMessage) {
    // Held by a unique_ptr so that it can be destroyed while the table and its cells still stand.
    auto list = std::make_unique<RowList>();
    auto* table = new ui::TableView(QRectF(0, 100, 375, 300));
    table->setDataSource(list.get());
    table->setDelegate(list.get());
    window->addSubview(table);
    // Asks the table for the cell it shows at the row; the cast gives null if there is none, which
    // the assertions below catch.
    const auto cellAt = [table](int row) {
        return qobject_cast<KRCustomersTableViewCell*>(table->cellForRowAtIndexPath({0, row}));
    };
    KRCustomersTableViewCell* first = cellAt(0);
    KRCustomersTableViewCell* second = cellAt(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->lblNickname()->text(), "赵六");
    EXPECT_EQ(second->lblPhone()->text(), "15000000001");
    tapOn(second->btnCallCustomer());
    tapOn(second->btnSendMsg());
    tapOn(first->btnSendMsg());
    // Button 1 is the call and 2 the message, so {1, 2} is the message button of the second row.
    EXPECT_EQ(list->taps, (QList<std::pair<int, int>>{{1, 1}, {1, 2}, {0, 2}}));
    second->setCellButtonHidden(true);
    EXPECT_TRUE(second->btnCallCustomer()->hidden());
    EXPECT_TRUE(second->btnSendMsg()->hidden());
    // Once the list is gone the buttons tell nobody.
    list.reset();
    // The cell still stands and its button can still be tapped, but the list it reported to has
    // been destroyed.
    tapOn(first->btnCallCustomer());
    delete table;
}

}  // namespace customertest
