#include "TextsDriver.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Contact/Texts/KREditMessageController.h"
#include "Contact/Texts/KRMessageContentView.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Controls/Button.h"
#include "UI/Text/CyclingLabel.h"

#include "Clock/ManualClock.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "JsonText.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace textseditor {

using namespace krtest::texts;

// The composer's place under the editor.
class ComposerStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("发短信"), {});
    }
};

// Builds a list in its stored form: one object per body, in the given order, with the body under
// "message".
QJsonArray templates(const QStringList& bodies) {
    QJsonArray list;
    for (const QString& body : bodies) {
        list.append(QJsonObject{{"message", body}});
    }
    return list;
}

// numbered("m", 3) gives m0, m1, m2.
QStringList numbered(const QString& stem, int count) {
    QStringList bodies;
    for (int i = 0; i < count; ++i) {
        bodies << QStringLiteral("%1%2").arg(stem).arg(i);
    }
    return bodies;
}

// P: where the body starts in the whole text.
const int P = int(kPrefix.size());
// With 15 units of prefix and 13 of tail, these 42 fill the text to exactly 70.
const QString kBody42 = QStringLiteral("0123456789012345678901234567890123456789ab");
// Makes a text of 60, which leaves room for ten more.
const QString kBody32 = kBody42.left(32);

// Public: the confirm cases act on it from outside.
class EditorTest : public ::testing::Test {
public:
    void SetUp() override {
        files::setDataRoot(krtest::tempDir());
        // The company and the phone must agree with kPrefix and kTail, because the expected texts
        // are put together from those two.
        KRLocalUserInfoUtils::setLocalUserInfo(QJsonObject{{"userId", 1001},
                                                           {"userKey", "editor"},
                                                           {"phone", "13800000000"},
                                                           {"cor", "顺达快递"}});
        window = std::make_unique<ui::Window>();
        stack = new BaseNavController(new ComposerStandIn);
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        settle();
    }
    void TearDown() override {
        // The window goes first and the pending deletes run next, while the data root still points
        // at the temporary directory.
        window.reset();
        krtest::flushDeletes();
        files::setDataRoot(QString());
    }

    // The editor opened over the composer with these templates stored (none: no list).
    KREditMessageController* open(const QJsonValue& stored) {
        // The list is stored before the editor is created, since the editor is expected to open
        // with its first template already in the box.
        defaults::setValue("localMessagesData", stored);
        editor = new KREditMessageController;
        stack->pushViewController(editor, true);
        settle();
        return editor;
    }
    void close() {
        stack->popToRootViewController(false);
        settle();
    }

    // Goes through the editor of the latest open(), so that has to come first; the same holds for
    // text() and counter().
    ui::TextView* textView() const { return editor->messageView()->contentTextView(); }
    QString text() const { return textView()->text(); }
    QString counter() const { return editor->messageView()->wordNumberLabel()->text(); }
    // The list as JSON text, to be compared with jsonText() of the expected value, which also
    // covers the case of no list.
    QString storedText() const { return krtest::jsonText(defaults::value("localMessagesData")); }
    bool editorShown() const { return stack->topViewController() == editor; }
    // The confirm button is hit by position, 15 in from the right edge of the window, so a change
    // to the bar's layout can make this miss.
    void tapConfirm() { krtest::tap(window.get(), QPointF(window->bounds().width() - 15, 42)); }
    // Row centres below the section header of the template list.
    QPointF rowCentre(int row) const { return QPointF(100, 179 + 36 + 64 * row + 32); }

    // Declared before the window, so the manual clock is in force when SetUp builds the views and
    // is given up only after the window member is destroyed.
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window;
    // The fixture never deletes the stack or the editor itself; editor is set anew by each open().
    BaseNavController* stack = nullptr;
    KREditMessageController* editor = nullptr;
};

TEST_F(EditorTest, OpensOnTheFirstTemplateWithTheCursorAtTheBodyEnd) {
    open(templates({"请到门口取件", "m1"}));
    EXPECT_EQ(text(), kPrefix + "请到门口取件" + kTail);
    // 15 of prefix, 6 of body and 13 of tail make 34.
    EXPECT_EQ(counter(), "34/70");
    EXPECT_EQ(ui::Keyboard::firstResponder(), textView());
    EXPECT_EQ(textView()->selectedRange().start, P + 6);
    EXPECT_EQ(textView()->selectedRange().length, 0);
    EXPECT_TRUE(editor->messageView()->editMessageButton()->isHidden());
    EXPECT_EQ(editor->cyclingLabel()->text(), "请勿输入违规词语, 如赌博, 中奖等");
    close();

    // Without templates: the prefix followed directly by the blank before the phone number.
    open(QJsonValue::Undefined);
    EXPECT_EQ(text(), "【Tolvena】顺达快递,  13800000000。");
    // Only the prefix and the tail count here: 15 + 13.
    EXPECT_EQ(counter(), "28/70");
}

TEST_F(EditorTest, FixedPartsAreGreyAndTheBodyShowsInTheTextColour) {
    open(templates({"abc"}));
    const QColor grey(188, 188, 188);
    // The colour of the character at each position, as the box draws it.
    const auto colourAt = [this](int position) {
        QTextCursor cursor(textView()->editor()->document());
        // A cursor's charFormat() is that of the character before it, so the cursor is put one
        // past the position asked for.
        cursor.setPosition(position + 1);
        const QTextCharFormat format = cursor.charFormat();
        // An invalid colour means that the character has no colour of its own and is drawn in the
        // palette's text colour, which is checked at the end.
        return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                : QColor();
    };
    const int length = int(text().size());
    for (int i = 0; i < length; ++i) {
        // The blanks on either side of the body are not grey, hence P - 1 and the 12 for the
        // eleven digits and the full stop. With "abc" the length is 31: 0 to 13 and 19 to 30 are
        // grey, 14 to 18 are not.
        const bool fixed = i < P - 1 || i >= length - 12;
        SCOPED_TRACE(i);
        EXPECT_EQ(colourAt(i), fixed ? grey : QColor());
    }
    EXPECT_EQ(textView()->editor()->palette().color(QPalette::Text), QColor(51, 51, 51));
}

// The limit counts the whole text in UTF-16 units. In the paste case the 20 letters would make 60
// + 20 = 80, so only the first ten go in. The selection reaching into the tail covers "ef" and
// five units after it; X replaces just the "ef", giving 15 + 5 + 13 = 33. Backspace on the
// selected "bcd" of "abcdef" is expected to clear the whole body, not only those three letters.
TEST_F(EditorTest, EditsStayInsideTheBodyAndTheTextWithinSeventy) {
    struct Case {
        const char* name;
        QString body;
        int start;  // the selection, in the whole text
        int length;
        // Captures nothing: the keys go to whatever input has the keyboard, so the editor just
        // opened must be the first responder.
        std::function<void()> change;
        QString after;  // the body afterwards; prefix and tail always stay
        QString counter;
    } const cases[] = {
        {"typing at 70 is refused", kBody42, P + 42, 0, [] { typeKeys("x"); }, kBody42, "70/70"},
        {"deleting at 70 works", kBody42, P + 42, 0, [] { pressBackspace(); }, kBody42.left(41),
         "69/70"},
        {"a paste is cut to exactly 70", kBody32, P + 32, 0, [] { paste("ABCDEFGHIJKLMNOPQRST"); },
         kBody32 + "ABCDEFGHIJ", "70/70"},
        // At 69 a character of two units would make 71: the cut to 70 takes it out whole.
        {"an emoji typed at 69 goes whole", kBody42.left(41), P + 41, 0,
         [] { typeKeys(QString::fromUtf8("\xF0\x9F\x98\x80")); }, kBody42.left(41), "69/70"},
        {"a letter with its mark pasted at 69 goes whole", kBody42.left(41), P + 41, 0,
         [] { paste(QStringLiteral("e\u0301")); }, kBody42.left(41), "69/70"},
        {"return inserts nothing", "abc", P + 3, 0, [] { pressReturn(); }, "abc", "31/70"},
        {"a typed blank stays in the text", "abc", P + 1, 0, [] { typeKeys(" "); }, "a bc",
         "32/70"},
        {"deleting inside the body", "abc", P + 2, 0, [] { pressBackspace(); }, "ac", "30/70"},
        {"deleting at the body's start is refused", "abc", P, 0, [] { pressBackspace(); }, "abc",
         "31/70"},
        {"a deleted selection empties the body", "abcdef", P + 1, 3, [] { pressBackspace(); }, "",
         "28/70"},
        {"typing over a selection into the tail keeps the phone number", "abcdef", P + 4, 7,
         [] { typeKeys("X"); }, "abcdX", "33/70"},
        {"deleting forward at the body's end keeps the tail", "abc", P + 3, 0,
         [] { pressDelete(); }, "abc", "31/70"},
        {"a cursor in the prefix goes to the body's start", "abc", 3, 0, [] { typeKeys("X"); },
         "Xabc", "32/70"},
        {"a cursor in the tail goes to the body's end", "abc", P + 3 + 6, 0, [] { typeKeys("X"); },
         "abcX", "32/70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(templates({c.body}));
        // The selection is set from code, so it can lie in the prefix or the tail; the correction
        // is expected by the time the key has taken effect.
        textView()->setSelectedRange(c.start, c.length);
        c.change();
        EXPECT_EQ(text(), kPrefix + c.after + kTail);
        EXPECT_EQ(counter(), c.counter);
        close();
    }
}

// The three taps cover each part of the 34 units: 3 is in the prefix and moves to 15, 18 is in the
// body and stays, 30 is in the phone number and moves back to 21, the end of the body.
TEST_F(EditorTest, TapsInThePrefixOrTailPutTheCursorAtTheBodysEnds) {
    open(templates({"abcdef"}));
    krtest::tap(window.get(), pointAtCharacter(textView(), 3));
    EXPECT_EQ(textView()->selectedRange().start, P);
    krtest::tap(window.get(), pointAtCharacter(textView(), P + 3));
    EXPECT_EQ(textView()->selectedRange().start, P + 3);
    krtest::tap(window.get(), pointAtCharacter(textView(), int(text().size()) - 4));
    EXPECT_EQ(textView()->selectedRange().start, P + 6);
    EXPECT_EQ(textView()->selectedRange().length, 0);
}

// Confirming stores the body as the first template, without its blanks, and keeps at most ten. A
// body already in the list is moved and not added again: m3 typed over m0 gives m3, m0, m1, m2, m4
// and so on, still ten entries. A body with nothing in it stores nothing, shows a message and
// leaves the editor open.
TEST_F(EditorTest, ConfirmPutsTheBodyFirst) {
    const QStringList ten = numbered("m", 10);
    struct Case {
        const char* name;
        QJsonValue stored;
        std::function<void(EditorTest*)> act;
        // The list expected after confirming; Undefined means that there is still none.
        QJsonValue after;
        bool closes;
        // Empty when no message is expected.
        QString message;
    } const cases[] = {
        {"a new body goes first and the tenth drops out", templates(ten),
         [](EditorTest* t) {
             // Selects the two units of "m0", the template the editor opened with, so that the
             // typed body replaces it.
             t->textView()->setSelectedRange(P, 2);
             pressBackspace();
             typeKeys("new");
         },
         templates(QStringList{"new"} + ten.mid(0, 9)), true, ""},
        {"the third template tapped goes first", templates(ten),
         [](EditorTest* t) { krtest::tap(t->window.get(), t->rowCentre(2)); },
         templates(QStringList{"m2", "m0", "m1"} + ten.mid(3)), true, ""},
        {"a body typed equal to a template moves that template first", templates(ten),
         [](EditorTest* t) {
             t->textView()->setSelectedRange(P, 2);
             pressBackspace();
             typeKeys("m3");
         },
         templates(QStringList{"m3", "m0", "m1", "m2"} + ten.mid(4)), true, ""},
        {"the first template untouched stays where it is", templates(ten), [](EditorTest*) {},
         templates(ten), true, ""},
        {"blanks typed in a body are not kept", templates({"m0"}),
         [](EditorTest*) { typeKeys(" to door"); }, templates({"m0todoor", "m0"}), true, ""},
        {"a blank body is refused", QJsonValue::Undefined, [](EditorTest*) {},
         QJsonValue::Undefined, false, "请输入短信内容"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.stored);
        c.act(this);
        tapConfirm();
        EXPECT_EQ(storedText(), krtest::jsonText(c.after));
        // Read before the settle below, which gives the message time to go and the editor time to
        // slide away.
        EXPECT_EQ(hudTexts(window.get()),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
        settle(2000);
        EXPECT_EQ(editorShown(), !c.closes);
        // Needed for the refused case, where the editor is still on the stack and would lie under
        // the next one.
        close();
    }
}

TEST_F(EditorTest, ATappedTemplateFillsTheBodyAndDeletingTheLastOneIsFinal) {
    open(templates({"m0", "m1"}));
    krtest::tap(window.get(), rowCentre(1));
    EXPECT_EQ(text(), kPrefix + "m1" + kTail);
    EXPECT_EQ(counter(), "30/70");

    // Drags the row from x = 300 to x = 120 to uncover its delete button, then taps 30 in from the
    // right edge. The settle between the two lets the row come to rest before the tap.
    const auto deleteRow = [this](int row) {
        krtest::drag(window.get(), rowCentre(row) + QPointF(200, 0),
                     rowCentre(row) + QPointF(20, 0));
        settle();
        krtest::tap(window.get(), QPointF(window->bounds().width() - 30, rowCentre(row).y()));
        settle();
    };
    deleteRow(0);
    EXPECT_EQ(storedText(), krtest::jsonText(templates({"m1"})));
    EXPECT_EQ(editor->tableView()->numberOfRowsInSection(0), 1);
    // m1 has moved up to row 0, so the same row is deleted again.
    deleteRow(0);
    // Deleting the last template removes the list instead of leaving an empty one. The flag
    // records that this was done by hand, and createMessages() then does not bring the built-in
    // templates back.
    EXPECT_EQ(defaults::value("localMessagesData"), QJsonValue(QJsonValue::Undefined));
    EXPECT_EQ(defaults::value("MESSAGEMODEL_DELETED"), QJsonValue(true));
    // The text in the box is the courier's still.
    EXPECT_EQ(text(), kPrefix + "m1" + kTail);
}

}  // namespace textseditor
