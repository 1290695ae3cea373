#include "TextsDriver.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/KRWebViewController.h"
#include "Contact/Texts/KREditMessageController.h"
#include "Contact/Texts/KRMessageContentView.h"
#include "Contact/Texts/KRMessagePhoneCell.h"
#include "Contact/Texts/KRMessagePhoneTableView.h"
#include "Contact/Texts/KRNewerMessageController.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Audio/AudioRecord.h"
#include "ChainTest.h"
#include "CourierLogin.h"
#include "Defaults/Defaults.h"
#include "JsonText.h"
#include "QtPrinters.h"
#include "Speech/Recognizer.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Image.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"
#include "Walker.h"
#include "WebView/WebView.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <memory>

namespace textscomposer {

using namespace krtest::texts;

// The dispatch hub's place under the composer.
class HubStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("派件"), {});
    }
};

const QString kFirstTemplate = QStringLiteral("您的快递已经放在前台，请及时领取。快递Quillo电话");

QJsonArray savedNumbers(int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QStringLiteral("138-0000-%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    return list;
}

// The composer against devservice, the courier 13800000000 of 顺达快递 logged in on the
// socket, driven through taps and keys.
class ComposerTest : public krtest::ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        speech::setUp("appid=courier");
        speech::Recognizer::shared()->reset();
        logInOnSocket();
        newLaunch();
    }
    void TearDown() override {
        window.reset();
        krtest::flushDeletes();
        speech::Recognizer::shared()->reset();
        KRLocalUserInfoUtils::removeLocalUserInfo();
        ChainTest::TearDown();
    }

    void logInOnSocket() {
        const std::optional<QJsonObject> record = krtest::logInOnSocket(recorder);
        ASSERT_TRUE(record.has_value());
        krtest::keepLoggedIn(*record, *service);
    }
    // A fresh window with the hub at the root of its stack, as after a start of the app.
    void newLaunch() {
        window.reset();
        krtest::flushDeletes();
        window = std::make_unique<ui::Window>();
        stack = new BaseNavController(new HubStandIn);
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        settle();
    }
    KRNewerMessageController* openComposer() {
        composer = new KRNewerMessageController;
        stack->pushViewController(composer, true);
        settle(800);
        return composer;
    }
    void tapBack() {
        krtest::tap(window.get(), QPointF(20, 42));
        settle();
    }
    // "完成" on the speech panel: back to the keyboard, the panel down and no longer listening.
    void completeSpeech() {
        tapOn(window.get(), composer->speechToTextView()->completeBtn());
        settle(600);
        EXPECT_EQ(composer->inputStatus(), KRNewerMessageController::kKeyboardEntry);
        EXPECT_EQ(ui::Keyboard::firstResponder(), composer->textField());
        EXPECT_EQ(composer->speechToTextView()->frame().top(), 667);
        EXPECT_FALSE(speech::Recognizer::shared()->isListening());
    }

    void typeNumber(const QString& digits) {
        ASSERT_EQ(ui::Keyboard::firstResponder(), composer->textField());
        typeKeys(digits);
    }
    QStringList rows() const {
        QStringList texts;
        // The rows the table shows, each with its cell's number.
        ui::TableView* table = composer->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            texts << composer->tableView()->phoneArray.value(row);
        }
        return texts;
    }
    QString savedText() const { return krtest::jsonText(defaults::value("Message_SendPhone")); }
    int vibrations(const audio::Capture& capture) const {
        return int(std::count_if(
            capture.events().begin(), capture.events().end(),
            [](const audio::Event& e) { return e.kind == audio::EventKind::Vibrated; }));
    }
    ui::AlertView* shownAlert() const {
        for (ui::AlertView* alert : composer->findChildren<ui::AlertView*>()) {
            if (alert->isVisible()) {
                return alert;
            }
        }
        return nullptr;
    }
    void tapSend() {
        tapOn(window.get(), composer->sendButton());
        settle();
    }
    // "确认" (1) or "取消" (0) in the confirmation.
    void answerAlert(int index) {
        ui::AlertView* alert = shownAlert();
        ASSERT_NE(alert, nullptr) << "no confirmation shown";
        tapOn(window.get(), alert->buttonAtIndex(index));
        settle();
    }
    QList<QJsonObject> sends() {
        QList<QJsonObject> bodies;
        for (const QJsonValue& message : received("request")) {
            const QJsonObject body = message[QStringLiteral("body")].toObject();
            if (body.value("code").toInt() == 3037) {
                bodies << body;
            }
        }
        return bodies;
    }
    bool waitForSends(int count) {
        return krtest::waitUntil([&] { return sends().size() >= count; }, 20000);
    }
    // A text to two numbers goes out, its answer kept back; a third number is typed while it
    // is out, then the courier goes back.
    void sendTwoThenLeaveWithAThird() {
        const qsizetype sent = sends().size();
        service->fault(3037, "wait", {{"count", 1}});
        openComposer();
        typeNumber("13800138000");
        typeNumber("15912345678");
        tapSend();
        answerAlert(1);
        ASSERT_TRUE(waitForSends(int(sent) + 1));
        typeNumber("13912345678");
        tapBack();
    }
    bool waitForMessage(const QString& text) {
        return krtest::waitUntil([&] { return hudTexts(window.get()).contains(text); }, 20000);
    }

    std::unique_ptr<ui::Window> window;
    BaseNavController* stack = nullptr;
    KRNewerMessageController* composer = nullptr;
};

TEST_F(ComposerTest, FirstVisitShowsTheFirstBuiltInTemplateAndAnEmptyList) {
    openComposer();
    EXPECT_EQ(composer->messageView()->contentTextView()->text(), kPrefix + kFirstTemplate + kTail);
    EXPECT_EQ(ui::Keyboard::firstResponder(), composer->textField());
    EXPECT_EQ(composer->textField()->placeholder(), "请输入收件人手机号");
    EXPECT_EQ(composer->sendButton()->title(), "发送");
    EXPECT_FALSE(composer->sendButton()->isEnabled());
    EXPECT_EQ(composer->sendButton()->backgroundColor(), QColor(170, 170, 170));
    // The box fits its text and the rows start 15 below it; the bar stands on the keyboard.
    const QRectF box = composer->messageView()->frame();
    EXPECT_EQ(box.top(), 64);
    EXPECT_EQ(box.height(), composer->messageView()->contentTextView()->frame().height() + 20);
    EXPECT_EQ(composer->tableView()->frame().top(), box.bottom() + 15);
    EXPECT_EQ(composer->downInputView()->frame().top(), 667 - 216 - 40);
    EXPECT_EQ(composer->tableView()->frame().bottom(), 667 - 216 - 40);
}

TEST_F(ComposerTest, TypedNumbersAreCheckedAndListedInGroups) {
    openComposer();
    audio::Capture capture;
    typeNumber("1380013800");
    EXPECT_EQ(vibrations(capture), 0) << "ten digits are not a number yet";
    typeNumber("0");
    EXPECT_EQ(vibrations(capture), 1);
    EXPECT_EQ(rows(), QStringList{"138-0013-8000"});
    EXPECT_EQ(composer->textField()->text(), "");
    EXPECT_TRUE(hudTexts(window.get()).isEmpty());

    for (const char* wrong : {"12800138000", "16800138000", "19800138000"}) {
        SCOPED_TRACE(wrong);
        typeNumber(wrong);
        EXPECT_EQ(hudTexts(window.get()), QStringList{"手机号格式错误！"});
        EXPECT_EQ(composer->textField()->text(), "");
        settle(2000);
    }
    EXPECT_EQ(vibrations(capture), 4);
    EXPECT_EQ(rows(), QStringList{"138-0013-8000"});

    typeNumber("13800138000");
    EXPECT_EQ(hudTexts(window.get()), QStringList{"您添加了一个重复的手机号"});
    typeNumber("15912345678");
    EXPECT_EQ(rows(), (QStringList{"138-0013-8000", "138-0013-8000", "159-1234-5678"}));
    EXPECT_EQ(composer->sendButton()->title(), "发送(3)");
    EXPECT_TRUE(composer->sendButton()->isEnabled());
    EXPECT_EQ(composer->sendButton()->backgroundColor(), QColor(32, 198, 122));
    // The field ends 5 points before the wider button.
    EXPECT_EQ(composer->textField()->frame().right() + 5, composer->sendButton()->frame().left());
    // Each number is saved as it is listed.
    EXPECT_EQ(savedText(), R"(["138-0013-8000","138-0013-8000","159-1234-5678"])");
}

// A number comes in as it was copied: with the line break of a copied line, grouped by
// dashes or blanks, with blanks around it, with the country code in front; and a row's own
// number, as the list shows it, comes back in. What still holds a character the phone pad has
// no key for stays out, and the text goes to the numbers listed, each as its 11 digits.
TEST_F(ComposerTest, PastedNumbersComeInAsTheyWereCopied) {
    openComposer();
    struct Case {
        QString pasted;
        bool middleClick;  // else from the clipboard
        QStringList rows;  // after it
    };
    const QStringList three = {"139-1234-0001", "139-1234-0002", "139-1234-0003"};
    const Case cases[] = {
        {"13912340001\n", false, {"139-1234-0001"}},
        {"139-1234-0002", true, {"139-1234-0001", "139-1234-0002"}},
        {" 139 1234 0003 ", false, three},
        {"139-1234-000a", false, three},
        {"+86 139 1234 0004", false, three + QStringList{"139-1234-0004"}},
        {"0086-139-1234-0005", true, three + QStringList{"139-1234-0004", "139-1234-0005"}},
        {"+86 139 1234 000a", false, three + QStringList{"139-1234-0004", "139-1234-0005"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        if (c.middleClick) {
            middleClick(c.pasted);
        } else {
            paste(c.pasted);
        }
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(composer->textField()->text(), "");
        EXPECT_TRUE(hudTexts(window.get()).isEmpty());
    }
    // The first row's number, copied from the list as the courier sees it.
    ui::TableView* table = composer->tableView();
    auto* cell = static_cast<KRMessagePhoneCell*>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    const QString shown = cell->phoneLabel()->text();
    EXPECT_EQ(shown, "139-1234-0001");
    paste(shown);
    EXPECT_EQ(hudTexts(window.get()), QStringList{"您添加了一个重复的手机号"});
    EXPECT_EQ(rows().size(), 6);
    EXPECT_EQ(rows().last(), shown);

    settle(2000);
    tapSend();
    answerAlert(1);
    ASSERT_TRUE(waitForSends(1));
    EXPECT_EQ(krtest::jsonText(sends().first().value("phone")),
              R"(["13912340001","13912340002","13912340003","13912340004","13912340005",)"
              R"("13912340001"])");
}

// Speech goes on listening while the confirmation shows: a number heard then is listed for the
// next text, and the one confirmed goes to the numbers that were listed when it was asked.
TEST_F(ComposerTest, ANumberHeardWhileTheConfirmationShowsWaitsForTheNextText) {
    service->fault(3037, "wait", {{"count", 1}});
    openComposer();
    speech::Recognizer* recognizer = speech::Recognizer::shared();
    recognizer->enqueueSpeech("13800138000");
    recognizer->enqueueSpeech("13912345678");
    tapOn(window.get(), composer->exchangeButton());
    // The speech stand-in's runs go by on the manual clock.
    const auto listenUntilListed = [&](int count) {
        for (int i = 0; i < 40 && rows().size() < count; ++i) {
            krtest::advanceClock(250);
        }
    };
    listenUntilListed(1);
    ASSERT_EQ(rows(), QStringList{"138-0013-8000"});
    tapSend();
    ASSERT_NE(shownAlert(), nullptr);
    listenUntilListed(2);
    ASSERT_EQ(rows(), (QStringList{"138-0013-8000", "139-1234-5678"}))
        << "the second number was not heard while the confirmation showed";
    answerAlert(1);
    ASSERT_TRUE(waitForSends(1));
    EXPECT_EQ(krtest::jsonText(sends().first().value("phone")), R"(["13800138000"])");

    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitForMessage("发送成功"));
    EXPECT_EQ(rows(), QStringList{"139-1234-5678"});
    EXPECT_EQ(savedText(), R"(["139-1234-5678"])");
}

TEST_F(ComposerTest, SpokenNumbersGoInOneAfterTheOther) {
    openComposer();
    speech::Recognizer* recognizer = speech::Recognizer::shared();
    recognizer->enqueueSpeech("13800138000");
    recognizer->enqueueSpeech("1380013");
    recognizer->enqueueSpeech("16800138000");
    recognizer->enqueueSpeech("13912345678");
    audio::Capture capture;
    tapOn(window.get(), composer->exchangeButton());
    EXPECT_EQ(composer->inputStatus(), KRNewerMessageController::kSpeechEntry);
    EXPECT_EQ(composer->textField()->placeholder(), "请说出收件人手机号");
    EXPECT_EQ(ui::Keyboard::firstResponder(), nullptr);
    // Every message shown while the runs go by, one entry per message.
    QStringList shown;
    QList<QPointer<ui::ProgressHUD>> seen;
    for (int i = 0; i < 60; ++i) {
        krtest::advanceClock(250);
        for (ui::ProgressHUD* hud :
             window->findChildren<ui::ProgressHUD*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!seen.contains(hud)) {
                seen << hud;
                shown << hud->labelText();
            }
        }
    }
    settle(2000);
    EXPECT_EQ(rows(), (QStringList{"138-0013-8000", "139-1234-5678"}));
    EXPECT_EQ(shown, (QStringList{"手机号格式错误！", "手机号格式错误！"}));
    EXPECT_EQ(vibrations(capture), 4);
    // The panel stands where the keyboard would, the bar on it.
    EXPECT_EQ(composer->speechToTextView()->frame().top(), 667 - 216);
    EXPECT_EQ(composer->downInputView()->frame().top(), 667 - 216 - 40);

    // Dragging the rows takes the panel down and the bar with it; the entry stays speech.
    const QRectF table =
        composer->tableView()->convertRect(composer->tableView()->bounds(), nullptr);
    krtest::drag(window.get(), table.center(), table.center() + QPointF(0, 60));
    settle(600);
    EXPECT_EQ(composer->speechToTextView()->frame().top(), 667);
    EXPECT_EQ(composer->downInputView()->frame().top(), 667 - 40);
    EXPECT_EQ(composer->tableView()->frame().bottom(), 667 - 40);
    EXPECT_EQ(composer->inputStatus(), KRNewerMessageController::kSpeechEntry);
    EXPECT_EQ(composer->textField()->placeholder(), "请说出收件人手机号");

    // A tap on the field goes back to the keyboard; so does "完成" from speech entry.
    tapOn(window.get(), composer->textField());
    settle(600);
    EXPECT_EQ(composer->inputStatus(), KRNewerMessageController::kKeyboardEntry);
    EXPECT_EQ(ui::Keyboard::firstResponder(), composer->textField());
    tapOn(window.get(), composer->exchangeButton());
    settle(600);
    EXPECT_EQ(composer->speechToTextView()->frame().top(), 667 - 216);

    // "完成" goes back to the keyboard, the panel down.
    completeSpeech();
}

// A courier who says nothing for a while before the next number is still listened to, and
// one whose speech stops being heard (the recogniser fails, the microphone is refused, it
// will not start) is told so on the panel, its wave still; "完成" goes back to the keyboard
// either way.
TEST_F(ComposerTest, APauseIsListenedThroughAndAPanelThatStoppedListeningSaysSo) {
    const QString stopped = QStringLiteral("语音识别出错，请稍后重试");
    speech::Recognizer* recognizer = speech::Recognizer::shared();
    // What the courier does, one listening run each: a number said, a pause ("" makes a run
    // that hears nothing), or a run the recogniser ends with an error of that code.
    const auto say = [recognizer](const QString& number) { recognizer->enqueueSpeech(number); };
    const auto fail = [recognizer](int code) { recognizer->enqueueFailure(code, "failed"); };
    const QString first = QStringLiteral("13800138000");
    const QString second = QStringLiteral("13912345678");
    struct Case {
        const char* name;
        std::function<void()> script;
        QStringList listed;
    };
    const Case cases[] = {
        {"a pause before the first number",
         [&] {
             say("");
             say(first);
             say(second);
         },
         {"138-0013-8000", "139-1234-5678"}},
        {"a pause between the numbers",
         [&] {
             say(first);
             say("");
             say(second);
         },
         {"138-0013-8000", "139-1234-5678"}},
        {"the recogniser fails after the first number",
         [&] {
             say(first);
             fail(speech::ScriptedError);
             say(second);
         },
         {"138-0013-8000"}},
        {"the microphone is refused",
         [&] {
             fail(speech::NoMicrophone);
             say(first);
         },
         {}},
        {"a start the recogniser refuses",
         [&] {
             speech::setUp("");
             say(first);
         },
         {}},
    };
    krtest::Walker walker([&] { return window.get(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newLaunch();
        defaults::remove("Message_SendPhone");
        speech::setUp("appid=courier");
        recognizer->reset();
        c.script();
        const bool listensOn = c.listed.size() == 2;
        openComposer();
        tapOn(window.get(), composer->exchangeButton());
        for (int i = 0; i < 60 && rows().size() < 2; ++i) {
            krtest::advanceClock(250);
        }
        settle(2000);
        EXPECT_EQ(rows(), c.listed);
        EXPECT_EQ(recognizer->isListening(), listensOn);
        EXPECT_EQ(composer->speechToTextView()->isWaveRunning(), listensOn);
        EXPECT_EQ(walker.shows(stopped), !listensOn) << walker.texts().join('|').toStdString();

        completeSpeech();
        speech::setUp("appid=courier");
    }
}

// A screen opened over the composer in speech entry (an order's detail from its pop-up) ends
// the listening; back on the composer, the entry is the keyboard's and so is all it shows:
// the switch, the field's hint, the keyboard up, the panel down. Typing lists a number, and
// the switch starts the listening again.
TEST_F(ComposerTest, BackFromAScreenOverSpeechEntryIsKeyboardEntryThroughout) {
    openComposer();
    speech::Recognizer* recognizer = speech::Recognizer::shared();
    recognizer->enqueueSpeech("13800138000");
    const auto listenUntilListed = [&](int count) {
        for (int i = 0; i < 40 && rows().size() < count; ++i) {
            krtest::advanceClock(250);
        }
    };
    tapOn(window.get(), composer->exchangeButton());
    listenUntilListed(1);
    ASSERT_EQ(rows(), QStringList{"138-0013-8000"});
    ASSERT_TRUE(recognizer->isListening());

    stack->pushViewController(new BaseViewController, true);
    settle(800);
    EXPECT_FALSE(recognizer->isListening());
    // Back by a swipe from the left edge.
    krtest::drag(window.get(), QPointF(5, 10), QPointF(300, 10), 10, 16);
    settle(800);
    ASSERT_EQ(stack->topViewController(), composer);

    EXPECT_EQ(composer->inputStatus(), KRNewerMessageController::kKeyboardEntry);
    EXPECT_TRUE(composer->exchangeButton()->image() == ui::Image::named("delivery_voicetalk"))
        << "the switch still offers the keyboard";
    EXPECT_EQ(composer->textField()->placeholder(), "请输入收件人手机号");
    EXPECT_EQ(composer->speechToTextView()->frame().top(), 667) << "the speech panel stayed up";
    EXPECT_FALSE(recognizer->isListening());
    EXPECT_EQ(ui::Keyboard::firstResponder(), composer->textField());
    typeNumber("15912345678");
    EXPECT_EQ(rows(), (QStringList{"138-0013-8000", "159-1234-5678"}));

    recognizer->enqueueSpeech("13912345678");
    tapOn(window.get(), composer->exchangeButton());
    EXPECT_EQ(composer->inputStatus(), KRNewerMessageController::kSpeechEntry);
    EXPECT_TRUE(recognizer->isListening()) << "the switch started no listening";
    listenUntilListed(3);
    EXPECT_EQ(rows(), (QStringList{"138-0013-8000", "159-1234-5678", "139-1234-5678"}));
    settle(600);
    EXPECT_EQ(composer->speechToTextView()->frame().top(), 667 - 216);
    EXPECT_EQ(composer->downInputView()->frame().top(), 667 - 216 - 40);
}

TEST_F(ComposerTest, DeletedRowsAreSavedAndTheLastOneRemovesTheList) {
    defaults::setValue("Message_SendPhone", savedNumbers(2));
    openComposer();
    EXPECT_EQ(rows(), (QStringList{"138-0000-0000", "138-0000-0001"}));
    EXPECT_EQ(composer->sendButton()->title(), "发送(2)");
    const auto deleteRow = [this](int row) {
        ui::TableView* table = composer->tableView();
        auto* cell = static_cast<KRMessagePhoneCell*>(table->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        tapOn(window.get(), cell->deletePhoneButton());
        settle();
    };
    deleteRow(0);
    EXPECT_EQ(rows(), QStringList{"138-0000-0001"});
    EXPECT_EQ(savedText(), R"(["138-0000-0001"])");
    EXPECT_EQ(composer->sendButton()->title(), "发送(1)");
    deleteRow(0);
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(savedText(), "<none>");
    EXPECT_EQ(composer->sendButton()->title(), "发送");
    EXPECT_FALSE(composer->sendButton()->isEnabled());
}

TEST_F(ComposerTest, FiftyNumbersAtMostAndATextToSend) {
    struct Case {
        const char* name;
        int numbers;
        QJsonValue templates;  // undefined: as the composer finds them
        bool deletedAll;
        QString message;  // empty: the confirmation instead
    } const cases[] = {
        {"51 numbers", 51, QJsonValue::Undefined, false, "手机号最多不超过50个"},
        {"50 numbers", 50, QJsonValue::Undefined, false, ""},
        {"every template deleted", 1, QJsonValue::Undefined, true, "请输入短信内容"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults::setValue("Message_SendPhone", savedNumbers(c.numbers));
        defaults::setValue("MESSAGEMODEL_DELETED", c.deletedAll ? QJsonValue(true) : QJsonValue());
        defaults::remove("localMessagesData");
        openComposer();
        const qint64 sent = requestsSent();
        tapSend();
        EXPECT_EQ(hudTexts(window.get()),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(shownAlert() != nullptr, c.message.isEmpty());
        if (shownAlert()) {
            answerAlert(0);
        }
        settle(2000);
        EXPECT_EQ(requestsSent(), sent);
        tapBack();
    }
    EXPECT_TRUE(sends().isEmpty());
}

TEST_F(ComposerTest, AConfirmedTextGoesToTheServiceAndEmptiesTheList) {
    openComposer();
    typeNumber("13800138000");
    typeNumber("15912345678");
    tapSend();
    ui::AlertView* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "确认发送");
    EXPECT_EQ(alert->message(), kPrefix + kFirstTemplate + kTail);

    // "取消" sends nothing and keeps the list.
    const qint64 sent = requestsSent();
    answerAlert(0);
    tapSend();
    audio::Capture capture;
    answerAlert(1);
    ASSERT_TRUE(waitForSends(1));
    const QJsonObject body = sends().first();
    EXPECT_EQ(body.value("ver").toString(), "1.0.1");
    EXPECT_EQ(krtest::jsonText(body.value("phone")), R"(["13800138000","15912345678"])");
    EXPECT_EQ(body.value("content").toString(), kFirstTemplate);

    ASSERT_TRUE(waitForMessage("发送成功"));
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(savedText(), "<none>");
    EXPECT_EQ(composer->sendButton()->title(), "发送");
    EXPECT_EQ(vibrations(capture), 1);
    // Both recipients get the whole text, from the service.
    const QJsonArray texts = service->control("GET", "texts").value("texts").toArray();
    ASSERT_EQ(texts.size(), 2);
    for (const QJsonValue& text : texts) {
        EXPECT_EQ(text["message"].toString(), kPrefix + kFirstTemplate + kTail);
    }
    EXPECT_EQ(texts[0]["phone"].toString(), "13800138000");
    EXPECT_EQ(texts[1]["phone"].toString(), "15912345678");
    EXPECT_EQ(requestsSent(), sent + 1) << "more went out than the one text";
    EXPECT_EQ(sends().size(), 1);
}

TEST_F(ComposerTest, ABlankBodyGoesWithoutContent) {
    defaults::setValue("localMessagesData", QJsonArray{QJsonObject{{"message", ""}}});
    openComposer();
    EXPECT_EQ(composer->messageView()->contentTextView()->text(),
              "【Tolvena】顺达快递,  13800000000。");
    typeNumber("13800138000");
    tapSend();
    answerAlert(1);
    ASSERT_TRUE(waitForSends(1));
    EXPECT_FALSE(sends().first().contains("content"));
    EXPECT_EQ(krtest::jsonText(sends().first().value("phone")), R"(["13800138000"])");
}

TEST_F(ComposerTest, ARefusalKeepsTheListAndItsSavedCopy) {
    defaults::setValue("Message_SendPhone", savedNumbers(2));
    openComposer();
    service->control("POST", "texts",
                     {{"refusals", QJsonArray{QJsonObject{{"code", 202}, {"msg", "余额不足"}}}}});
    tapSend();
    answerAlert(1);
    ASSERT_TRUE(waitForMessage("余额不足"));
    EXPECT_EQ(rows(), (QStringList{"138-0000-0000", "138-0000-0001"}));
    EXPECT_EQ(savedText(), krtest::jsonText(savedNumbers(2)));
    EXPECT_EQ(composer->sendButton()->title(), "发送(2)");
    EXPECT_TRUE(service->control("GET", "texts").value("texts").toArray().isEmpty());
}

TEST_F(ComposerTest, ASecondConfirmWhileTheFirstIsPendingSendsNothing) {
    service->fault(3037, "no-reply", {{"count", 1}});
    openComposer();
    typeNumber("13800138000");
    tapSend();
    answerAlert(1);
    ASSERT_TRUE(waitForSends(1));
    // No answer yet: another tap on send asks nothing and sends nothing.
    const qint64 sent = requestsSent();
    tapSend();
    EXPECT_EQ(shownAlert(), nullptr);
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_EQ(sends().size(), 1);

    // The wait ends with the request's time-out; then the text can go again.
    krtest::advanceClock(20000);
    ASSERT_TRUE(waitForMessage("请求超时"));
    EXPECT_EQ(rows(), QStringList{"138-0013-8000"});
    settle(2000);
    tapSend();
    answerAlert(1);
    ASSERT_TRUE(waitForMessage("发送成功"));
    EXPECT_EQ(sends().size(), 2);
}

// Numbers typed while a text is on its way are for the next one: the success takes out only
// the numbers it went to, on the screen and in the saved copy.
TEST_F(ComposerTest, NumbersAddedWhileATextIsOutStayForTheNext) {
    service->fault(3037, "wait", {{"count", 1}});
    openComposer();
    typeNumber("13800138000");
    tapSend();
    answerAlert(1);
    ASSERT_TRUE(waitForSends(1));
    typeNumber("15912345678");
    typeNumber("13800138000");  // the same number again, a second row
    EXPECT_EQ(composer->sendButton()->title(), "发送(3)");

    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitForMessage("发送成功"));
    EXPECT_EQ(rows(), (QStringList{"159-1234-5678", "138-0013-8000"}));
    EXPECT_EQ(composer->sendButton()->title(), "发送(2)");
    EXPECT_EQ(savedText(), R"(["159-1234-5678","138-0013-8000"])");
}

// The courier goes back while the text is still out: Back saves every number, and the answer
// that comes after takes out those the text went to, though the screen has gone. The next
// visit offers only the number typed after the send, and no second text goes to the first two.
TEST_F(ComposerTest, ATextAnsweredAfterBackIsNotOfferedAgain) {
    sendTwoThenLeaveWithAThird();
    EXPECT_EQ(savedText(), R"(["138-0013-8000","159-1234-5678","139-1234-5678"])");

    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(3037));
    settle();
    EXPECT_EQ(savedText(), R"(["139-1234-5678"])");
    // What the answer shows was the screen's, and the screen has gone.
    EXPECT_FALSE(hudTexts(window.get()).contains("发送成功"));
    openComposer();
    EXPECT_EQ(rows(), QStringList{"139-1234-5678"});
    EXPECT_EQ(composer->sendButton()->title(), "发送(1)");
}

// The courier goes back while a text is out and opens the composer again: the numbers it went
// to are not listed there for a second text. Its answer is followed on that visit: sent, they
// are gone for good and leaving writes none of them back; refused, they are listed again.
TEST_F(ComposerTest, NumbersOutWithATextAreNotOfferedOnAnotherVisit) {
    struct Case {
        const char* name;
        bool refused;
        QStringList rowsAfter;
        const char* savedAfter;
    };
    const Case cases[] = {
        {"sent", false, {"139-1234-5678"}, R"(["139-1234-5678"])"},
        {"refused",
         true,
         {"138-0013-8000", "159-1234-5678", "139-1234-5678"},
         R"(["138-0013-8000","159-1234-5678","139-1234-5678"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults::remove("Message_SendPhone");
        const qsizetype sent = sends().size();
        if (c.refused) {
            service->control(
                "POST", "texts",
                {{"refusals", QJsonArray{QJsonObject{{"code", 202}, {"msg", "余额不足"}}}}});
        }
        sendTwoThenLeaveWithAThird();

        openComposer();
        EXPECT_EQ(rows(), QStringList{"139-1234-5678"});
        EXPECT_EQ(composer->sendButton()->title(), "发送(1)");

        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(replyHandled(3037, int(sent) + 1));
        settle();
        EXPECT_EQ(rows(), c.rowsAfter);
        EXPECT_EQ(composer->sendButton()->title(),
                  QStringLiteral("发送(%1)").arg(c.rowsAfter.size()));
        tapBack();
        EXPECT_EQ(savedText(), c.savedAfter);
        EXPECT_EQ(sends().size(), sent + 1) << "one text went out";
        settle(2000);
    }
}

TEST_F(ComposerTest, NumbersOutliveBackReopenAndRestart) {
    openComposer();
    typeNumber("13800138000");
    typeNumber("15912345678");
    tapBack();
    EXPECT_EQ(savedText(), R"(["138-0013-8000","159-1234-5678"])");
    openComposer();
    EXPECT_EQ(rows(), (QStringList{"138-0013-8000", "159-1234-5678"}));
    EXPECT_EQ(composer->sendButton()->title(), "发送(2)");
    tapBack();

    defaults::reload();
    newLaunch();
    openComposer();
    EXPECT_EQ(rows(), (QStringList{"138-0013-8000", "159-1234-5678"}));
}

TEST_F(ComposerTest, TheEditorsBodyIsTheOneShownAndSent) {
    openComposer();
    typeNumber("13800138000");
    tapOn(window.get(), composer->messageButton());
    settle();
    auto* editor = qobject_cast<KREditMessageController*>(stack->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(savedText(), R"(["138-0013-8000"])");
    ui::TextView* text = editor->messageView()->contentTextView();
    ASSERT_EQ(ui::Keyboard::firstResponder(), text);
    text->setSelectedRange(int(kPrefix.size()), int(kFirstTemplate.size()));
    pressBackspace();
    typeKeys("Door 3");
    krtest::tap(window.get(), QPointF(window->bounds().width() - 15, 42));
    settle(800);
    ASSERT_EQ(stack->topViewController(), composer);
    EXPECT_EQ(rows(), QStringList{"138-0013-8000"});
    EXPECT_EQ(composer->messageView()->contentTextView()->text(), kPrefix + "Door3" + kTail);
    EXPECT_EQ(ui::Keyboard::firstResponder(), composer->textField());

    tapSend();
    answerAlert(1);
    ASSERT_TRUE(waitForSends(1));
    EXPECT_EQ(sends().first().value("content").toString(), "Door3");
}

TEST_F(ComposerTest, TheAdviceStripOpensTheRulePage) {
    openComposer();
    tapOn(window.get(), composer->messageButton());
    settle();
    auto* editor = qobject_cast<KREditMessageController*>(stack->topViewController());
    ASSERT_NE(editor, nullptr);
    krtest::tap(window.get(), QPointF(200, 64 + 15));
    settle();
    auto* page = qobject_cast<KRWebViewController*>(stack->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navTitle, "短信规则");
    EXPECT_EQ(page->URLString,
              QStringLiteral("http://127.0.0.1:%1/res/res/acts/201607/html/notice.html")
                  .arg(service->port()));
    EXPECT_TRUE(krtest::waitUntil([page] { return page->webView()->title() == "短信规则"; }));
}

}  // namespace textscomposer
