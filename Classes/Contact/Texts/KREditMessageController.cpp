/*
 * Lets the courier edit the body of a text in place and manage the templates it is taken from. A
 * typed edit first passes textViewShouldChangeText, which accepts it, refuses it or has
 * applyClampedChange carry out the allowed part; textViewDidChange then cuts an overlong body and
 * updates the counter. Changes made by code rebuild the whole text from the body alone, through
 * replaceBody. messagesArray_ is the page's working copy of the stored list: a deletion changes it
 * and writes it out, while confirming stores a reordered or extended copy and leaves the page.
 */
#include "KREditMessageController.h"

#include "KRLocalMessagesUtils.h"
#include "KRMessageContentView.h"
#include "KRMessageText.h"

#include "Base/CustomStringUtils.h"
#include "Base/KRWebViewController.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRServiceConstants.h"

#include "Defaults/Defaults.h"
#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/CyclingLabel.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextCut.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

namespace kreditmessage {

// Must stay equal to kMessage in KRLocalMessagesUtils.cpp: entries written under one name are read
// under the other.
const QString kMessageKey = QStringLiteral("message");
const QString kRulePath = QStringLiteral("res/acts/201607/html/notice.html");
// The strip, the text box and the table are stacked without gaps: 64 + 30 = 94 is the top of the
// box and 94 + 85 = 179 the top of the table. A change to one height has to be carried into the
// tops below it.
constexpr qreal kStripTop = 64;
constexpr qreal kStripHeight = 30;
constexpr qreal kBoxTop = 94;
constexpr qreal kBoxHeight = 85;
constexpr qreal kTableTop = 179;

QColor stripColour() {
    return QColor(255, 240, 227);
}

QColor pageGrey() {
    return QColor(238, 238, 238);
}

}  // namespace kreditmessage

KREditMessageController::KREditMessageController() = default;

KREditMessageController::~KREditMessageController() = default;

void KREditMessageController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("编辑短信"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    adaptFirstRightItemWithTitle(QStringLiteral("确定"));
    view()->setBackgroundColor(kreditmessage::pageGrey());
    view()->addSubview(activityNewsView());
    view()->addSubview(messageView());
    view()->addSubview(tableView());
    // Takes the text view over from its box, which made itself the delegate when it was built.
    // Without this the limits on editing in this class would not be applied.
    messageView()->contentTextView()->setDelegate(this);
    messageView()->setDelegate(this);
    initializeMessage();
}

void KREditMessageController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Focus is taken once the page has appeared and given up again in viewWillDisappear.
    messageView()->contentTextView()->becomeFirstResponder();
}

void KREditMessageController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    messageView()->contentTextView()->resignFirstResponder();
}

// Builds the strip on first use and returns the same view afterwards. The parts are added from
// back to front: the button that covers the whole strip, then the text, then the horn and the
// arrow.
ui::View* KREditMessageController::activityNewsView() {
    if (!activityNewsView_) {
        const qreal w = ui::Screen::width();
        activityNewsView_ =
            new ui::View(QRectF(0, kreditmessage::kStripTop, w, kreditmessage::kStripHeight));
        activityNewsView_->setBackgroundColor(kreditmessage::stripColour());

        btnMessage_ = new ui::Button(QRectF(0, 0, w, kreditmessage::kStripHeight));
        btnMessage_->setBackgroundColor(Qt::transparent);
        btnMessage_->addAction(ui::ControlEvent::TouchUpInside, this,
                               [this] { onClickShowMessageRule(); });
        activityNewsView_->addSubview(btnMessage_);

        // Spans 38 to w - 10 and so runs under the arrow, which takes w - 28 to w - 15. The arrow
        // is added later, and its filled background covers the text there.
        cyclingLabel_ = new ui::CyclingLabel(QRectF(38, 0, w - 48, kreditmessage::kStripHeight));
        cyclingLabel_->setTransitionEffect(ui::CyclingLabel::TransitionEffect::None);
        cyclingLabel_->setFont(fonts::boldSystemFont(12));
        cyclingLabel_->setTextColor(QColor(102, 102, 102));
        cyclingLabel_->setClipsToBounds(true);
        // A tap on the text reaches the strip's button under it.
        cyclingLabel_->setUserInteractionEnabled(false);
        cyclingLabel_->setText(QStringLiteral("请勿输入违规词语, 如赌博, 中奖等"));
        activityNewsView_->addSubview(cyclingLabel_);

        auto* horn = new ui::Button(QRectF(0, 0, 30, 30));
        horn->setImage(ui::Image::named("home_horn"));
        horn->setImageEdgeInsets(QMarginsF(15, 0, 0, 0));
        horn->setBackgroundColor(kreditmessage::stripColour());
        horn->setAdjustsImageWhenHighlighted(false);
        activityNewsView_->addSubview(horn);

        // Centred in the 30-high strip: 8.5 above, 13 of arrow, 8.5 below.
        auto* arrow = new ui::Button(QRectF(w - 28, 8.5, 13, 13));
        arrow->setImage(ui::Image::named("home_rightarrow"));
        arrow->setBackgroundColor(kreditmessage::stripColour());
        activityNewsView_->addSubview(arrow);
    }
    return activityNewsView_;
}

KRMessageContentView* KREditMessageController::messageView() {
    if (!messageView_) {
        messageView_ = new KRMessageContentView(
            QRectF(0, kreditmessage::kBoxTop, ui::Screen::width(), kreditmessage::kBoxHeight),
            KRMessageContentView::kEditing);
    }
    return messageView_;
}

ui::TableView* KREditMessageController::tableView() {
    if (!tableView_) {
        tableView_ = new ui::TableView(QRectF(0, kreditmessage::kTableTop, ui::Screen::width(),
                                              ui::Screen::height() - kreditmessage::kTableTop));
        tableView_->setBackgroundColor(Qt::transparent);
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
        tableView_->setTableHeaderView(new ui::View(QRectF(0, 0, ui::Screen::width(), 0)));
        tableView_->setTableFooterView(new ui::View(QRectF(0, 0, ui::Screen::width(), 0)));
    }
    return tableView_;
}

// Shows the first template as the starting body. With no stored list the array is empty,
// messageAt(0) gives an empty string, and the text holds only its fixed parts.
void KREditMessageController::initializeMessage() {
    messagesArray_ = KRLocalMessagesUtils::getMessages().value_or(QJsonArray());
    QString body = messageAt(0);
    if (CustomStringUtils::isBlankString(body)) {
        body = QLatin1String("");
    }
    showBody(body);
    tableView()->reloadData();
}

// Never fails on bad data: a row out of range, an entry that is not an object or a missing key
// each ends as an empty string, because the Qt JSON calls fall back to undefined or empty values.
QString KREditMessageController::messageAt(int row) const {
    return messagesArray_.at(row).toObject().value(kreditmessage::kMessageKey).toString();
}

ui::AttributedText KREditMessageController::splitPrefixLastMessage(const QString& body) const {
    return KRMessageText::styledText(body);
}

// The fixed start on its own, in the same font and grey as getLastMessage gives the end. The text
// in the box is styled by splitPrefixLastMessage instead.
ui::AttributedText KREditMessageController::getPrefixMessage() const {
    return {KRMessageText::prefix(), fonts::systemFont(14), KRMessageText::fixedPartGrey(), {}};
}

ui::AttributedText KREditMessageController::getLastMessage() const {
    return {KRMessageText::phone(), fonts::systemFont(14), KRMessageText::fixedPartGrey(), {}};
}

// Uses the member directly because a const method can't call the getter that creates the box. The
// box must therefore exist already, which viewDidLoad sees to.
QString KREditMessageController::getContentTextInTextView() const {
    return KRMessageText::bodyOf(messageView_->contentTextView()->text());
}

// For a body that replaces the old one as a whole. It also sets the counter, which replaceBody
// leaves alone, and counts the full text with prefix and tail, not just the body.
void KREditMessageController::showBody(const QString& body) {
    replaceBody(body);
    messageView()->changeWordNum(messageView()->contentTextView()->text().size());
}

void KREditMessageController::replaceBody(const QString& body) {
    messageView()->contentTextView()->setAttributedText(splitPrefixLastMessage(body));
}

// Keeps the cursor inside the body: a start in the prefix moves to the body's first position, one
// in the tail to its end. The range is read again for the second test because the first may have
// moved it. A selection that starts in the body and reaches into the tail is left as it is and
// dealt with when the text is changed.
void KREditMessageController::textViewDidChangeSelection(ui::TextView* textView) {
    const int start = KRMessageText::bodyStart();
    if (textView->selectedRange().start < start) {
        textView->setSelectedRange(start, 0);
    }
    const int end = KRMessageText::bodyEnd(int(textView->text().size()));
    if (textView->selectedRange().start > end) {
        textView->setSelectedRange(end, 0);
    }
}

bool KREditMessageController::textViewShouldChangeText(ui::TextView* textView, int location,
                                                       int length, const QString& replacement) {
    const int textLength = int(textView->text().size());
    const int start = KRMessageText::bodyStart();
    const int end = KRMessageText::bodyEnd(textLength);
    const bool blank = CustomStringUtils::isBlankString(replacement);
    // Blank text put over two or more characters empties the whole body, whatever the range
    // covers. Deleting a single character goes on to the checks below.
    if (length >= 2 && blank) {
        showBody(QLatin1String(""));
        return false;
    }
    if (replacement == QStringLiteral("\n")) {
        return false;
    }
    // Blank input, such as a deletion, is judged by place and may not begin in the prefix. Other
    // input is judged by length: once the text is full it is refused, even if it would replace a
    // selection.
    if (blank ? location < start : textLength >= KRMessageText::kMaxLength) {
        return false;
    }
    // A selection may reach from the body into the tail; only its part in the body changes,
    // so the courier's phone number and the full stop always stay as they are.
    const int from = qBound(start, location, end);
    // With a body from 10 to 30, typing over 10 characters at 25 gives from = 25 and to = 30: the
    // 5 characters in the body are replaced and the 5 in the tail stay.
    const int to = qBound(start, location + length, end);
    // The range lies wholly in the body, so the text view can make the change itself. In the other
    // cases false is returned, and what is allowed has been done here.
    if (from == location && to == location + length) {
        return true;
    }
    // A deletion that lies wholly in the tail shrinks to nothing. With the body's end at 30,
    // deleting the character at 30 gives from = to = 30.
    if (from == to && replacement.isEmpty()) {
        return false;
    }
    applyClampedChange(from, to, replacement);
    return false;
}

// Expects a range already limited to the body. The change is made on a plain copy, the new body is
// cut out of it, and the styled text is rebuilt from that body.
void KREditMessageController::applyClampedChange(int start, int end, const QString& replacement) {
    ui::TextView* textView = messageView()->contentTextView();
    QString text = textView->text();
    text.replace(start, end - start, replacement);
    const int bodyStart = KRMessageText::bodyStart();
    // The body as typed, blanks included: only a text past 70 loses them.
    const QString body = text.mid(bodyStart, KRMessageText::bodyEnd(int(text.size())) - bodyStart);
    replaceBody(body);
    // Puts the cursor behind the inserted text, since replaceBody leaves it at the body's end. If
    // the text is then found too long below, the second rebuild moves it to the end again.
    textView->setSelectedRange(start + int(replacement.size()), 0);
    // Called by hand because replaceBody neither limits the length nor updates the counter.
    textViewDidChange(textView);
}

void KREditMessageController::textViewDidChange(ui::TextView* textView) {
    if (textView->text().size() > KRMessageText::kMaxLength) {
        QString body = getContentTextInTextView();
        // What 70 leaves beside the prefix and the tail (blank, phone number, full stop); when
        // those alone pass 68 the body is not cut at all.
        const int room = KRMessageText::kMaxLength - 2 - KRMessageText::bodyStart() -
                         int(KRMessageText::phone().size());
        // If the body starts at 8 and the phone number has 11 characters, room is 70 - 2 - 8 - 11
        // = 49, and a longer body is cut to fit: 8 + 49 + 13 = 70. A room of 0 still cuts; a
        // negative one would be no valid length.
        if (room >= 0 && body.size() >= room) {
            body = ui::TextCut::left(body, room);
        }
        replaceBody(body);
    }
    messageView()->changeWordNum(textView->text().size());
}

int KREditMessageController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(messagesArray_.size());
}

ui::TableViewCell* KREditMessageController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                  const ui::IndexPath& path) {
    const QString identifier = QStringLiteral("MessageCell");
    ui::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, identifier);
        cell->textLabel()->setFont(fonts::systemFont(14));
        cell->textLabel()->setTextColor(QColor(51, 51, 51));
        cell->textLabel()->setNumberOfLines(2);
        cell->textLabel()->setLineBreakMode(ui::LineBreak::TruncatingTail);
    }
    const QString message = messageAt(path.row);
    // The text is set for a blank message too, or a reused cell would go on showing the template
    // of its earlier row.
    cell->textLabel()->setText(CustomStringUtils::isBlankString(message) ? QString() : message);
    return cell;
}

bool KREditMessageController::canEditRowAtIndexPath(ui::TableView* tableView,
                                                    const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return true;
}

QString KREditMessageController::titleForDeleteConfirmationButton(ui::TableView* tableView,
                                                                  const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return QStringLiteral("删除");
}

void KREditMessageController::commitEditingStyle(ui::TableView* tableView,
                                                 ui::CellEditingStyle style,
                                                 const ui::IndexPath& path) {
    if (style != ui::CellEditingStyle::Delete) {
        return;
    }
    const QString message = messageAt(path.row);
    QJsonArray kept;
    for (const QJsonValue& entry : messagesArray_) {
        if (entry.toObject().value(kreditmessage::kMessageKey).toString() != message) {
            kept.append(entry);
        }
    }
    // The array is replaced before the row is removed, because numberOfRowsInSection takes its
    // count from it.
    messagesArray_ = kept;
    tableView->deleteRowsAtIndexPaths({path}, ui::RowAnimation::Fade);
    deleteLocalMessage();
}

// Stores what messagesArray_ holds, so the entry must have left the array first. An empty list is
// not stored as such: its key is removed, and getMessages then returns none instead of an empty
// array.
void KREditMessageController::deleteLocalMessage() {
    if (!messagesArray_.isEmpty()) {
        defaults::setValue(KRLocalMessagesUtils::kMessagesKey, messagesArray_);
        return;
    }
    // Once every template is gone the built-in ones never come back.
    defaults::setValue(KRLocalMessagesUtils::kDeletedKey, true);
    defaults::remove(KRLocalMessagesUtils::kMessagesKey);
}

qreal KREditMessageController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                       const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return 64;
}

qreal KREditMessageController::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // Must match the height of the view made in viewForHeaderInSection, where the title takes 13
    // to 27 and leaves 9 below it.
    return 36;
}

ui::View* KREditMessageController::viewForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    auto* header = new ui::View(QRectF(0, 0, ui::Screen::width(), 36));
    header->setBackgroundColor(kreditmessage::pageGrey());
    auto* title = new ui::Label(QRectF(15, 13, 200, 14));
    title->setFont(fonts::systemFont(14));
    title->setTextColor(KRMessageText::fixedPartGrey());
    title->setText(QStringLiteral("短信模板"));
    header->addSubview(title);
    return header;
}

// Copies the template into the text box only. The stored order stays as it is until the body is
// confirmed, and a blank template leaves the current text in place.
void KREditMessageController::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                      const ui::IndexPath& path) {
    tableView->deselectRowAtIndexPath(path);
    if (messagesArray_.isEmpty()) {
        return;
    }
    const QString message = messageAt(path.row);
    if (!CustomStringUtils::isBlankString(message)) {
        showBody(message);
    }
}

// Dragging the list ends editing, which makes the keyboard give way to the templates.
void KREditMessageController::scrollViewWillBeginDragging(ui::ScrollView* scrollView) {
    Q_UNUSED(scrollView);
    messageView()->contentTextView()->resignFirstResponder();
}

// Confirms the body in one of three ways: a body already in the list is moved to the front, a
// blank one is refused with a message and the page stays open, and a new one is stored as the
// first template. The search comes first so that confirming a known body adds no second entry.
void KREditMessageController::onClickFirstRightItem() {
    const QString body = getContentTextInTextView();
    for (const QJsonValue& entry : messagesArray_) {
        if (entry.toObject().value(kreditmessage::kMessageKey).toString() == body) {
            // The body confirmed is the one the composer sends next, whether it was tapped
            // in the list or typed.
            sortMessageArrayWithSelectedMessage(body);
            navigationController()->popViewController(true);
            return;
        }
    }
    if (CustomStringUtils::isBlankString(body)) {
        MessageHUD::showError(QStringLiteral("请输入短信内容"));
        return;
    }
    // Works on a copy, as the page closes right after. With 10 templates stored, the new one makes
    // 11 and the last in the list is dropped.
    QJsonArray list = messagesArray_;
    list.prepend(QJsonObject{{kreditmessage::kMessageKey, body}});
    while (list.size() > KRLocalMessagesUtils::kMaxMessages) {
        list.removeLast();
    }
    KRLocalMessagesUtils::setMessagesWithArray(list);
    navigationController()->popViewController(true);
}

// Moves the first entry with this body to the front and keeps the others in order: A, B, C with C
// chosen becomes C, A, B. The entry is moved whole, so other keys in it survive. Returning at once
// also ends the loop before it could go on over the changed list.
void KREditMessageController::sortMessageArrayWithSelectedMessage(const QString& message) {
    QJsonArray list = messagesArray_;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(kreditmessage::kMessageKey).toString() == message) {
            const QJsonValue entry = list.takeAt(i);
            list.prepend(entry);
            defaults::setValue(KRLocalMessagesUtils::kMessagesKey, list);
            return;
        }
    }
}

void KREditMessageController::onClickShowMessageRule() {
    auto* web = new KRWebViewController;
    web->setNavTitle(QStringLiteral("短信规则"));
    // kRulePath has no leading slash, so the server base has to end with one.
    web->setURLString(KRResourceServerBase() + kreditmessage::kRulePath);
    navigationController()->pushViewController(web, true);
}
