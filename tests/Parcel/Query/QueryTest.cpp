/*
 * Drives the parcel query form, the company picker and the result page on a navigation stack
 * against the test service, and checks the KRMyExpress record by itself. A number typed or scanned
 * asks for a company guess (3063); a guess that makes the form valid sends the query (3048), and a
 * trace in the reply pushes the result page and empties the form. The picker joins a common list
 * (3004) with the whole list (3062), which is cached in KRGlobalVariables and so outlives a
 * screen. Many tests hold a reply with a "wait" fault, change something on screen, then release it
 * to fix the order of events.
 */
#include "../../Contact/Texts/TextsDriver.h"
#include "../Scanning/ScanDriver.h"

#include "Account/KRCompanyModel.h"
#include "Parcel/Query/KRLogisticsViewCell.h"
#include "Parcel/Query/KRMyExpress.h"
#include "Parcel/Query/KRQueryCCListViewController.h"
#include "Parcel/Query/KRQueryExpressController.h"
#include "Parcel/Query/KRQueryResultController.h"
#include "Parcel/Scanning/KRQueryScanController.h"
#include "Store/KRGlobalVariables.h"

#include "Base/BaseNavController.h"
#include "Network/KRInterface.h"
#include "Network/KRServiceConstants.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/ImageView.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <functional>

namespace parcelquerytest {

// Type 1 is also what the companies of the cached whole list carry, so a model made here can stand
// for one picked from that list.
std::shared_ptr<KRCompanyModel> company(const QString& id, const QString& name) {
    auto model = std::make_shared<KRCompanyModel>();
    model->setCompanyID(id);
    model->companyName = name;
    model->companyModelType = 1;
    return model;
}

// The parcel query against devservice: numbers starting "SD" suggest 顺达快递 (7), "XX" a
// name without id, others nothing; SD2026030100101 has a three-step trace, ...102 an empty
// one and ...103 a reply with nothing in it.
class ParcelQueryTest : public krtest::scan::ScanFlowTest {
protected:
    void SetUp() override {
        ScanFlowTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // The cache belongs to a singleton and outlives a test. Left filled, it would keep the
        // form from asking for the list, and tests that wait for the 3062 reply would fail.
        KRGlobalVariables::sharedInstance().arrayCourierCompany.reset();
    }
    void TearDown() override {
        KRGlobalVariables::sharedInstance().arrayCourierCompany.reset();
        ScanFlowTest::TearDown();
    }
    KRQueryExpressController* openForm() {
        auto* form = new KRQueryExpressController;
        stack->pushViewController(form, true);
        settle();
        return form;
    }
    // The form's company guess, when one went out, has had its reply.
    void guessAnswered(KRQueryExpressController* form) {
        // With no guess out, isQuerying() is already false and this returns at once, so it can
        // also follow a scan that asks nothing.
        ASSERT_TRUE(krtest::waitUntil([&] { return !form->isQuerying(); }));
        settle();
    }
    // The reply to the count-th request carrying code has reached the screen that asked.
    void answered(int code, int count = 1) {
        // The count runs over the whole test, not from the last call: the second guess of a test
        // is answered(3063, 2), even when the first was awaited long before.
        ASSERT_TRUE(replyHandled(code, count));
        settle();
    }
    // The form shows its validity through the submit button, which takes touches only while number
    // and company are both good enough to query.
    static bool takesTouches(KRQueryExpressController* form) {
        return form->btnSubmit()->userInteractionEnabled();
    }
};

TEST_F(ParcelQueryTest, TheNinthCharacterMakesTheFormValidAndTypingStopsAt24) {
    KRQueryExpressController* form = openForm();
    // The company comes first because without one the form stays invalid at any length, and the
    // ninth character would change nothing.
    form->queryCCListViewWithCompany(company("7", "顺达快递"));
    ui::TextField* field = form->textNumbers();
    field->setText("12345678");
    // The form is asked before the field changes, so it must judge the text as it will be: "9" put
    // in at position 8 makes nine characters. Below, replacing one character at 8 with nothing
    // leaves eight, and the button goes grey.
    EXPECT_TRUE(form->textFieldShouldChangeCharacters(field, 8, 0, "9"));
    EXPECT_TRUE(takesTouches(form));
    field->setText("123456789");
    EXPECT_TRUE(form->textFieldShouldChangeCharacters(field, 8, 1, ""));
    EXPECT_FALSE(takesTouches(form));

    field->setText("");
    const QString thirty = "123456789012345678901234567890";
    // False here means that the form has already set the cut text itself. If it answered true, the
    // field would go on to insert all thirty characters.
    EXPECT_FALSE(form->textFieldShouldChangeCharacters(field, 0, 0, thirty));
    EXPECT_EQ(field->text(), thirty.left(24));
}

// The courier's finger on the window: a tap on the number field opens its keyboard and
// keeps it, with the clear button beside a typed number; a tap beside the fields puts it away.
TEST_F(ParcelQueryTest, ATapOnTheNumberKeepsItsKeyboardAndOneBesideItPutsItAway) {
    KRQueryExpressController* form = openForm();
    ui::TextField* field = form->textNumbers();
    field->setText("SF1234");
    // Converted to window coordinates because the tap is given to the window, not to the button.
    const QRectF button = form->btnSubmit()->convertRect(form->btnSubmit()->bounds(), nullptr);
    // The order of the cases matters: each starts from the state the one before left, so the
    // second tap finds the field editing and the last finds it at rest.
    const struct Case {
        const char* name;
        std::function<void()> tap;
        bool editing;
    } cases[] = {
        {"the number field", [&] { tapOn(field); }, true},
        {"the field again while it edits", [&] { tapOn(field); }, true},
        {"the blank below the button",
         [&] { krtest::tap(window.get(), button.center() + QPointF(0, 80)); }, false},
        {"the number field after the blank", [&] { tapOn(field); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tap();
        settle();
        EXPECT_EQ(ui::Keyboard::firstResponder() == field, c.editing);
        EXPECT_EQ(field->isClearButtonShown(), c.editing);
        EXPECT_EQ(field->text(), "SF1234");
    }
}

// A grey "开始查询" takes no touch of its own: a tap on it is a tap beside the fields, which
// puts the keyboard away; the number's end of editing asks for a guess, and the guessed
// company makes the form valid and sends the query.
TEST_F(ParcelQueryTest, ATapOnTheGreyStartEndsEditingAndTheGuessQueries) {
    KRQueryExpressController* form = openForm();
    ui::TextField* field = form->textNumbers();
    tapOn(field);
    ASSERT_EQ(ui::Keyboard::firstResponder(), field);
    krtest::texts::typeKeys("7310012345678");
    ASSERT_EQ(field->text(), "7310012345678");
    ASSERT_FALSE(takesTouches(form)) << "no company yet: grey";
    tapOn(form->btnSubmit());
    EXPECT_EQ(ui::Keyboard::firstResponder(), nullptr);
    guessAnswered(form);
    const QList<QJsonObject> guesses = requestBodiesWithCode(3063);
    ASSERT_EQ(guesses.size(), 1);
    EXPECT_EQ(guesses.first().value("odd").toString(), "7310012345678");
    EXPECT_EQ(form->textCourier()->text(), "中联快运");
    // Nothing was tapped after the guess; the query goes out as a result of its reply.
    answered(3048);
    const QList<QJsonObject> queries = requestBodiesWithCode(3048);
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(queries.first().value("corId").toString(), "12");
    EXPECT_EQ(queries.first().value("odd").toString(), "7310012345678");
    EXPECT_TRUE(hudTexts().contains("查无此单"));
}

// The number still being edited when the result is pushed asks for its guess as the form
// goes; that guess, answered after the form has emptied itself, fills nothing in.
TEST_F(ParcelQueryTest, AGuessAnsweredAfterTheResultLeavesTheFormEmpty) {
    KRQueryExpressController* form = openForm();
    // With a company already picked, nine typed characters make the form valid without a guess, so
    // the query can go out while the field is still being edited.
    form->queryCCListViewWithCompany(company("7", "顺达快递"));
    tapOn(form->textNumbers());
    krtest::texts::typeKeys("7310012345678");
    ASSERT_TRUE(takesTouches(form));
    service->fault(3063, "wait", {{"count", 1}});
    // The service knows no trace for this number, as the test before shows with "查无此单". This
    // one-step body makes the result page open all the same.
    const QJsonObject trace{{"code", 200},
                            {"msg", ""},
                            {"procList", QJsonArray{QJsonObject{{"content", "快件已揽收"},
                                                                {"status", 1},
                                                                {"time", "2026-03-01 08:12:40"}}}}};
    service->fault(3048, "body", {{"count", 1}, {"body", trace}});
    tapOn(form->btnSubmit());
    answered(3048);
    ASSERT_TRUE(krtest::waitUntil([&] { return qobject_cast<KRQueryResultController*>(top()); }));
    settle();
    ASSERT_TRUE(krtest::waitUntil([&] { return requestBodiesWithCode(3063).size() == 1; }))
        << "the guess of the number's end of editing";
    // The guess is still held here, so an empty company field shows that the form cleared itself
    // when the result was pushed, before the late answer could play a part.
    EXPECT_EQ(form->textCourier()->text(), "");
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(3063, 1));
    settle();
    EXPECT_EQ(form->textCourier()->text(), "");
    EXPECT_EQ(form->companyModel()->companyID(), "");
    EXPECT_FALSE(form->isQuerying());

    tapBackOnBar();
    ASSERT_EQ(top(), form);
    EXPECT_EQ(form->textNumbers()->text(), "");
    EXPECT_EQ(form->textCourier()->text(), "");
    tapOn(form->btnSubmit());
    settle();
    // The one query is the one sent before the result opened; the tap on the emptied form must not
    // add a second.
    EXPECT_EQ(requestBodiesWithCode(3048).size(), 1) << "an empty form asks nothing";
}

TEST_F(ParcelQueryTest, AScanIsTakenWholeAndBlankOnesAreLeft) {
    KRQueryExpressController* form = openForm();
    // The first scan is 30 characters long, past the 24 at which typing stops, and must still be
    // kept whole. The three spaces after it leave that number in the field.
    const struct {
        QString scanned;
        QString field;
    } cases[] = {
        {"QQ1234567890123456789012345678", "QQ1234567890123456789012345678"},
        {"   ", "QQ1234567890123456789012345678"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scanned.toStdString());
        form->scanViewWithMachineReadableCodeObject(c.scanned);
        guessAnswered(form);
        EXPECT_EQ(form->textNumbers()->text(), c.field);
    }
    // Only the whole scan was a guess; a blank text asks nothing.
    const QList<QJsonObject> guesses = requestBodiesWithCode(3063);
    ASSERT_EQ(guesses.size(), 1);
    EXPECT_EQ(guesses.at(0).value("odd").toString(), cases[0].scanned);
}

TEST_F(ParcelQueryTest, OneGuessAtATime) {
    KRQueryExpressController* form = openForm();
    service->fault(3063, "wait", {{"count", 1}});
    form->textNumbers()->setText("QQ12345678");
    form->textFieldShouldEndEditing(form->textNumbers());
    form->textFieldShouldEndEditing(form->textNumbers());
    // This waits for the first request only and can't show that a second never comes. The guess
    // asked for further down settles that.
    ASSERT_TRUE(krtest::waitUntil([&] { return requestBodiesWithCode(3063).size() == 1; }));
    EXPECT_TRUE(form->isQuerying());
    EXPECT_EQ(releaseAwaited(), 1);
    answered(3063);
    EXPECT_FALSE(form->isQuerying());
    // A second guess sent on the double end of editing would be the second one asked here.
    form->textFieldShouldEndEditing(form->textNumbers());
    answered(3063, 2);
    // One guess from the double end of editing and one from the single end after it. Had the
    // double end sent two, there would be three by now.
    EXPECT_EQ(requestBodiesWithCode(3063).size(), 2);
    EXPECT_EQ(requestBodiesWithCode(3063).last().value("odd").toString(), "QQ12345678");
}

// The courier types a number, leaves the field, and corrects the number (typed anew, or
// scanned) before that number's guess has answered. The first number's company goes with no
// other number: the corrected one has a guess of its own, and the query goes out with the
// company guessed for the number it carries, or not at all.
TEST_F(ParcelQueryTest, AGuessNamesTheCompanyOnlyOfTheNumberItWasAskedFor) {
    const struct Case {
        const char* name;
        QString first;
        QString corrected;
        bool scanned;
        QString company;  // the company field once every answer has come
        QString query;    // "corId odd" of the one query that went out; empty: none
        QString result;   // the result page's number line; empty: the form stays
    } cases[] = {
        {"retyped without a company", "7310012345678", "123456789012", false, "", "", ""},
        {"retyped to a number of 中联快运", "123456789012", "7310012345678", false, "中联快运",
         "12 7310012345678", ""},
        {"scanned a parcel of 顺达快递", "7310012345678", "SD2026030100101", true, "",
         "7 SD2026030100101", "顺达快递：SD2026030100101"},
    };
    const auto tapBesideFields = [this](KRQueryExpressController* form) {
        const QRectF button = form->btnSubmit()->convertRect(form->btnSubmit()->bounds(), nullptr);
        krtest::tap(window.get(), button.center() + QPointF(0, 80));
        settle();
    };
    // Every answer has come, also those the answers themselves asked for.
    const auto chainAnswered = [this] {
        // The start value of -1 can't equal a count, so the loop runs at least once. It ends after
        // a pass in which no reply led to a new request, such as a guess that sends a query.
        qint64 seen = -1;
        while (seen != requestsSent()) {
            seen = requestsSent();
            ASSERT_TRUE(allAnswered());
            settle();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request log spans all the cases, so the counts taken here let mid() below pick out
        // the requests of this case alone.
        const qsizetype guessesBefore = requestBodiesWithCode(3063).size();
        const qsizetype queriesBefore = requestBodiesWithCode(3048).size();
        KRQueryExpressController* form = openForm();
        // Only the first number's guess is held. The corrected number's guess meets no fault, but
        // the form may still keep it back until the first has answered.
        service->fault(3063, "wait", {{"count", 1}});
        tapOn(form->textNumbers());
        krtest::texts::typeKeys(c.first);
        tapBesideFields(form);
        ASSERT_TRUE(krtest::waitUntil(
            [&] { return requestBodiesWithCode(3063).size() == guessesBefore + 1; }));
        // The scanner is opened from the form and shown the code; it must have closed again before
        // the checks below, which expect the form on top.
        if (c.scanned) {
            tapOn(form->btnScan());
            settle();
            ASSERT_TRUE(showTo(top(), code(cam::CodeKind::Code128, c.corrected)));
            settle();
        } else {
            tapOn(form->textNumbers());
            for (qsizetype i = 0; i < c.first.size(); ++i) {
                krtest::texts::pressBackspace();
            }
            krtest::texts::typeKeys(c.corrected);
            tapBesideFields(form);
        }
        ASSERT_EQ(top(), form);
        ASSERT_EQ(form->textNumbers()->text(), c.corrected);

        EXPECT_EQ(releaseAwaited(), 1);
        chainAnswered();
        QStringList guessed;
        for (const QJsonObject& body : requestBodiesWithCode(3063).mid(guessesBefore)) {
            guessed << body.value("odd").toString();
        }
        // Exactly two guesses, in the order the numbers were entered: the correction must neither
        // be lost while the first guess is out nor be asked for twice.
        EXPECT_EQ(guessed, QStringList({c.first, c.corrected}));
        QStringList queried;
        for (const QJsonObject& body : requestBodiesWithCode(3048).mid(queriesBefore)) {
            queried << body.value("corId").toString() + " " + body.value("odd").toString();
        }
        // In the first case the late answer could name 中联快运 for the number that was replaced. No
        // query may follow, because the corrected number has no company of its own.
        EXPECT_EQ(queried, c.query.isEmpty() ? QStringList() : QStringList{c.query});
        if (c.result.isEmpty()) {
            ASSERT_EQ(top(), form);
            EXPECT_EQ(form->textCourier()->text(), c.company);
            EXPECT_EQ(takesTouches(form), !c.company.isEmpty());
        } else {
            auto* result = qobject_cast<KRQueryResultController*>(top());
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->lblNumber()->text(), c.result);
            // This case has the result page on top of the form, so it takes one more step back
            // than the others to clear the stack.
            tapBackOnBar();
        }
        tapBackOnBar();
    }
}

TEST_F(ParcelQueryTest, AGuessReplacesThePickedCompany) {
    KRQueryExpressController* form = openForm();
    const struct {
        QString number;
        QString companyId;
        QString shown;
    } cases[] = {
        {"QQ123456789", "", ""},          // no name: the picked company is dropped
        {"XX123456789", "", "未知快递"},  // a name without id: shown, still invalid
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        // Picked anew in each pass, since the guess of the pass before has replaced it. A company
        // picked before the guess is asked for gives way to it; one picked while the guess is out
        // stands, as the next test shows.
        form->queryCCListViewWithCompany(company("9", "远通速运"));
        ASSERT_EQ(form->textCourier()->text(), "远通速运");
        form->scanViewWithMachineReadableCodeObject(c.number);
        guessAnswered(form);
        EXPECT_EQ(form->companyModel()->companyID(), c.companyId);
        EXPECT_EQ(form->textCourier()->text(), c.shown);
        EXPECT_FALSE(takesTouches(form));
    }
    // A null interface means that the form never began a query, which is stronger than finding no
    // request at the service.
    EXPECT_EQ(form->interfaceQuery(), nullptr);
    EXPECT_TRUE(requestBodiesWithCode(3048).isEmpty());
}

// The courier picks a company while the number's guess is out: the guess that answers after
// names the company the courier has already named otherwise, and their pick stands; the query
// goes out with it when they tap for it, not by itself with the guess.
TEST_F(ParcelQueryTest, ACompanyPickedWhileTheGuessIsOutStands) {
    KRQueryExpressController* form = openForm();
    service->fault(3063, "wait", {{"count", 1}});
    form->scanViewWithMachineReadableCodeObject("SD2026030100101");
    // The guess must be on its way before the picker opens. Otherwise the pick would come first
    // and the guess would rightly replace it.
    ASSERT_TRUE(krtest::waitUntil([&] { return requestBodiesWithCode(3063).size() == 1; }));
    tapOn(form->rowButton(1));
    settle();
    auto* picker = qobject_cast<KRQueryCCListViewController*>(top());
    ASSERT_NE(picker, nullptr);
    answered(3004);
    answered(3062);
    const auto common = picker->contentSections().value("☆");
    int row = -1;
    // Any company but 顺达快递 will do, as that is the one the guess names: picking it would hide a
    // guess that overwrites the pick.
    for (int i = 0; i < common.size(); ++i) {
        if (common.at(i)->companyName != "顺达快递") {
            row = i;
        }
    }
    ASSERT_GE(row, 0);
    const std::shared_ptr<KRCompanyModel> picked = common.at(row);
    // The section number is looked up by title, because where "☆" stands in the list is the
    // picker's own choice.
    picker->didSelectRowAtIndexPath(picker->courierTableView(),
                                    {int(picker->titleChats().indexOf("☆")), row});
    settle();
    ASSERT_EQ(top(), form);
    ASSERT_EQ(form->textCourier()->text(), picked->companyName);

    EXPECT_EQ(releaseAwaited(), 1);
    answered(3063);
    settle();
    EXPECT_EQ(form->textCourier()->text(), picked->companyName);
    EXPECT_EQ(form->companyModel()->companyID(), picked->companyID());
    // The number and the picked company are both valid by now, so a form that queried after every
    // guess would have sent one here.
    EXPECT_TRUE(requestBodiesWithCode(3048).isEmpty()) << "a query went by itself";
    tapOn(form->btnSubmit());
    answered(3048);
    const QList<QJsonObject> queries = requestBodiesWithCode(3048);
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(queries.at(0).value("corId").toString(), picked->companyID());
}

TEST_F(ParcelQueryTest, ATracePushesTheResultAndTheFormComesBackEmpty) {
    KRQueryExpressController* form = openForm();
    // The guess names 顺达快递 and the query follows by itself.
    form->scanViewWithMachineReadableCodeObject("SD2026030100101");
    ASSERT_TRUE(krtest::waitUntil([&] { return qobject_cast<KRQueryResultController*>(top()); }));
    settle();
    const QList<QJsonObject> queries = requestBodiesWithCode(3048);
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(queries.at(0).value("corId").toString(), "7");
    EXPECT_EQ(queries.at(0).value("odd").toString(), "SD2026030100101");
    auto* result = qobject_cast<KRQueryResultController*>(top());
    // The name comes from the guess, as the courier entered nothing but the number.
    EXPECT_EQ(result->modelExpress().companyName, "顺达快递");
    EXPECT_EQ(result->modelExpress().companyPhone, "400-800-9500");
    EXPECT_EQ(result->lblNumber()->text(), "顺达快递：SD2026030100101");

    tapBackOnBar();
    ASSERT_EQ(top(), form);
    EXPECT_EQ(form->textNumbers()->text(), "");
    EXPECT_EQ(form->textCourier()->text(), "");
    EXPECT_EQ(form->companyModel()->companyID(), "");
    // The form's one query so far stays its latest: the tap asks nothing.
    const KREntity* query =
        form->interfaceQuery()->entityOfType(KRQueryExpressController::kLogistics);
    tapOn(form->btnSubmit());
    // The same entity pointer shows that the tap didn't even start a new request object; the count
    // at the service confirms that nothing was sent.
    EXPECT_EQ(form->interfaceQuery()->entityOfType(KRQueryExpressController::kLogistics), query);
    EXPECT_EQ(requestBodiesWithCode(3048).size(), 1);
}

TEST_F(ParcelQueryTest, AGuessWhileThePickerIsOnTopSendsNoQuery) {
    KRQueryExpressController* form = openForm();
    service->fault(3063, "wait", {{"count", 1}});
    form->scanViewWithMachineReadableCodeObject("SD2026030100101");
    ASSERT_TRUE(krtest::waitUntil([&] { return requestBodiesWithCode(3063).size() == 1; }));
    form->clickWithCompany();
    settle();
    auto* picker = qobject_cast<KRQueryCCListViewController*>(top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(releaseAwaited(), 1);
    answered(3063);
    EXPECT_EQ(top(), picker);
    // The guess is still taken into the form, since no company has been picked yet. Only the query
    // that would follow is held back while another screen is on top.
    EXPECT_EQ(form->companyModel()->companyID(), "7");
    EXPECT_EQ(form->interfaceQuery(), nullptr);
    EXPECT_TRUE(requestBodiesWithCode(3048).isEmpty());
}

TEST_F(ParcelQueryTest, AResultAnsweredUnderAnotherScreenWaitsForTheForm) {
    // The courier opens the picker or the scanner while the query is out; its answer comes
    // meanwhile.
    const struct {
        const char* opened;
        // A plain function pointer is enough here because the lambdas capture nothing; the form is
        // handed in, as each case opens a new one.
        ui::Button* (*tapped)(KRQueryExpressController* form);
    } cases[] = {
        {"picker", [](KRQueryExpressController* form) { return form->rowButton(1); }},
        {"scanner", [](KRQueryExpressController* form) { return form->btnScan(); }},
    };
    // Counts the queries over all cases, as both the request log and replyHandled() number them
    // from the start of the test.
    int queries = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        KRQueryExpressController* form = openForm();
        form->textNumbers()->setText("SD2026030100101");
        form->queryCCListViewWithCompany(company("7", "顺达快递"));
        service->fault(3048, "wait", {{"count", 1}});
        tapOn(form->btnSubmit());
        ASSERT_TRUE(
            krtest::waitUntil([&] { return requestBodiesWithCode(3048).size() == queries + 1; }));
        ++queries;
        tapOn(c.tapped(form));
        settle();
        ui::ViewController* opened = top();
        ASSERT_NE(opened, form);
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(replyHandled(3048, queries));
        settle();
        // The answer has been handled but must not push its page over the screen the courier
        // opened. The form also keeps its number and company until the result is really shown.
        EXPECT_EQ(top(), opened);
        EXPECT_EQ(form->textNumbers()->text(), "SD2026030100101");
        EXPECT_EQ(form->textCourier()->text(), "顺达快递");

        // Back on the form, the result follows at once; leaving it brings an empty form.
        tapBackOnBar();
        settle();
        auto* result = qobject_cast<KRQueryResultController*>(top());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->lblNumber()->text(), "顺达快递：SD2026030100101");
        tapBackOnBar();
        ASSERT_EQ(top(), form);
        EXPECT_EQ(form->textNumbers()->text(), "");
        EXPECT_EQ(form->textCourier()->text(), "");
        tapBackOnBar();
    }
}

// While the query is out the courier changes the form: the result that comes is still the
// parcel asked for, under the number and the company the query went out with.
TEST_F(ParcelQueryTest, AResultNamesTheNumberAndCompanyItWasAskedFor) {
    const struct {
        const char* changed;
        std::function<void(KRQueryExpressController*)> change;
        QString number;
        QString company;
    } cases[] = {
        {"another company picked",
         [](KRQueryExpressController* form) {
             form->queryCCListViewWithCompany(company("3", "通达速运"));
         },
         "SD2026030100101", "通达速运"},
        {"another digit typed",
         [this](KRQueryExpressController* form) {
             tapOn(form->textNumbers());
             krtest::texts::typeKeys("9");
         },
         "SD20260301001019", "顺达快递"},
    };
    int queries = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        KRQueryExpressController* form = openForm();
        form->textNumbers()->setText("SD2026030100101");
        form->queryCCListViewWithCompany(company("7", "顺达快递"));
        service->fault(3048, "wait", {{"count", 1}});
        tapOn(form->btnSubmit());
        ASSERT_TRUE(
            krtest::waitUntil([&] { return requestBodiesWithCode(3048).size() == queries + 1; }));
        ++queries;
        c.change(form);
        settle();
        // Makes sure that the change did reach the form. Without that, the result would match the
        // old values whether or not the form had kept them with the query.
        ASSERT_EQ(form->textNumbers()->text(), c.number);
        ASSERT_EQ(form->textCourier()->text(), c.company);
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(replyHandled(3048, queries));
        settle();
        auto* result = qobject_cast<KRQueryResultController*>(top());
        ASSERT_NE(result, nullptr);
        // Both cases expect the same line: number and company are those held when the query left,
        // though the form now shows another company or one digit more.
        EXPECT_EQ(result->lblNumber()->text(), "顺达快递：SD2026030100101");
        EXPECT_EQ(result->modelExpress().companyId, "7");
        EXPECT_EQ(result->modelExpress().expressNumber, "SD2026030100101");
        tapBackOnBar();
        tapBackOnBar();
    }
}

TEST_F(ParcelQueryTest, RepliesWithoutTraceStayOnTheForm) {
    const struct {
        QString number;
        QString hud;
    } cases[] = {
        {"SD2026030100102", "抱歉，无法查询到该快递物流信息"},
        {"SD2026030100103", "查无结果，请确定单号或快递公司是否正确！"},
        {"SD2026039999999", "查无此单"},
    };
    KRQueryExpressController* form = openForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        form->textNumbers()->setText(c.number);
        form->queryCCListViewWithCompany(company("7", "顺达快递"));
        tapOn(form->btnSubmit());
        EXPECT_TRUE(krtest::waitUntil([&] { return hudTexts().contains(c.hud); }));
        EXPECT_EQ(top(), form);
        // The form must be valid again after a failed query, so that the courier can correct the
        // number and try once more.
        EXPECT_TRUE(takesTouches(form));
        settle(1500);  // the message has gone
    }
}

TEST_F(ParcelQueryTest, TheFormFillsAnEmptyCacheOnce) {
    openForm();
    answered(3062);
    ASSERT_EQ(requestBodiesWithCode(3062).size(), 1);
    // A reference into the singleton, not a copy: it keeps showing the cache as it stands while
    // the screens come and go.
    const auto& cache = KRGlobalVariables::sharedInstance().arrayCourierCompany;
    ASSERT_TRUE(cache.has_value());
    EXPECT_GT(cache->size(), 500);
    EXPECT_EQ(cache->first()->companyModelType, 1);
    EXPECT_EQ(cache->first()->companyLogo(), KRResourceServerBase() + "res/images/7.png");
    tapBackOnBar();
    KRQueryExpressController* again = openForm();
    // With the cache filled, the second form doesn't even create the interface for the company
    // list.
    EXPECT_EQ(again->interfaceCompany(), nullptr);
    EXPECT_EQ(requestBodiesWithCode(3062).size(), 1);
}

// The picker's delegate: keeps what it is handed.
class PickerDelegate : public QObject, public KRQueryCCListViewDelegate {
public:
    void queryCCListViewWithCompany(const std::shared_ptr<KRCompanyModel>& company) override {
        picked << company;
    }
    // The shared pointers keep the picked companies alive after their picker has closed, so
    // comparing their addresses later can't be misled by memory used again.
    QList<std::shared_ptr<KRCompanyModel>> picked;
};

class CompanyPickerTest : public ParcelQueryTest {
protected:
    KRQueryCCListViewController* openPicker(KRQueryCCListViewDelegate* delegate) {
        auto* picker = new KRQueryCCListViewController(delegate);
        stack->pushViewController(picker, true);
        settle();
        return picker;
    }
};

TEST_F(CompanyPickerTest, EitherListMayComeFirstAndTheStarStandsFirstOnce) {
    int opened = 0;
    // Each pass holds one list back and lets the other arrive first, so both orders of arrival are
    // covered.
    for (const int held : {3062, 3004}) {
        SCOPED_TRACE(held);
        // The first pass fills the cache. Without this reset the second picker would not ask for
        // the whole list, and its 3062 reply would never come.
        KRGlobalVariables::sharedInstance().arrayCourierCompany.reset();
        service->fault(held, "wait", {{"count", 1}});
        KRQueryCCListViewController* picker = openPicker(nullptr);
        ++opened;
        answered(held == 3062 ? 3004 : 3062, opened);
        // With the whole list held back there is nothing but the star section; with the common
        // list held back the letters stand alone, beginning at "A".
        if (held == 3062) {
            EXPECT_EQ(picker->titleChats(), QStringList({"☆"}));
        } else {
            EXPECT_FALSE(picker->titleChats().contains("☆"));
            EXPECT_EQ(picker->titleChats().first(), "A");
        }
        EXPECT_EQ(releaseAwaited(), 1);
        answered(held, opened);
        // Whichever list came last, the sections are put together again with the star in front,
        // and it must not be added twice.
        EXPECT_EQ(picker->titleChats().count("☆"), 1);
        EXPECT_EQ(picker->titleChats().first(), "☆");
        EXPECT_EQ(picker->titleChats().last(), "Z");
        EXPECT_EQ(picker->contentSections().value("☆").size(), 3);
        tapBackOnBar();
    }
}

TEST_F(CompanyPickerTest, AnEmptyCommonListHasNoStar) {
    // No count is given with this fault, unlike the "wait" faults used elsewhere. The body is a
    // good reply whose list of common companies is empty.
    service->fault(3004, "body", {{"body", QJsonObject{{"code", 200}, {"corList", QJsonArray()}}}});
    KRQueryCCListViewController* picker = openPicker(nullptr);
    answered(3004);
    answered(3062);
    EXPECT_FALSE(picker->titleChats().isEmpty());
    EXPECT_FALSE(picker->titleChats().contains("☆"));
    EXPECT_FALSE(picker->sectionIndexTitlesForTableView(picker->courierTableView()).contains("☆"));
}

// Both company lists with others around and between their companies (null, 5, "x", [],
// true): the picker holds the same companies as without them, and no nameless one.
TEST_F(CompanyPickerTest, ElementsThatAreNoDictionariesAreNoCompanies) {
    // Reduces a list to its ids in order, so the comparisons below catch a company that moved as
    // well as one added or lost.
    const auto ids = [](const KRQueryCCListViewController::Companies& companies) {
        QStringList out;
        for (const auto& company : companies) {
            out << company->companyID();
        }
        return out;
    };
    KRGlobalVariables::sharedInstance().arrayCourierCompany.reset();
    KRQueryCCListViewController* picker = openPicker(nullptr);
    answered(3004);
    answered(3062);
    // The plain replies are read first as the measure. The second picker gets the same lists with
    // foreign elements mixed in and must end up equal.
    const QStringList all = ids(picker->arrayContent());
    const QStringList common = ids(picker->arrayCommonCompany());
    const QStringList titles = picker->titleChats();
    ASSERT_EQ(common.size(), 3);
    ASSERT_FALSE(all.contains(QString()));
    tapBackOnBar();

    KRGlobalVariables::sharedInstance().arrayCourierCompany.reset();
    service->fault(3004, "wrong-kinds", {{"kind", "elements"}, {"count", 1}});
    service->fault(3062, "wrong-kinds", {{"kind", "elements"}, {"count", 1}});
    picker = openPicker(nullptr);
    // Second replies of the test for both codes; the first pair was used up by the picker that set
    // the measure.
    answered(3004, 2);
    answered(3062, 2);
    EXPECT_EQ(ids(picker->arrayContent()), all);
    EXPECT_EQ(ids(picker->arrayCommonCompany()), common);
    EXPECT_EQ(picker->titleChats(), titles);
    EXPECT_EQ(picker->contentSections().value("☆").size(), 3);
}

TEST_F(CompanyPickerTest, ACompanyInBothListsHandsOverItsOwnObject) {
    PickerDelegate delegate;
    int opened = 0;
    for (const bool fromStar : {true, false}) {
        SCOPED_TRACE(fromStar);
        KRQueryCCListViewController* picker = openPicker(&delegate);
        // The whole list is asked for once and kept; the common one each time.
        answered(3062);
        answered(3004, ++opened);
        // 顺达快递 is filed under "S" by the sound of its first character, shun, and stands in the
        // star section as well.
        const QString title = fromStar ? "☆" : "S";
        const auto section = picker->contentSections().value(title);
        int row = -1;
        for (int i = 0; i < section.size(); ++i) {
            if (section.at(i)->companyName == "顺达快递") {
                row = i;
            }
        }
        ASSERT_GE(row, 0);
        const ui::IndexPath path{int(picker->titleChats().indexOf(title)), row};
        picker->didSelectRowAtIndexPath(picker->courierTableView(), path);
        settle();
        ASSERT_FALSE(delegate.picked.isEmpty());
        // Compares addresses, not ids: the delegate must get the very object behind the tapped
        // row. The check after the loop adds that the star row and the letter row have separate
        // objects for the same company.
        EXPECT_EQ(delegate.picked.last().get(), section.at(row).get());
        EXPECT_NE(top(), picker);
    }
    EXPECT_NE(delegate.picked.at(0).get(), delegate.picked.at(1).get());
}

TEST_F(CompanyPickerTest, APickerWhoseDelegateIsGoneStillCloses) {
    auto* delegate = new PickerDelegate;
    KRQueryCCListViewController* picker = openPicker(delegate);
    answered(3004);
    answered(3062);
    // Deleted while the picker is still open. The picker must see a null delegate from then on,
    // and choosing a row must close it without calling anyone.
    delete delegate;
    EXPECT_EQ(picker->delegate(), nullptr);
    picker->didSelectRowAtIndexPath(picker->courierTableView(), {0, 0});
    settle();
    EXPECT_NE(top(), picker);
}

TEST_F(CompanyPickerTest, LatinNamesAndNamesUnderNoLetterKeepTheirPlaces) {
    const auto sections = KRQueryCCListViewController::dictionaryForSections(
        {company("1", "中联快运"), company("2", "Nordwind Cargo"), company("3", "安通速运"),
         company("4", "安达快递"), company("5", "8号快递"), company("6", "")});
    // Only letters that have a company get a section. The name starting with a digit and the empty
    // one share "#", which comes after "Z".
    EXPECT_EQ(sections.existChatsCompany, QStringList({"A", "N", "Z", "#"}));
    QStringList inA;
    for (const auto& c : sections.existSectionsCompany.value("A")) {
        inA << c->companyName;
    }
    // Sorted by sound and not by the order given: 安达 (an da) comes before 安通 (an tong), though 安通
    // was passed in first.
    EXPECT_EQ(inA, QStringList({"安达快递", "安通速运"}));
    EXPECT_EQ(sections.existSectionsCompany.value("#").size(), 2);
}

// Built by key, the record takes every field its keys name, each from the key of its own
// name (not the reply's key), and nothing from any other key.
TEST(KRMyExpressByKey, EveryFieldTakesTheKeyOfItsName) {
    const QJsonObject step{{"content", "已签收"}, {"time", "2016-05-04 13:45:10"}};
    const QJsonObject reply{{"corId", "7"}};
    const struct Case {
        const char* key;
        QJsonValue value;
        std::function<bool(const KRMyExpress&)> holds;
    } cases[] = {
        {"expressType", 3, [](const KRMyExpress& e) { return e.expressType == 3; }},
        {"expressStatus", "2", [](const KRMyExpress& e) { return e.expressStatus == 2; }},
        {"companyId", "7", [](const KRMyExpress& e) { return e.companyId == "7"; }},
        {"companyName", "顺达快递",
         [](const KRMyExpress& e) { return e.companyName == "顺达快递"; }},
        {"companyLogo", "http://img/7.png",
         [](const KRMyExpress& e) { return e.companyLogo == "http://img/7.png"; }},
        {"expressNumber", "SD1", [](const KRMyExpress& e) { return e.expressNumber == "SD1"; }},
        {"sendName", "张三", [](const KRMyExpress& e) { return e.sendName == "张三"; }},
        {"revName", "李四", [](const KRMyExpress& e) { return e.revName == "李四"; }},
        {"expressDate", "2016-05-04",
         [](const KRMyExpress& e) { return e.expressDate == "2016-05-04"; }},
        {"companyPhone", 95338, [](const KRMyExpress& e) { return e.companyPhone == "95338"; }},
        {"courierLon", 121.5, [](const KRMyExpress& e) { return e.courierLon == 121.5f; }},
        {"courierLat", "31.25", [](const KRMyExpress& e) { return e.courierLat == 31.25f; }},
        {"expressComment", "放门卫",
         [](const KRMyExpress& e) { return e.expressComment == "放门卫"; }},
        {"laLog", "121.5,31.2", [](const KRMyExpress& e) { return e.laLog == "121.5,31.2"; }},
        {"processList", QJsonArray{step},
         [step](const KRMyExpress& e) { return e.processList == QList<QJsonObject>{step}; }},
        {"sended", 1, [](const KRMyExpress& e) { return e.sended == 1; }},
        {"detailExpressResult", reply,
         [reply](const KRMyExpress& e) { return e.detailExpressResult == reply; }},
    };
    const KRMyExpress empty;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QJsonObject dict{{QLatin1String(c.key), c.value}};
        // The check must fail on an empty record first. Otherwise a value equal to the field's
        // default would pass without the key having been read.
        EXPECT_FALSE(c.holds(empty));
        EXPECT_TRUE(c.holds(KRMyExpress(dict)));
        EXPECT_TRUE(c.holds(KRMyExpress::myExpressWithDict(dict)));
    }

    // The reply's own keys name no field.
    const KRMyExpress byReplyKeys(QJsonObject{
        {"corName", "顺达快递"}, {"expNum", "SD1"}, {"status", 1}, {"procList", QJsonArray{step}}});
    // These keys differ in name from the fields they resemble, such as corName and companyName, so
    // built by key the record stays at its defaults.
    EXPECT_TRUE(byReplyKeys.companyName.isEmpty());
    EXPECT_TRUE(byReplyKeys.expressNumber.isEmpty());
    EXPECT_EQ(byReplyKeys.expressStatus, 0);
    EXPECT_TRUE(byReplyKeys.processList.isEmpty());
}

// The result page on its own, from a record built from a reply.
class QueryResultTest : public ParcelQueryTest {
protected:
    KRQueryResultController* openResult(const QJsonObject& reply) {
        KRMyExpress express;
        // The reply is unpacked through the setter, which reads the reply's own keys such as
        // procList. Company and number are then set by hand, as the replies used here carry
        // neither.
        express.setDetailExpressResult(reply);
        express.companyId = "7";
        express.companyName = "顺达快递";
        express.expressNumber = "SD2026030100101";
        auto* screen = new KRQueryResultController(express);
        stack->pushViewController(screen, true);
        settle();
        return screen;
    }
    // Gives null when the table has no such cell or the cell is of another type, so callers test
    // the pointer before they read labels from it where that is in doubt.
    static KRLogisticsViewCell* row(KRQueryResultController* screen, int index) {
        return qobject_cast<KRLogisticsViewCell*>(
            screen->logisticTableView()->cellForRowAtIndexPath({0, index}));
    }
};

TEST_F(QueryResultTest, TheTraceShowsNewestFirstAndSkipsWhatIsNoStep) {
    KRQueryResultController* screen = openResult(
        {{"procList",
          QJsonArray{QJsonObject{{"content", "A"}, {"time", "2016-05-04 13:45:10"}}, "not a step",
                     7, QJsonObject{{"content", "B"}, {"time", "2016-05-04 13:45"}},
                     QJsonObject{{"content", ""}, {"remark", "r"}}}}});
    // Of the five elements, the text and the number 7 are dropped. The last object has no text to
    // show but is still a dictionary, so it counts as a step and makes three.
    ASSERT_EQ(screen->arrayLogistics().size(), 3);
    // The steps appear in the reverse of the reply's order. A time with seconds is cut to the
    // minute, 13:45:10 to 13:45, while one sent without seconds doesn't fit the expected form and
    // shows as nothing.
    const struct {
        QString content;
        QString time;
        QString dot;
    } rows[] = {{"", "", "query_logisticsselected"},
                {"B", "", "query_logistics"},
                {"A", "2016-05-04 13:45", "query_logistics"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        KRLogisticsViewCell* cell = row(screen, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->lblTitle()->text(), rows[i].content);
        EXPECT_EQ(cell->lblTime()->text(), rows[i].time);
        EXPECT_EQ(cell->imageIcon()->image().name(), rows[i].dot);
    }
    // An empty step is 92 high; the timeline of the newest starts at its dot.
    EXPECT_EQ(screen->logisticTableView()->rectForRowAtIndexPath({0, 0}).height(), 92);
    // The newest row has nothing above it, so its line begins at the middle of the dot. The rows
    // below start theirs at 0 to join up with the row above.
    EXPECT_EQ(row(screen, 0)->lineCol()->frame().y(),
              row(screen, 0)->imageIcon()->frame().center().y());
    EXPECT_EQ(row(screen, 1)->lineCol()->frame().y(), 0);
    EXPECT_TRUE(row(screen, 2)->lineRow()->hidden());
    EXPECT_EQ(screen->lblTitle()->text(), "顺达快递的包裹  ");
    EXPECT_EQ(screen->lblTitle()->frame().width() >= 50, true);
}

TEST_F(QueryResultTest, AThreeLineStepIsThreeLinesHigh) {
    const QString longStep =
        "快件已到达上海转运中心，正在分拣，稍后将发往北京望京站，请耐心等待，"
        "如有疑问请联系站点客服，我们将尽快为您处理，感谢您的耐心与支持，祝您生活愉快";
    KRQueryResultController* screen =
        openResult({{"comment", "加急件"},
                    {"procList", QJsonArray{QJsonObject{{"content", "短"}},
                                            QJsonObject{{"content", longStep}}}}});
    // The list is turned round, so the short step, first in the reply, is row 1 and the long one
    // is row 0.
    const qreal shortRow = screen->logisticTableView()->rectForRowAtIndexPath({0, 1}).height();
    const qreal longRow = screen->logisticTableView()->rectForRowAtIndexPath({0, 0}).height();
    // Estimates the pitch of one line as the font size plus 5. Two further lines must add about
    // twice that, with 4 allowed for rounding and font metrics.
    const qreal lineStep = row(screen, 0)->lblTitle()->font().pixelSize() + 5;
    EXPECT_GE(longRow - shortRow, 2 * lineStep - 4);
    // The table's height is the sum of its rows plus a fixed 30, so a row measured too low would
    // also make the whole table too short.
    EXPECT_EQ(screen->tableHeight(), 30 + shortRow + longRow);
    // A comment in the reply takes the place of the title made from the company name, with the
    // same two spaces after it.
    EXPECT_EQ(screen->lblTitle()->text(), "加急件  ");
}

TEST_F(QueryResultTest, TheRefreshAsksAgainAndTheLogoTakesTheIdAsOneSegment) {
    KRQueryResultController* screen = openResult({{"procList", QJsonArray()}});
    EXPECT_TRUE(screen->logisticTableView()->hidden());
    screen->myParcelsWithRequest();
    // The refresh asks for the number set in openResult(), which has a three-step trace at the
    // service, so the hidden table must come back with three rows.
    ASSERT_TRUE(krtest::waitUntil([&] { return !screen->arrayLogistics().isEmpty(); }));
    settle();
    EXPECT_EQ(screen->arrayLogistics().size(), 3);
    EXPECT_FALSE(screen->logisticTableView()->hidden());
    EXPECT_EQ(screen->modelExpress().companyLogo, KRResourceServerBase() + "res/images/7.png");
    // The id is encoded as a single path segment: "/" becomes %2F, "?" %3F, "#" %23 and the space
    // %20. Left as they are, they would split the path or begin a query or fragment, and the
    // address would name something else.
    EXPECT_EQ(KRCompanyModel::logoAddressOf("a/b?c#d e"),
              KRResourceServerBase() + "res/images/a%2Fb%3Fc%23d%20e.png");
}

}  // namespace parcelquerytest
