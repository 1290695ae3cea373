#include "Clock/ManualClock.h"
#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/PrimarySelection.h"
#include "UI/Text/RoutedEditor.h"
#include "UI/Text/TextField.h"
#include "UI/Text/TextLayout.h"
#include "UI/Text/TextView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>
#include <QTextEdit>
#include <array>
#include <functional>
#include <memory>

namespace textinputtest {

struct Change {
    int location;
    int length;
    QString replacement;
    bool operator==(const Change&) const = default;
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << "(" << c.location << ", " << c.length << ", \"" << c.replacement.toStdString() << "\")";
}

// A delegate that records what it is asked and answers as told.
class Recorder : public QObject, public ui::TextFieldDelegate, public ui::TextViewDelegate {
public:
    bool allowChange = true;
    bool allowBegin = true;
    QList<Change> changes;
    QStringList calls;
    QList<qreal> heights;

    bool textFieldShouldBeginEditing(ui::TextField*) override {
        calls << "shouldBegin";
        return allowBegin;
    }
    void textFieldDidBeginEditing(ui::TextField*) override { calls << "didBegin"; }
    void textFieldDidEndEditing(ui::TextField*) override { calls << "didEnd"; }
    bool textFieldShouldReturn(ui::TextField*) override {
        calls << "shouldReturn";
        return true;
    }
    bool textFieldShouldClear(ui::TextField*) override {
        calls << "shouldClear";
        return true;
    }
    bool textFieldShouldChangeCharacters(ui::TextField*, int location, int length,
                                         const QString& replacement) override {
        changes << Change{location, length, replacement};
        return allowChange;
    }
    bool textViewShouldChangeText(ui::TextView*, int location, int length,
                                  const QString& replacement) override {
        changes << Change{location, length, replacement};
        return allowChange;
    }
    void textViewDidChangeSelection(ui::TextView* view) override {
        const auto s = view->selectedRange();
        calls << QStringLiteral("selection %1+%2").arg(s.start).arg(s.length);
        if (onSelection) {
            onSelection(view);
        }
    }
    void textViewDidChange(ui::TextView*) override { calls << "didChange"; }
    std::function<void(ui::TextView*)> onSelection;
    void textViewWillChangeHeight(ui::TextView* view, qreal height) override {
        EXPECT_NE(view->frame().height(), height);  // told before the change
        heights << height;
    }
};

void key(QWidget* editor, int k, const QString& text = QString(),
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
    QApplication::sendEvent(editor, &press);
}

void compose(QWidget* editor, const QString& preedit, const QString& commit, int from = 0,
             int length = 0) {
    QInputMethodEvent composing(preedit, {});
    QApplication::sendEvent(editor, &composing);
    QInputMethodEvent committing(QString(), {});
    committing.setCommitString(commit, from, length);
    QApplication::sendEvent(editor, &committing);
}

class TextInputTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    Recorder delegate;

    void SetUp() override { window->makeKeyAndVisible(); }
    void TearDown() override { window.reset(); }

    ui::TextField* addField(const QRectF& frame) {
        auto* field = new ui::TextField(frame);
        field->setDelegate(&delegate);
        window->addSubview(field);
        return field;
    }
};

TEST_F(TextInputTest, EveryUserEditOfAFieldGoesThroughTheDelegateFirst) {
    struct Case {
        const char* what;
        QString text;
        int selectFrom, selectLength;  // the cursor alone when the length is 0
        std::function<void(QWidget*)> act;
        Change asked;
        QString after;
    };
    const Case cases[] = {
        {"typing at the end",
         "ab",
         2,
         0,
         [](QWidget* e) { key(e, Qt::Key_A, "a"); },
         {2, 0, "a"},
         "aba"},
        {"typing in the middle",
         "ab",
         1,
         0,
         [](QWidget* e) { key(e, Qt::Key_X, "x"); },
         {1, 0, "x"},
         "axb"},
        {"paste over a selection keeps to one line",
         "ab",
         0,
         1,
         [](QWidget* e) {
             QApplication::clipboard()->setText("12\n34");
             key(e, Qt::Key_V, QString(), Qt::ControlModifier);
         },
         {0, 1, "12 34"},
         "12 34b"},
        {"backspace takes a whole character",
         "a\U0001F600",
         3,
         0,
         [](QWidget* e) { key(e, Qt::Key_Backspace); },
         {1, 2, ""},
         "a"},
        {"delete forward", "ab", 0, 0, [](QWidget* e) { key(e, Qt::Key_Delete); }, {0, 1, ""}, "b"},
        {"cut",
         "abc",
         1,
         1,
         [](QWidget* e) { key(e, Qt::Key_X, QString(), Qt::ControlModifier); },
         {1, 1, ""},
         "ac"},
        {"input-method commit",
         "ab",
         2,
         0,
         [](QWidget* e) { compose(e, "zhongwen", "中文"); },
         {2, 0, "中文"},
         "ab中文"},
        {"input-method commit replacing what precedes the cursor",
         "ab",
         2,
         0,
         [](QWidget* e) { compose(e, "ma", "吗", -1, 1); },
         {1, 1, "吗"},
         "a吗"},
    };
    for (bool allow : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (allow ? "" : " (refused)"));
            ui::TextField* field = addField(QRectF(10, 100, 300, 40));
            int changed = 0;
            field->addAction(ui::ControlEvent::EditingChanged, &delegate, [&] { ++changed; });
            field->setText(c.text);
            ASSERT_TRUE(field->becomeFirstResponder());
            field->editor()->setSelection(c.selectFrom, c.selectLength);
            if (c.selectLength == 0) {
                field->editor()->setCursorPosition(c.selectFrom);
            }
            delegate.allowChange = allow;
            delegate.changes.clear();
            c.act(field->editor());
            EXPECT_EQ(delegate.changes, QList<Change>{c.asked});
            EXPECT_EQ(field->text(), allow ? c.after : c.text);
            EXPECT_EQ(changed, allow ? 1 : 0);
            delete field;
        }
    }
    EXPECT_EQ(ui::Keyboard::firstResponder(), nullptr);
}

// A middle click of the X11 selection at a point of the editor (its viewport's for a text
// view), and a drag of text from elsewhere let go there, as the platform delivers them.
QWidget* surface(QWidget* editor) {
    auto* area = qobject_cast<QAbstractScrollArea*>(editor);
    return area ? area->viewport() : editor;
}

void click(QWidget* editor, Qt::MouseButton button) {
    QWidget* at = surface(editor);
    const QPointF point(2, at->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, point, at->mapToGlobal(point), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(at, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, at->mapToGlobal(point), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(at, &release);
}

void middleClick(QWidget* editor, const QString& selection) {
    ui::PrimarySelection::setText(selection);
    click(editor, Qt::MiddleButton);
}

// The drag enters, moves and is let go: Qt hands the drop only to a widget that took the drag
// as it entered.
void drop(QWidget* editor, const QString& text) {
    QMimeData data;
    data.setText(text);
    QWidget* at = surface(editor);
    const QPoint point(2, at->height() / 2);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(at, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "a text input took a drag";
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(at, &move);
    QDropEvent dropped(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(at, &dropped);
}

// What a keyboard lets in, every way text comes in: key by key, one input-method commit, a
// paste, the X11 selection's middle click, into a field and a text view alike (the number
// pad of the waybill dialog). The letter keyboards drop what they have no key for; a pad
// takes what comes at once whole or not at all, so nothing pasted turns into another number
// ("1,5" into 15), save what a copied number comes with: the blanks and line breaks around it,
// the blanks that group it, and on the phone pad the dashes that do. A one-line field takes a
// line break as a blank. Drops are not taken at all: a phone's text inputs have none.
TEST_F(TextInputTest, KeyboardKindLimitsEveryWayIn) {
    using Texts = std::array<QString, 10>;
    const Texts inputs = {
        "abXY",                   // letters
        "１２３",                 // full-width digits
        "1,5",                    // comma
        "-5",                     // minus
        "2.5",                    // decimal point
        "SD１２３中9 -1,5.*#+@",  // a mix
        "138 0000  1111",         // a number grouped by blanks
        "13912340001\n",          // a line copied with its line break
        "139-1234-0002",          // a phone number grouped by dashes
        " 13912340003",           // a blank before
    };
    const Texts ascii = {"abXY",           "",        "1,5",     "-5",     "2.5", "SD9 -1,5.*#+@",
                         "138 0000  1111", inputs[7], inputs[8], inputs[9]};
    // No key types a line break: the copied line typed comes without it.
    const auto typed = [](Texts texts) {
        texts[7] = "13912340001";
        return texts;
    };
    const struct Case {
        ui::KeyboardType kind;
        const char* name;
        Texts typed;  // key by key
        Texts whole;  // every way that brings the text at once
    } cases[] = {
        {ui::KeyboardType::Default, "default", typed(inputs), inputs},
        {ui::KeyboardType::ASCIICapable, "ASCII", typed(ascii), ascii},
        {ui::KeyboardType::NumbersAndPunctuation, "numbers and punctuation", typed(ascii), ascii},
        {ui::KeyboardType::EmailAddress, "e-mail", typed(ascii), ascii},
        {ui::KeyboardType::NumberPad,
         "number pad",
         {"", "", "15", "5", "25", "915", "13800001111", "13912340001", "13912340002",
          "13912340003"},
         {"", "", "", "", "", "", "13800001111", "13912340001", "", "13912340003"}},
        {ui::KeyboardType::DecimalPad,
         "decimal pad",
         {"", "", "15", "5", "2.5", "915.", "13800001111", "13912340001", "13912340002",
          "13912340003"},
         {"", "", "", "", "2.5", "", "13800001111", "13912340001", "", "13912340003"}},
        {ui::KeyboardType::PhonePad,
         "phone pad",
         {"", "", "1,5", "5", "25", "91,5*#+", "13800001111", "13912340001", "13912340002",
          "13912340003"},
         {"", "", "1,5", "", "", "", "13800001111", "13912340001", "13912340002", "13912340003"}},
    };
    enum class Takes { KeyByKey, Whole, Nothing };
    const struct Way {
        const char* name;
        Takes takes;
        std::function<void(QWidget*, const QString&)> enter;
    } ways[] = {
        {"typed key by key", Takes::KeyByKey,
         [](QWidget* e, const QString& text) {
             for (QChar c : text) {
                 key(e, Qt::Key_unknown, QString(c));
             }
         }},
        {"committed by an input method", Takes::Whole,
         [](QWidget* e, const QString& text) { compose(e, "x", text); }},
        {"pasted", Takes::Whole,
         [](QWidget* e, const QString& text) {
             QApplication::clipboard()->setText(text);
             key(e, Qt::Key_V, QString(), Qt::ControlModifier);
         }},
        {"pasted by a middle click", Takes::Whole, middleClick},
        {"dropped", Takes::Nothing, drop},
    };
    for (const Case& c : cases) {
        for (const Way& way : ways) {
            for (size_t i = 0; i < inputs.size(); ++i) {
                const QString shown = QString(inputs[i]).replace(QLatin1Char('\n'), "\\n");
                SCOPED_TRACE(
                    QStringLiteral("%1, \"%2\" %3").arg(c.name, shown, way.name).toStdString());
                const QString kept = way.takes == Takes::KeyByKey ? c.typed[i]
                                     : way.takes == Takes::Whole  ? c.whole[i]
                                                                  : QString();
                const QString keptOnOneLine = QString(kept).replace(QLatin1Char('\n'), ' ');
                ui::TextField* field = addField(QRectF(10, 100, 300, 40));
                field->setKeyboardType(c.kind);
                auto* view = new ui::TextView(QRectF(10, 200, 300, 42));
                view->setLineLimits(1, 5);
                view->setKeyboardType(c.kind);
                view->setDelegate(&delegate);
                window->addSubview(view);
                int changed = 0;
                field->addAction(ui::ControlEvent::EditingChanged, &delegate, [&] { ++changed; });

                delegate.changes.clear();
                ASSERT_TRUE(field->becomeFirstResponder());
                way.enter(field->editor(), inputs[i]);
                EXPECT_EQ(field->text(), keptOnOneLine);
                EXPECT_EQ(changed > 0, !kept.isEmpty()) << "editing-changed goes with the text";
                ASSERT_TRUE(view->becomeFirstResponder());
                way.enter(view->editor(), inputs[i]);
                EXPECT_EQ(view->text(), kept);
                // The delegate is asked about what the keyboard let in, never about a
                // character it dropped nor about a text it refused.
                QString asked;
                for (const Change& change : delegate.changes) {
                    EXPECT_FALSE(change.replacement.isEmpty());
                    asked += change.replacement;
                }
                EXPECT_EQ(asked, keptOnOneLine + kept);
                delete field;
                delete view;
            }
        }
    }
    ui::PrimarySelection::setText(QString());
}

// An input that holds a phone number reads a number pasted as people copy it, whatever its
// keyboard: grouped by blanks or dashes, and with the phone network's own country code in
// front, which a mobile number of that network is dialled without. What writes no such number
// is the keyboard's as in any input, and an input that holds no phone number (a waybill on the
// number pad) keeps every digit.
TEST_F(TextInputTest, APhoneNumberInputTakesANumberAsItsNetworkDialsIt) {
    using Kept = std::array<QString, 3>;  // the phone pad, the number pad, the default keyboard
    const struct Case {
        QString pasted;
        Kept phone;      // in an input that holds a phone number
        Kept otherwise;  // in one that holds something else
    } cases[] = {
        {"+86 139 1234 0001",
         {"13912340001", "13912340001", "13912340001"},
         {"+8613912340001", "", "+86 139 1234 0001"}},
        {"+86-139-1234-0002",
         {"13912340002", "13912340002", "13912340002"},
         {"+8613912340002", "", "+86-139-1234-0002"}},
        {" 0086 139 1234 0003 ",
         {"13912340003", "13912340003", "13912340003"},
         {"008613912340003", "008613912340003", " 0086 139 1234 0003 "}},
        {"86 139 1234 0004",
         {"13912340004", "13912340004", "13912340004"},
         {"8613912340004", "8613912340004", "86 139 1234 0004"}},
        {"8613912340005",
         {"13912340005", "13912340005", "13912340005"},
         {"8613912340005", "8613912340005", "8613912340005"}},
        {"139-1234-0006",
         {"13912340006", "13912340006", "13912340006"},
         {"13912340006", "", "139-1234-0006"}},
        // Not a mobile number behind the code: the number as written, without its groups.
        {"+86 12345", {"+8612345", "", "+8612345"}, {"+8612345", "", "+86 12345"}},
        {"861391234000",
         {"861391234000", "861391234000", "861391234000"},
         {"861391234000", "861391234000", "861391234000"}},
        // Another network's number keeps its code; a pad without "+" takes none of it.
        {"+1 415-555-0100",
         {"+14155550100", "", "+14155550100"},
         {"+14155550100", "", "+1 415-555-0100"}},
        // What writes no number is the keyboard's.
        {"+86 139 1234 000a", {"", "", "+86 139 1234 000a"}, {"", "", "+86 139 1234 000a"}},
        {"1,5", {"1,5", "", "1,5"}, {"1,5", "", "1,5"}},
        {"+ 86 139", {"", "", "+ 86 139"}, {"", "", "+ 86 139"}},
    };
    const ui::KeyboardType keyboards[] = {ui::KeyboardType::PhonePad, ui::KeyboardType::NumberPad,
                                          ui::KeyboardType::Default};
    for (const Case& c : cases) {
        for (size_t k = 0; k < std::size(keyboards); ++k) {
            for (const bool holdsPhone : {true, false}) {
                SCOPED_TRACE(QStringLiteral("\"%1\" on keyboard %2, %3")
                                 .arg(c.pasted)
                                 .arg(int(k))
                                 .arg(holdsPhone ? "a phone number" : "something else")
                                 .toStdString());
                const QString kept = (holdsPhone ? c.phone : c.otherwise)[k];
                ui::TextField* field = addField(QRectF(10, 100, 300, 40));
                field->setKeyboardType(keyboards[k]);
                field->setTextContentType(holdsPhone ? ui::TextContentType::TelephoneNumber
                                                     : ui::TextContentType::Unspecified);
                auto* view = new ui::TextView(QRectF(10, 200, 300, 42));
                view->setLineLimits(1, 5);
                view->setKeyboardType(keyboards[k]);
                view->setTextContentType(field->textContentType());
                view->setDelegate(&delegate);
                window->addSubview(view);

                ASSERT_TRUE(field->becomeFirstResponder());
                QApplication::clipboard()->setText(c.pasted);
                key(field->editor(), Qt::Key_V, QString(), Qt::ControlModifier);
                EXPECT_EQ(field->text(), kept);
                ASSERT_TRUE(view->becomeFirstResponder());
                compose(view->editor(), "x", c.pasted);
                EXPECT_EQ(view->text(), kept);
                delete field;
                delete view;
            }
        }
    }
}

// A middle click puts its text where it lands, as the delegate is told, and only into a field
// that may take the keyboard.
TEST_F(TextInputTest, AMiddleClickPutsTextWhereItLands) {
    ui::TextField* field = addField(QRectF(10, 100, 300, 40));
    field->setKeyboardType(ui::KeyboardType::DecimalPad);
    field->setText("5");
    ASSERT_TRUE(field->becomeFirstResponder());
    field->editor()->setCursorPosition(1);
    delegate.changes.clear();
    // At the field's start, where the cash-out's "-" once went.
    middleClick(field->editor(), "-");
    EXPECT_EQ(field->text(), "5");
    middleClick(field->editor(), "1");
    EXPECT_EQ(field->text(), "15");
    EXPECT_EQ(delegate.changes, (QList<Change>{{0, 0, "1"}}));
    // A field whose delegate keeps it from editing takes none.
    ASSERT_TRUE(field->resignFirstResponder());
    delegate.allowBegin = false;
    middleClick(field->editor(), "2");
    EXPECT_EQ(field->text(), "15");
    EXPECT_FALSE(field->isFirstResponder());
    delegate.allowBegin = true;
    ui::PrimarySelection::setText(QString());
}

// Where the platform keeps an X11 selection (a desktop), Qt's own editors paste it on the
// middle button's release by themselves, past the keyboard and the delegate. The offscreen
// platform these tests run on keeps none (QClipboard::supportsSelection() is false), so Qt's
// editor does nothing there that a test could see even when the release reaches it. What is
// seen instead is Qt's editor itself, under the routing every text input's editor is made of,
// with an owner that is a real field or view: it hears the left button and never the middle
// one, whose paste the owner takes as any other.
template <class QtEditor>
class ButtonsHeard : public QtEditor {
public:
    explicit ButtonsHeard(QWidget* parent) : QtEditor(parent) {}
    QList<Qt::MouseButton> pressed, released;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressed << event->button();
        QtEditor::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        released << event->button();
        QtEditor::mouseReleaseEvent(event);
    }
};

template <class QtEditor, class Owner>
class HeardEditor : public ui::RoutedEditor<ButtonsHeard<QtEditor>, Owner> {
public:
    HeardEditor(Owner* owner, bool multiline)
        : ui::RoutedEditor<ButtonsHeard<QtEditor>, Owner>(owner, multiline) {
        this->setGeometry(0, 0, 300, 40);
    }

protected:
    QString currentText() const override { return this->owner_->text(); }
    ui::TextInputFilter::Selection currentSelection() const override { return {}; }
    QString selectedPart() const override { return {}; }
    int positionAt(const QPoint&) override { return int(this->owner_->text().size()); }
};

TEST_F(TextInputTest, QtsOwnEditorNeverHearsTheMiddleButton) {
    ui::TextField* field = addField(QRectF(10, 100, 300, 40));
    field->setKeyboardType(ui::KeyboardType::PhonePad);
    auto* view = new ui::TextView(QRectF(10, 200, 300, 42));
    view->setKeyboardType(ui::KeyboardType::PhonePad);
    view->setDelegate(&delegate);
    window->addSubview(view);
    auto* inField = new HeardEditor<QLineEdit, ui::TextField>(field, false);
    auto* inView = new HeardEditor<QTextEdit, ui::TextView>(view, true);
    const struct Case {
        const char* what;
        ui::View* owner;
        QWidget* editor;
        std::function<QString()> text;
        std::function<std::pair<QList<Qt::MouseButton>, QList<Qt::MouseButton>>()> heard;
    } cases[] = {
        {"a field", field, inField, [field] { return field->text(); },
         [inField] {
             return std::pair{inField->pressed, inField->released};
         }},
        {"a text view", view, inView, [view] { return view->text(); },
         [inView] {
             return std::pair{inView->pressed, inView->released};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.owner->becomeFirstResponder());
        middleClick(c.editor, "139-1234-0005\n");
        EXPECT_EQ(c.text(), "13912340005") << "the owner takes the paste";
        click(c.editor, Qt::LeftButton);
        const auto [pressed, released] = c.heard();
        EXPECT_EQ(pressed, QList<Qt::MouseButton>{Qt::LeftButton});
        EXPECT_EQ(released, QList<Qt::MouseButton>{Qt::LeftButton});
    }
    ui::PrimarySelection::setText(QString());
}

TEST_F(TextInputTest, WhatAKeyboardCannotTypeLeavesTheTextAsItWas) {
    ui::TextField* field = addField(QRectF(10, 100, 300, 40));
    field->setKeyboardType(ui::KeyboardType::DecimalPad);
    field->setText("12.5");  // text set in code is not the keyboard's
    ASSERT_TRUE(field->becomeFirstResponder());
    field->editor()->setSelection(0, 2);
    delegate.changes.clear();
    int changed = 0;
    field->addAction(ui::ControlEvent::EditingChanged, &delegate, [&] { ++changed; });

    // Nothing typeable pasted over a selection: the selection stays, no one is asked.
    QApplication::clipboard()->setText("-abc");
    key(field->editor(), Qt::Key_V, QString(), Qt::ControlModifier);
    key(field->editor(), Qt::Key_Minus, "-");
    compose(field->editor(), "fu", "负");
    EXPECT_EQ(field->text(), "12.5");
    EXPECT_EQ(field->editor()->selectedText(), "12");
    EXPECT_TRUE(delegate.changes.isEmpty());
    EXPECT_EQ(changed, 0);

    // Deleting is on every keyboard.
    key(field->editor(), Qt::Key_Backspace);
    EXPECT_EQ(field->text(), ".5");
    EXPECT_EQ(changed, 1);

    // Only the default keyboard composes: on a pad nothing is ever marked.
    QInputMethodEvent composing("fu", {});
    QApplication::sendEvent(field->editor(), &composing);
    EXPECT_FALSE(field->hasMarkedText());
    field->setKeyboardType(ui::KeyboardType::Default);
    QApplication::sendEvent(field->editor(), &composing);
    EXPECT_TRUE(field->hasMarkedText());
}

TEST_F(TextInputTest, KeyboardNotificationsFollowTheFocus) {
    QList<QPair<QString, QVariantMap>> posted;
    for (const QString& name :
         {ui::Keyboard::WillShowNotification, ui::Keyboard::WillHideNotification,
          ui::Keyboard::WillChangeFrameNotification}) {
        notes::NotificationCenter::defaultCenter().observe(name, &delegate,
                                                           [&](const notes::Notification& n) {
                                                               posted.append({n.name, n.userInfo});
                                                           });
    }
    ui::TextField* first = addField(QRectF(10, 100, 300, 40));
    ui::TextField* second = addField(QRectF(10, 200, 300, 40));
    const QRectF up(0, 667 - 216, 375, 216), down(0, 667, 375, 216);
    struct Step {
        const char* what;
        std::function<void()> act;
        QString name;  // the last notification; a will-change-frame always comes first
        QRectF begin, end;
        QStringList calls;
    };
    const Step steps[] = {
        {"a tap on the first field",
         [&] { krtest::tap(window.get(), QPointF(100, 120)); },
         ui::Keyboard::WillShowNotification,
         down,
         up,
         {"shouldBegin", "didBegin"}},
        {"moving to the second field",
         [&] { second->becomeFirstResponder(); },
         ui::Keyboard::WillShowNotification,
         up,
         up,
         {"shouldBegin", "didEnd", "didBegin"}},
        {"leaving it",
         [&] { window->endEditing(); },
         ui::Keyboard::WillHideNotification,
         up,
         down,
         {"didEnd"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        posted.clear();
        delegate.calls.clear();
        s.act();
        ASSERT_EQ(posted.size(), 2);
        EXPECT_EQ(posted[0].first, ui::Keyboard::WillChangeFrameNotification);
        EXPECT_EQ(posted[1].first, s.name);
        const QVariantMap& info = posted[1].second;
        EXPECT_EQ(info.value(ui::Keyboard::FrameBeginKey).toRectF(), s.begin);
        EXPECT_EQ(info.value(ui::Keyboard::FrameEndKey).toRectF(), s.end);
        EXPECT_EQ(info.value(ui::Keyboard::DurationKey).toDouble(), 0.25);
        EXPECT_TRUE(info.contains(ui::Keyboard::CurveKey));
        EXPECT_EQ(delegate.calls, s.calls);
    }

    // A field whose delegate declines keeps the keyboard down and its text untouched, and a
    // double click is a second tap: it selects nothing there.
    delegate.allowBegin = false;
    first->setText("kept");
    posted.clear();
    krtest::tap(window.get(), QPointF(100, 120));
    key(first->editor(), Qt::Key_A, "a");
    for (const auto type : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent again(type, QPointF(90, 20), QPointF(100, 120), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(first->editor(), &again);
    }
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_EQ(first->text(), "kept");
    EXPECT_FALSE(first->editor()->hasSelectedText());
    notes::NotificationCenter::defaultCenter().remove(&delegate);
}

TEST_F(TextInputTest, InputViewAndAccessoryBarStandInForTheKeyboard) {
    QList<QPair<QRectF, QRectF>> frames;  // begin and end of every will-show and will-hide
    for (const QString& name :
         {ui::Keyboard::WillShowNotification, ui::Keyboard::WillHideNotification}) {
        notes::NotificationCenter::defaultCenter().observe(
            name, &delegate, [&](const notes::Notification& n) {
                frames.append({n.userInfo.value(ui::Keyboard::FrameBeginKey).toRectF(),
                               n.userInfo.value(ui::Keyboard::FrameEndKey).toRectF()});
            });
    }
    // One bar serves both fields; only the second has an input view of its own.
    auto bar = std::make_unique<ui::View>(QRectF(0, 0, 10, 44));
    auto input = std::make_unique<ui::View>(QRectF(0, 0, 10, 180));
    ui::TextField* plain = addField(QRectF(10, 100, 300, 40));
    ui::TextField* picked = addField(QRectF(10, 200, 300, 40));
    plain->setInputAccessoryView(bar.get());
    picked->setInputAccessoryView(bar.get());
    picked->setInputView(input.get());

    const QRectF withKeys(0, 667 - 260, 375, 260), withInput(0, 667 - 224, 375, 224);
    struct Step {
        const char* what;
        std::function<void()> act;
        QRectF begin, end;
        qreal barY;    // -1: off the window
        qreal inputY;  // -1: off the window
    };
    const Step steps[] = {
        {"editing the plain field", [&] { plain->becomeFirstResponder(); },
         QRectF(0, 667, 375, 260), withKeys, 667 - 260, -1},
        {"moving to the field with an input view", [&] { picked->becomeFirstResponder(); },
         withKeys, withInput, 667 - 224, 667 - 180},
        {"leaving it", [&] { window->endEditing(); }, withInput, QRectF(0, 667, 375, 224), -1, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        frames.clear();
        s.act();
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames[0].first, s.begin);
        EXPECT_EQ(frames[0].second, s.end);
        EXPECT_EQ(ui::Keyboard::frame(), s.barY < 0 ? QRectF(0, 667, 375, 216) : s.end);
        for (const auto& [view, y] : {std::pair{bar.get(), s.barY}, {input.get(), s.inputY}}) {
            EXPECT_EQ(view->superview(), y < 0 ? nullptr : window.get());
            if (y >= 0) {
                EXPECT_EQ(view->frame(), QRectF(0, y, 375, view->frame().height()));
            }
        }
    }
    notes::NotificationCenter::defaultCenter().remove(&delegate);
}

TEST_F(TextInputTest, ReturnAndClearButtonAskTheDelegate) {
    ui::TextField* field = addField(QRectF(10, 100, 300, 40));
    field->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
    field->setEnablesReturnKeyAutomatically(true);
    field->becomeFirstResponder();
    delegate.calls.clear();

    key(field->editor(), Qt::Key_Return);  // empty: the return key is off
    EXPECT_FALSE(field->isClearButtonShown());
    key(field->editor(), Qt::Key_1, "1");
    EXPECT_TRUE(field->isClearButtonShown());
    key(field->editor(), Qt::Key_Return);
    krtest::tap(window.get(), QPointF(10 + 300 - 10, 120));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(delegate.calls, (QStringList{"shouldReturn", "shouldClear"}));

    field->setText("kept");
    field->resignFirstResponder();
    EXPECT_FALSE(field->isClearButtonShown());  // only while editing
}

TEST_F(TextInputTest, TextViewGrowsALineAtATimeUpToItsLimitAndAsksFirst) {
    auto* view = new ui::TextView(QRectF(15, 80, 300, 42));
    view->setLineLimits(1, 5);
    view->setDelegate(&delegate);
    window->addSubview(view);
    view->becomeFirstResponder();
    const qreal line = QFontMetricsF(view->font()).lineSpacing();

    for (int i = 0; i < 6; ++i) {
        key(view->editor(), Qt::Key_Return);
        key(view->editor(), Qt::Key_8, "8");
    }
    EXPECT_EQ(view->text(), "\n8\n8\n8\n8\n8\n8");
    ASSERT_EQ(delegate.heights.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(delegate.heights[i], 42 + (i + 1) * line, 0.01);
    }
    EXPECT_NEAR(view->frame().height(), 42 + 4 * line, 0.01);
    EXPECT_EQ(delegate.changes.first(), (Change{0, 0, "\n"}));

    delegate.allowChange = false;
    compose(view->editor(), "ni", "你");
    EXPECT_EQ(view->text(), "\n8\n8\n8\n8\n8\n8");
}

TEST_F(TextInputTest, TextViewReportsEachMoveOfTheSelectionOnce) {
    auto* view = new ui::TextView(QRectF(15, 80, 300, 42));
    view->setDelegate(&delegate);
    window->addSubview(view);
    view->setText("abcdef");
    EXPECT_EQ(delegate.calls, QStringList{"selection 6+0"})
        << "new text puts the cursor at its end";
    view->becomeFirstResponder();
    delegate.calls.clear();

    view->setSelectedRange(1, 2);
    view->setSelectedRange(1, 0);
    key(view->editor(), Qt::Key_Right);
    key(view->editor(), Qt::Key_X, "x");
    key(view->editor(), Qt::Key_Backspace);
    EXPECT_EQ(delegate.calls,
              (QStringList{"selection 1+2", "selection 1+0", "selection 2+0", "selection 3+0",
                           "didChange", "selection 2+0", "didChange"}));
    EXPECT_EQ(view->text(), "abcdef");

    // A delegate that moves the cursor hears of its own move once, then nothing more.
    delegate.calls.clear();
    delegate.onSelection = [](ui::TextView* v) {
        if (v->selectedRange().start < 3) {
            v->setSelectedRange(3, 0);
        }
    };
    krtest::tap(window.get(), QPointF(17, 80 + 10));
    EXPECT_EQ(delegate.calls, (QStringList{"selection 0+0", "selection 3+0"}));
    EXPECT_EQ(view->selectedRange().start, 3);
}

TEST_F(TextInputTest, TextViewStylesRangesAndTypingTakesTheLookBefore) {
    auto* view = new ui::TextView(QRectF(15, 80, 300, 42));
    view->setTextColor(QColor(51, 51, 51));
    window->addSubview(view);
    ui::AttributedText text;
    text.text = "grey plain under";
    text.font = fonts::systemFont(14);
    text.paragraph.lineSpacing = 5;
    text.ranges = {{0, 4, QColor(188, 188, 188)},
                   {11, 5, QColor(), std::nullopt, true, QColor(0, 0, 255)}};
    view->setAttributedText(text);
    const auto formatAt = [view](int position) {
        QTextCursor cursor(view->editor()->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    };
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(188, 188, 188));
    EXPECT_FALSE(formatAt(5).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(formatAt(5).fontUnderline());
    EXPECT_TRUE(formatAt(12).fontUnderline());
    EXPECT_EQ(formatAt(12).underlineColor(), QColor(0, 0, 255));
    EXPECT_EQ(view->font(), fonts::systemFont(14));

    view->becomeFirstResponder();
    view->setSelectedRange(4, 0);
    key(view->editor(), Qt::Key_Y, "y");
    EXPECT_EQ(view->text(), "greyy plain under");
    EXPECT_EQ(formatAt(4).foreground().color(), QColor(188, 188, 188));

    // Its whole height at its width, each further line a line and its spacing taller.
    const qreal line = QFontMetricsF(fonts::systemFont(14)).lineSpacing() + 5;
    text.ranges.clear();
    text.text = "a";
    view->setAttributedText(text);
    const qreal one = view->sizeThatFits(QSizeF()).height();
    text.text = "a\nb\nc";
    view->setAttributedText(text);
    EXPECT_EQ(view->sizeThatFits(QSizeF()).width(), 300);
    // Lines stand on whole points: up to one more each.
    EXPECT_NEAR(view->sizeThatFits(QSizeF()).height() - one, 2 * line, 2);
}

}  // namespace textinputtest
