/*
 * Drives a screen that collects phone numbers, typed or spoken, and sends one text to them. An
 * accepted number goes through addPhone, which lists it, saves the list and refreshes the button
 * and rows; a send goes from the button through a confirmation to sendMessage and comes back in
 * sendAnswered. The saved list also holds numbers out with a text from another visit, so
 * saveSendPhone adds them and reloadPhones leaves them out. The keyboard, the speech panel and the
 * input bar share the bottom of the screen, and inputStatus_ and currentKeyboardOriginY decide
 * where the bar stands.
 */
#include "KRNewerMessageController.h"

#include "KREditMessageController.h"
#include "KRLocalMessagesUtils.h"
#include "KRMessageContentView.h"
#include "KRMessagePhoneTableView.h"
#include "KRMessageText.h"

#include "Base/CustomStringUtils.h"
#include "Base/KRLastingCall.h"
#include "Base/PlaySoundUtil.h"
#include "Base/Utils/CustomSizeUtils.h"
#include "Base/Utils/StringExtensions.h"
#include "Base/Views/MessageHUD.h"

#include "Core/Presence.h"
#include "Defaults/Defaults.h"
#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Keyboard.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

#include <utility>

namespace krnewermessage {

constexpr int kSendNewerMessage = 0x83;
const QString kTextsKind = QStringLiteral("texts");
constexpr qreal kBoxTop = 64;
constexpr qreal kBarHeight = 40;
constexpr qreal kPanelHeight = 216;
constexpr qreal kTableGap = 15;
constexpr qreal kFieldLeft = 45;
const QString kMessageKey = QStringLiteral("message");

QColor accentGreen() {
    return QColor(32, 198, 122);
}

// The platform's light grey.
QColor lightGrey() {
    return QColor(170, 170, 170);
}

// 13800000000 -> 138-0000-0000
QString grouped(const QString& phone) {
    // Counts on 11 digits, cut 3, 4 and 4; both callers of addPhone check the length before it
    // gets here.
    return QStringLiteral("%1-%2-%3").arg(phone.mid(0, 3), phone.mid(3, 4), phone.mid(7, 4));
}

// Undoes grouped: 138-0000-0000 gives 13800000000, the form that addPhone compares and sendMessage
// puts in the request.
QString digitsOf(QString phone) {
    return phone.remove(QLatin1Char('-'));
}

}  // namespace krnewermessage

// A keyboard top equal to the screen height is read as "keyboard down", so that is the state until
// the first frame notification.
KRNewerMessageController::KRNewerMessageController()
    : currentKeyboardOriginY(ui::Screen::height()) {}

// The keyboard observer captures a bare this, so it must not outlive the controller.
KRNewerMessageController::~KRNewerMessageController() {
    notes::NotificationCenter::defaultCenter().remove(this);
}

void KRNewerMessageController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("发短信"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    view()->setBackgroundColor(QColor(238, 238, 238));

    view()->addSubview(messageView());
    messageView()->setDelegate(this);
    // A clear button over the whole text box takes the tap that opens the editor. It is added
    // after the box to lie on top of it, and setMessageViewContentText gives it the box's new
    // frame after each change.
    messageButton_ = new ui::Button(messageView()->frame());
    messageButton_->setBackgroundColor(Qt::transparent);
    messageButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                              [this] { onClickEditMessageButton(); });
    view()->addSubview(messageButton_);
    view()->addSubview(tableView());
    buildInputBar();
    // A text's answer changes the saved list (or gives back the numbers it held).
    KRLastingCall::observeAnswers(krnewermessage::kTextsKind, this, [this] { reloadPhones(); });

    const qreal w = ui::Screen::width();
    // Starts just below the visible screen: showSpeechToTextView takes a top equal to the screen
    // height to mean that the panel is hidden. It has to exist before viewWillAppear, which goes
    // through showKeyboardEntry and moves it.
    speechToTextView_ =
        new KRSpeechToTextView(QRectF(0, screenHeight(), w, krnewermessage::kPanelHeight));
    speechToTextView_->setSpeechToTextViewDelegate(this);
    view()->addSubview(speechToTextView_);
}

// Built on first use. boxBottom and getContentTextInTextView read messageView_ directly, so this
// has to have run before them; viewDidLoad sees to that.
KRMessageContentView* KRNewerMessageController::messageView() {
    if (!messageView_) {
        messageView_ =
            new KRMessageContentView(QRectF(0, krnewermessage::kBoxTop, ui::Screen::width(), 85),
                                     KRMessageContentView::kPreview);
    }
    return messageView_;
}

KRMessagePhoneTableView* KRNewerMessageController::tableView() {
    if (!tableView_) {
        // The height stays 0 until viewWillAppear knows how tall the text box is.
        tableView_ = new KRMessagePhoneTableView(QRectF(0, 0, ui::Screen::width(), 0));
        tableView_->setBackgroundColor(QColor(238, 238, 238));
        tableView_->setMessageTableDelegate(this);
    }
    return tableView_;
}

void KRNewerMessageController::buildInputBar() {
    const qreal w = ui::Screen::width();
    downInputView_ = new ui::View(
        QRectF(0, screenHeight() - krnewermessage::kBarHeight, w, krnewermessage::kBarHeight));
    downInputView_->setBackgroundColor(QColor(247, 247, 247));
    view()->addSubview(downInputView_);

    exchangeButton_ = new ui::Button(QRectF(0, 0, 45, krnewermessage::kBarHeight));
    exchangeButton_->setImage(ui::Image::named("delivery_voicetalk"));
    exchangeButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                               [this] { onClickExchangeButton(); });
    downInputView_->addSubview(exchangeButton_);

    // The width of 0 is filled in by changeSendBtnStatus, which gives the field what the send
    // button leaves free.
    textField_ = new ui::TextField(QRectF(krnewermessage::kFieldLeft, 6, 0, 28));
    textField_->setTextAlignment(Qt::AlignHCenter);
    textField_->setFont(fonts::systemFont(14));
    textField_->setTextColor(QColor(51, 51, 51));
    textField_->setBackgroundColor(Qt::white);
    textField_->setCornerRadius(3);
    textField_->setKeyboardType(ui::KeyboardType::PhonePad);
    textField_->setTextContentType(ui::TextContentType::TelephoneNumber);
    textField_->setPlaceholder(QStringLiteral("请输入收件人手机号"));
    textField_->setDelegate(this);
    textField_->addAction(ui::ControlEvent::EditingChanged, this,
                          [this] { textfieldEditChanged(); });
    downInputView_->addSubview(textField_);

    // Over the field: in speech entry a tap on the field goes back to the keyboard.
    beginVoiceButton_ = new ui::Button(textField_->frame());
    beginVoiceButton_->setBackgroundColor(Qt::transparent);
    // Off in keyboard entry so that touches reach the field below. This button and the field swap
    // their touches with each change of entry, so just one of the two reacts.
    beginVoiceButton_->setUserInteractionEnabled(false);
    beginVoiceButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                 [this] { onClickBeginVoice(); });
    downInputView_->addSubview(beginVoiceButton_);

    sendButton_ = new ui::Button;
    sendButton_->setCornerRadius(4);
    sendButton_->setTitleColor(Qt::white);
    sendButton_->setTitleFont(fonts::systemFont(14));
    sendButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickSendButton(); });
    downInputView_->addSubview(sendButton_);
}

void KRNewerMessageController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    view()->setBackgroundColor(QColor(238, 238, 238));
    // Comes before the table is placed, since it sizes the text box that the table hangs under.
    initializeMessage();
    const qreal boxHeight = messageView()->frame().height();
    // The table fills the space between the box and the input bar. With a screen of 667 and a box
    // of 85 its top is 64 + 85 + 15 = 164 and its height 667 - 64 - 40 - 85 - 15 = 463, so it ends
    // at 627, where the bar begins.
    tableView()->setFrame(QRectF(
        0, boxBottom() + krnewermessage::kTableGap, view()->bounds().width(),
        screenHeight() - 64 - krnewermessage::kBarHeight - boxHeight - krnewermessage::kTableGap));
}

void KRNewerMessageController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    auto& center = notes::NotificationCenter::defaultCenter();
    // The screen appears again after each return from the editor; without this removal every
    // return would add one more handler for the same notification.
    center.remove(this, ui::Keyboard::WillChangeFrameNotification);
    center.observe(ui::Keyboard::WillChangeFrameNotification, this,
                   [this](const notes::Notification& note) { keyBoardWillChangeFrame(note); });
    // Asked for after the observer is in place, so that the keyboard's rise is seen and the bar
    // moves up with it.
    textField_->becomeFirstResponder();
}

void KRNewerMessageController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    speechToTextView_->stopTimerAnimation();
}

void KRNewerMessageController::initializeMessage() {
    // Every visit starts in keyboard entry, and so does all that shows the entry: a screen
    // opened over speech entry cancelled its listening, and a switch still offering the
    // keyboard would count the next tap the wrong way round.
    showKeyboardEntry();
    reloadPhones();
    messageArray = initializeMessagesArray();
    setMessageViewContentText();
    changeSendBtnStatus();
}

// With no messages to be had the result is an empty array: the box then shows an empty body and
// onClickSendButton refuses to send.
QJsonArray KRNewerMessageController::initializeMessagesArray() {
    KRLocalMessagesUtils::createMessages();
    return KRLocalMessagesUtils::getMessages().value_or(QJsonArray());
}

// Shows the first entry of messageArray as the body and fits the box around it. The table is not
// moved here, so a caller that changes the text has to lay the table out again, as viewWillAppear
// does.
void KRNewerMessageController::setMessageViewContentText() {
    const QString body =
        messageArray.isEmpty()
            ? QString(QLatin1String(""))
            : messageArray.first().toObject().value(krnewermessage::kMessageKey).toString();
    const qreal w = ui::Screen::width();
    ui::TextView* text = messageView()->contentTextView();
    text->setAttributedText(KRMessageText::styledText(body));
    // The width is set before sizeToFit so that the text wraps at the screen width less 15 on
    // either side and only then gets its height.
    text->setFrame(QRectF(15, 10, w - 30, text->frame().height()));
    text->sizeToFit();
    // 10 above and 10 below the text: a text 60 high makes a box of 80, with the edit button's top
    // at 80 - 45 = 35.
    const qreal boxHeight = text->frame().height() + 20;
    messageView()->setFrame(QRectF(0, krnewermessage::kBoxTop, w, boxHeight));
    messageView()->editMessageButton()->setFrame(QRectF(w - 45, boxHeight - 45, 45, 45));
    messageButton_->setFrame(messageView()->frame());
}

// The body to send is read back out of the box, not out of messageArray, so it depends on the box
// having been filled by setMessageViewContentText.
QString KRNewerMessageController::getContentTextInTextView() const {
    return KRMessageText::bodyOf(messageView_->contentTextView()->text());
}

// Measures the title the button has now, so the title must be set before the width is asked for.
// The 10 leaves 5 on each side of the text.
qreal KRNewerMessageController::sendBtnWidth() const {
    QString title = sendButton_->title();
    if (CustomStringUtils::isBlankString(title)) {
        title = QStringLiteral("发送");
    }
    return sizeOfString(title, fonts::systemFont(14)).width() + 10;
}

QSizeF KRNewerMessageController::sizeOfString(const QString& text, const QFont& font) {
    return CustomSizeUtils::simpleSizeWithStr(text, font);
}

void KRNewerMessageController::changeSendBtnStatus() {
    if (!phoneArray_.isEmpty()) {
        sendButton_->setTitle(QStringLiteral("发送(%1)").arg(phoneArray_.size()));
        sendButton_->setBackgroundColor(krnewermessage::accentGreen());
        sendButton_->setEnabled(true);
    } else {
        sendButton_->setTitle(QStringLiteral("发送"));
        sendButton_->setBackgroundColor(krnewermessage::lightGrey());
        sendButton_->setEnabled(false);
    }
    // The button's width changes with the count in its title, and the field takes the rest. On a
    // screen of 375 with a button of 60 the button runs from 310 to 370 and the field from 45 to
    // 305, which leaves gaps of 5.
    const qreal w = ui::Screen::width();
    const qreal buttonWidth = sendBtnWidth();
    sendButton_->setFrame(QRectF(w - buttonWidth - 5, 6, buttonWidth, 28));
    QRectF field = textField_->frame();
    field.setWidth(w - field.left() - (buttonWidth + 10));
    textField_->setFrame(field);
    beginVoiceButton_->setFrame(field);
}

void KRNewerMessageController::saveSendPhone() {
    // The numbers out with another text stay saved until its answer: should it fail, they are
    // the courier's to send again.
    const QStringList saved = phoneArray_ + numbersOutElsewhere();
    // An empty list is stored as no entry at all, which getSavedPhone reports as nullopt.
    if (saved.isEmpty()) {
        deleteSendPhone();
        return;
    }
    defaults::setValue(kSendPhoneKey, QJsonArray::fromStringList(saved));
}

// Numbers carried by texts still waiting for an answer, less those of this visit's own send. Those
// are still in phoneArray_, so without the subtraction saveSendPhone would store them twice.
QStringList KRNewerMessageController::numbersOutElsewhere() const {
    QStringList out;
    for (const QJsonValue& phone : KRLastingCall::carried(krnewermessage::kTextsKind)) {
        out << phone.toString();
    }
    // removeOne takes out a single match, so equal numbers are counted rather than lumped
    // together: carried A, A, B with A sent from here leaves A, B.
    for (const QString& phone : sent_) {
        out.removeOne(phone);
    }
    return out;
}

void KRNewerMessageController::reloadPhones() {
    // The saved numbers but those out with a text from another visit: they are that text's
    // until its answer, and listed again only should it fail.
    QStringList phones = getSavedPhone().value_or(QStringList());
    // One entry goes for each number that is out: with A saved twice and out once, one A stays
    // listed.
    for (const QString& phone : numbersOutElsewhere()) {
        phones.removeOne(phone);
    }
    phoneArray_ = phones;
    changeSendBtnStatus();
    showPhones();
}

void KRNewerMessageController::deleteSendPhone() {
    defaults::remove(kSendPhoneKey);
}

std::optional<QStringList> KRNewerMessageController::getSavedPhone() {
    const QJsonValue saved = defaults::value(kSendPhoneKey);
    if (saved.isUndefined() || saved.isNull()) {
        return std::nullopt;
    }
    QStringList phones;
    for (const QJsonValue& phone : saved.toArray()) {
        phones << phone.toString();
    }
    return phones;
}

qreal KRNewerMessageController::screenHeight() const {
    return ui::Screen::height();
}

qreal KRNewerMessageController::boxBottom() const {
    return messageView_->frame().bottom();
}

// Only the top changes, so callers work out where the bar should stand and leave its size alone.
void KRNewerMessageController::moveInputBarTo(qreal top) {
    QRectF bar = downInputView_->frame();
    bar.moveTop(top);
    downInputView_->setFrame(bar);
}

void KRNewerMessageController::setTableHeight(qreal height) {
    QRectF table = tableView()->frame();
    table.setHeight(height);
    tableView()->setFrame(table);
}

// Stretches the table down to where the bar rests when neither keyboard nor panel is up. It
// measures from the table's current top, which viewWillAppear has to have set.
void KRNewerMessageController::giveTableFullHeight() {
    setTableHeight(screenHeight() - krnewermessage::kBarHeight - tableView()->frame().top());
}

// The row is counted from phoneArray_, so showPhones must have handed the table the same list
// first. An empty list would ask for row -1.
void KRNewerMessageController::scrollToLastRow() {
    if (!phoneArray_.isEmpty()) {
        tableView()->scrollToRowAtIndexPath({0, int(phoneArray_.size()) - 1},
                                            ui::ScrollPosition::Bottom, true);
    }
}

// The table works on its own list. It is handed over here, and a row deleted there comes back
// through messageTableViewChangePhoneArray.
void KRNewerMessageController::showPhones() {
    tableView()->phoneArray = phoneArray_;
    tableView()->reloadData();
}

// Places table and bar for where the keyboard will end up. A top other than the screen height
// means it is showing, and both go above it; otherwise inputStatus_ decides whether the bar stops
// above the speech panel or drops to the bottom.
void KRNewerMessageController::keyBoardWillChangeFrame(const notes::Notification& notification) {
    const QRectF end = notification.userInfo.value(ui::Keyboard::FrameEndKey).toRectF();
    currentKeyboardHeight = end.height();
    currentKeyboardOriginY = end.top();
    const qreal h = screenHeight();
    const qreal bar = krnewermessage::kBarHeight;
    const qreal gap = krnewermessage::kTableGap;
    // The animation's completion can run after the controller is gone, so it checks a guarded
    // pointer instead of using this.
    QPointer<KRNewerMessageController> self(this);
    const auto thenScroll = [self](bool) {
        if (self) {
            self->scrollToLastRow();
        }
    };
    if (currentKeyboardOriginY != h) {
        // Ends the table at the bar's top. With a screen of 667, a keyboard of 260 and a box
        // bottom of 149 the height is 667 - 40 - 15 - 260 - 149 = 203; from its top at 164 the
        // table reaches 367, which is also 667 - 260 - 40.
        const qreal tableHeight = h - bar - gap - currentKeyboardHeight - boxBottom();
        ui::View::animate(
            0.25, [this, tableHeight] { setTableHeight(tableHeight); }, thenScroll);
        const qreal top = h - currentKeyboardHeight - bar;
        ui::View::animate(0.5, [this, top] { moveInputBarTo(top); });
    } else if (inputStatus_ == kSpeechEntry) {
        // The keyboard went down because speech entry took over, so the bar stays above the panel.
        const qreal top = h - krnewermessage::kPanelHeight - bar;
        ui::View::animate(0.5, [this, top] { moveInputBarTo(top); });
    } else {
        const qreal tableHeight = h - gap - bar - boxBottom();
        ui::View::animate(
            0.25, [this, tableHeight] { setTableHeight(tableHeight); }, thenScroll);
        ui::View::animate(0.5, [this, h, bar] { moveInputBarTo(h - bar); });
    }
}

// Toggles between the two kinds of entry, so what a call does depends on inputStatus_; callers
// that want a particular one must know which is on.
void KRNewerMessageController::onClickExchangeButton() {
    const qreal h = screenHeight();
    const qreal speechBarTop = h - krnewermessage::kPanelHeight - krnewermessage::kBarHeight;
    if (inputStatus_ == kKeyboardEntry) {
        // Has to change before the field gives up the keyboard below: keyBoardWillChangeFrame
        // reads it, and with the old value it would send the bar to the bottom, over the panel.
        inputStatus_ = kSpeechEntry;
        exchangeButton_->setImage(ui::Image::named("delivery_keboard"));
        showSpeechToTextView();
        // With the keyboard already down no frame change will follow to move the bar, so it is
        // moved here. With the keyboard up, resignFirstResponder sets off keyBoardWillChangeFrame,
        // which does it.
        if (currentKeyboardOriginY == h) {
            QPointer<KRNewerMessageController> self(this);
            ui::View::animate(
                0.5, [this, speechBarTop] { moveInputBarTo(speechBarTop); },
                [self](bool) {
                    if (!self) {
                        return;
                    }
                    // Measured once the bar has arrived, so that the table ends at the bar's final
                    // top; only when the table has its new height is the last row scrolled into
                    // view.
                    const qreal height =
                        self->downInputView_->frame().top() - self->tableView()->frame().top();
                    ui::View::animate(
                        0.25, [self, height] { self->setTableHeight(height); },
                        [self](bool) {
                            if (self) {
                                self->scrollToLastRow();
                            }
                        });
                });
        }
        textField_->resignFirstResponder();
        textField_->setPlaceholder(QStringLiteral("请说出收件人手机号"));
        textField_->setUserInteractionEnabled(false);
        beginVoiceButton_->setUserInteractionEnabled(true);
        return;
    }
    showKeyboardEntry();
    // Takes the bar to the panel's height first; the keyboard called up next reports its own
    // frame, and keyBoardWillChangeFrame then sets the final place.
    ui::View::animate(0.5, [this, speechBarTop] { moveInputBarTo(speechBarTop); });
    textField_->becomeFirstResponder();
}

// Sets the state outright instead of toggling, so it can be called in either kind of entry. It
// moves neither the bar nor the keyboard; that is left to the caller.
void KRNewerMessageController::showKeyboardEntry() {
    inputStatus_ = kKeyboardEntry;
    exchangeButton_->setImage(ui::Image::named("delivery_voicetalk"));
    hideSpeechToTextView();
    textField_->setPlaceholder(QStringLiteral("请输入收件人手机号"));
    textField_->setUserInteractionEnabled(true);
    beginVoiceButton_->setUserInteractionEnabled(false);
}

void KRNewerMessageController::onClickBeginVoice() {
    onClickExchangeButton();
}

// Does nothing unless the panel is fully down, so a panel already up does not have its timer
// started over.
void KRNewerMessageController::showSpeechToTextView() {
    const qreal h = screenHeight();
    if (speechToTextView_->frame().top() != h) {
        return;
    }
    speechToTextView_->stopTimerAnimation();
    speechToTextView_->startTimerAnimation();
    const QRectF shown(0, h - krnewermessage::kPanelHeight, ui::Screen::width(),
                       krnewermessage::kPanelHeight);
    ui::View::animate(0.5, [this, shown] { speechToTextView_->setFrame(shown); });
}

void KRNewerMessageController::hideSpeechToTextView() {
    speechToTextView_->stopTimerAnimation();
    const QRectF hidden(0, screenHeight(), ui::Screen::width(), krnewermessage::kPanelHeight);
    ui::View::animate(0.5, [this, hidden] { speechToTextView_->setFrame(hidden); });
}

// The eleventh character adds the number without a further tap. Any other length is left in the
// field without a message, as the courier may still be typing.
void KRNewerMessageController::textfieldEditChanged() {
    const QString text = textField_->text();
    if (text.size() != 11) {
        return;
    }
    PlaySoundUtil::sharePlaySoundUtil()->playingVibrate();
    if (!StringExtensions::isPhoneValid(text)) {
        textField_->setText(QString());
        MessageHUD::showError(QStringLiteral("手机号格式错误！"));
        return;
    }
    addPhone(text);
}

// A spoken number arrives as a finished text, so here a wrong length is an error at once, unlike
// in textfieldEditChanged. The field is emptied after a refusal, and by addPhone after a success.
void KRNewerMessageController::KRSTTVD_speechFinishedToText(const QString& text) {
    textField_->setText(text);
    speechToTextView_->stopSpeechRecognizer();
    PlaySoundUtil::sharePlaySoundUtil()->playingVibrate();
    if (text.size() != 11) {
        MessageHUD::showError(QStringLiteral("手机号格式错误！"));
        textField_->setText(QString());
        return;
    }
    if (!StringExtensions::isPhoneValid(text)) {
        textField_->setText(QString());
        MessageHUD::showError(QStringLiteral("手机号格式错误！"));
        return;
    }
    addPhone(text);
}

// Uses the toggle to return to the keyboard, which counts on speech entry being on when it is
// called.
void KRNewerMessageController::KRSTTVD_speechDidCompleted() {
    onClickExchangeButton();
}

// Takes 11 bare digits, already checked, and lists them grouped. A repeated number is announced
// but still added, as the break only ends the search; the same number can therefore stand in the
// list more than once.
void KRNewerMessageController::addPhone(const QString& phone) {
    for (const QString& listed : phoneArray_) {
        if (krnewermessage::digitsOf(listed) == phone) {
            MessageHUD::showError(QStringLiteral("您添加了一个重复的手机号"));
            break;
        }
    }
    phoneArray_ << krnewermessage::grouped(phone);
    // Saved as it is listed: the list the next answer of a text reads again is the saved one.
    saveSendPhone();
    changeSendBtnStatus();
    showPhones();
    scrollToLastRow();
    textField_->setText(QString());
}

// Makes room for the rows. In speech entry the panel and bar go down but inputStatus_ stays as it
// is, so the next tap on the switch brings the keyboard. In keyboard entry it is enough to give up
// the keyboard, as keyBoardWillChangeFrame then does the layout.
void KRNewerMessageController::messageTableViewDidBeginScroll() {
    if (inputStatus_ == kSpeechEntry) {
        giveTableFullHeight();
        hideSpeechToTextView();
        const qreal top = screenHeight() - krnewermessage::kBarHeight;
        ui::View::animate(0.5, [this, top] { moveInputBarTo(top); });
        return;
    }
    textField_->resignFirstResponder();
}

// The list comes from the table itself, so it is saved and counted on the button but not handed
// back through showPhones.
void KRNewerMessageController::messageTableViewChangePhoneArray(const QStringList& phoneArray) {
    phoneArray_ = phoneArray;
    saveSendPhone();
    changeSendBtnStatus();
}

void KRNewerMessageController::onClickEditMessageButton() {
    if (inputStatus_ == kSpeechEntry) {
        giveTableFullHeight();
        hideSpeechToTextView();
        const qreal top = screenHeight() - krnewermessage::kBarHeight;
        ui::View::animate(0.5, [this, top] { moveInputBarTo(top); });
        onClickExchangeButton();
    } else {
        textField_->resignFirstResponder();
    }
    // Saved before the editor covers the screen: on return viewWillAppear reads the list from the
    // store and drops what phoneArray_ held.
    saveSendPhone();
    navigationController()->pushViewController(new KREditMessageController, true);
}

// Checks and asks, but sends nothing itself. An empty recipient list needs no check here because
// changeSendBtnStatus disables the button then. Exactly 50 numbers pass; 51 are refused.
void KRNewerMessageController::onClickSendButton() {
    if (sending_) {
        return;
    }
    if (messageArray.isEmpty()) {
        MessageHUD::showError(QStringLiteral("请输入短信内容"));
        return;
    }
    if (phoneArray_.size() > kMaxPhones) {
        MessageHUD::showError(QStringLiteral("手机号最多不超过50个"));
        return;
    }
    // Speech goes on listening while the question shows: a number heard meanwhile is listed for
    // the next text, not sent with the one confirmed for the numbers listed now.
    confirming_ = phoneArray_;
    auto* alert =
        new ui::AlertView(QStringLiteral("确认发送"), messageView()->contentTextView()->text(),
                          this, QStringLiteral("取消"), {QStringLiteral("确认")}, this);
    alert->show();
}

void KRNewerMessageController::alertViewClickedButtonAtIndex(ui::AlertView* alertView, int index) {
    Q_UNUSED(alertView);
    // Index 1 is the confirm button, which follows the cancel button; any other index leaves
    // without sending.
    if (index == 1) {
        sendMessage(confirming_);
    }
}

void KRNewerMessageController::alertViewDidDismissWithButtonIndex(ui::AlertView* alertView,
                                                                  int index) {
    Q_UNUSED(index);
    // The alert is still in the middle of calling its delegate, so its deletion waits for the
    // event loop.
    alertView->deleteLater();
}

void KRNewerMessageController::sendMessage(const QStringList& phones) {
    // Asked again here because a send may have started between the question and its confirmation.
    if (sending_) {
        return;
    }
    QJsonObject param;
    const QString body = getContentTextInTextView();
    // A blank body leaves "content" out of the request altogether instead of sending an empty one.
    if (!CustomStringUtils::isBlankString(body)) {
        param[QStringLiteral("content")] = body;
    }
    if (!phones.isEmpty()) {
        QJsonArray digits;
        for (const QString& phone : phones) {
            digits.append(krnewermessage::digitsOf(phone));
        }
        param[QStringLiteral("phone")] = digits;
    }
    sending_ = true;
    // Kept in the grouped form, 138-0000-0000, while the request gets 13800000000. What is carried
    // must match the saved entries character for character, or numbersOutElsewhere and
    // takeOutOfSaved would find nothing to remove.
    sent_ = phones;
    // The answer may come after the controller is gone. The closure therefore has its own copy of
    // the numbers and calls only the static takeOutOfSaved without checking the pointer;
    // sendAnswered runs after it, so that its reload reads the shortened list.
    QPointer<KRNewerMessageController> self(this);
    KRLastingCall::start(this,
                         {.kind = krnewermessage::kTextsKind,
                          .type = krnewermessage::kSendNewerMessage,
                          .param = param,
                          .carrying = QJsonArray::fromStringList(sent_)},
                         [self, sent = sent_](const KRResult& result, const KRError& error) {
                             Q_UNUSED(result);
                             if (!error) {
                                 // The numbers are saved; a courier who left before the answer
                                 // must not be offered them again for a second text.
                                 takeOutOfSaved(sent);
                             }
                             if (!core::isGone(self.data())) {
                                 self->sendAnswered(error);
                             }
                         });
}

// Works on the store alone and leaves phoneArray_ to reloadPhones. Saved A, B, C with A, B sent
// leaves C; a number no longer saved is passed over, and a list that runs empty is removed.
void KRNewerMessageController::takeOutOfSaved(const QStringList& sent) {
    std::optional<QStringList> saved = getSavedPhone();
    if (!saved) {
        return;
    }
    for (const QString& phone : sent) {
        saved->removeOne(phone);
    }
    if (saved->isEmpty()) {
        deleteSendPhone();
    } else {
        defaults::setValue(kSendPhoneKey, QJsonArray::fromStringList(*saved));
    }
}

// Opens the way for another send whatever the outcome. After an error phoneArray_ and the saved
// list stay as they are, so the same numbers can be sent again.
void KRNewerMessageController::sendAnswered(const KRError& error) {
    sending_ = false;
    sent_.clear();
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // Numbers typed while the text was out are for the next one: only those it went to have
    // left the saved list.
    reloadPhones();
    MessageHUD::showSuccess(QStringLiteral("发送成功"));
    PlaySoundUtil::sharePlaySoundUtil()->playingVibrate();
}

// Saves before the base class handles the tap, while the list is sure to be there.
void KRNewerMessageController::onClickLeftItem() {
    saveSendPhone();
    BaseViewController::onClickLeftItem();
}
