#pragma once

#include "KRMessageContentViewDelegate.h"
#include "KRMessagePhoneTableViewDelegate.h"

#include "App/KRSpeechToTextView.h"
#include "Base/BaseViewController.h"
#include "Network/KRError.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Text/TextField.h"

#include <QJsonArray>
#include <QStringList>
#include <memory>
#include <optional>

class KRInterface;
class KRMessageContentView;
class KRMessagePhoneTableView;
namespace notes {
struct Notification;
}
namespace ui {
class Button;
}

// "发短信": one text to a list of recipients' mobile numbers, typed on the phone pad or
// spoken, in one request to the service. The text is shown as it will be sent; a tap on it
// opens the body editor. The numbers entered stay until the text has gone out, also when the
// courier leaves the screen or the app; a visit while a text is out lists the saved numbers
// but those it went to, and follows its answer.
class KRNewerMessageController : public BaseViewController,
                                 public ui::TextFieldDelegate,
                                 public KRMessagePhoneTableViewDelegate,
                                 public KRMessageContentViewDelegate,
                                 public KRSpeechToTextViewDelegate,
                                 public ui::AlertViewDelegate {
    Q_OBJECT
public:
    static inline const QString kSendPhoneKey = QStringLiteral("Message_SendPhone");
    static constexpr int kKeyboardEntry = 1;
    static constexpr int kSpeechEntry = 2;
    static constexpr int kMaxPhones = 50;

    KRNewerMessageController();
    ~KRNewerMessageController() override;

    int inputStatus() const { return inputStatus_; }
    const QStringList& phoneArray() const { return phoneArray_; }
    KRMessageContentView* messageView();
    ui::Button* messageButton() const { return messageButton_; }
    KRMessagePhoneTableView* tableView();
    ui::View* downInputView() const { return downInputView_; }
    ui::Button* exchangeButton() const { return exchangeButton_; }
    ui::TextField* textField() const { return textField_; }
    ui::Button* beginVoiceButton() const { return beginVoiceButton_; }
    ui::Button* sendButton() const { return sendButton_; }
    KRSpeechToTextView* speechToTextView() const { return speechToTextView_; }

    QString getContentTextInTextView() const;
    qreal sendBtnWidth() const;
    // The text's size on one line in the font.
    static QSizeF sizeOfString(const QString& text, const QFont& font);

    // Rows, text box, speech panel, service and alert.
    void messageTableViewDidBeginScroll() override;
    void messageTableViewChangePhoneArray(const QStringList& phoneArray) override;
    void onClickEditMessageButton() override;
    void KRSTTVD_speechFinishedToText(const QString& text) override;
    void KRSTTVD_speechDidCompleted() override;
    void alertViewClickedButtonAtIndex(ui::AlertView* alertView, int index) override;
    void alertViewDidDismissWithButtonIndex(ui::AlertView* alertView, int index) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void onClickLeftItem() override;

private:
    void buildInputBar();
    void initializeMessage();
    QJsonArray initializeMessagesArray();
    void setMessageViewContentText();
    void changeSendBtnStatus();
    // Saves the list, with the numbers out with a text from another visit.
    void saveSendPhone();
    // The saved list, but the numbers out with a text from another visit.
    void reloadPhones();
    QStringList numbersOutElsewhere() const;
    static void deleteSendPhone();
    static std::optional<QStringList> getSavedPhone();
    // Takes one of each of the numbers out of the saved list, as a sent text does.
    static void takeOutOfSaved(const QStringList& sent);

    void keyBoardWillChangeFrame(const notes::Notification& notification);
    void onClickExchangeButton();
    // Keyboard entry with all that shows it: the switch, the field's hint and touches, the
    // speech panel down.
    void showKeyboardEntry();
    void onClickBeginVoice();
    void showSpeechToTextView();
    void hideSpeechToTextView();
    void textfieldEditChanged();
    void addPhone(const QString& phone);
    void onClickSendButton();
    void sendMessage(const QStringList& phones);
    void sendAnswered(const KRError& error);

    // Frames that follow the keyboard, the input bar and the speech panel.
    qreal screenHeight() const;
    qreal boxBottom() const;
    void moveInputBarTo(qreal top);
    void setTableHeight(qreal height);
    void giveTableFullHeight();
    void scrollToLastRow();
    void showPhones();

    int inputStatus_ = kKeyboardEntry;
    qreal currentKeyboardHeight = 0;
    qreal currentKeyboardOriginY;
    QStringList phoneArray_;
    QJsonArray messageArray;
    // A send waits for its answer; another confirm meanwhile would text the same recipients
    // twice.
    bool sending_ = false;
    // The numbers that send went to: listed here until its answer, and on no other visit.
    QStringList sent_;
    // The numbers listed when the confirmation was asked for: those a confirm sends to.
    QStringList confirming_;

    KRMessageContentView* messageView_ = nullptr;
    ui::Button* messageButton_ = nullptr;
    KRMessagePhoneTableView* tableView_ = nullptr;
    ui::View* downInputView_ = nullptr;
    ui::Button* exchangeButton_ = nullptr;
    ui::TextField* textField_ = nullptr;
    ui::Button* beginVoiceButton_ = nullptr;
    ui::Button* sendButton_ = nullptr;
    KRSpeechToTextView* speechToTextView_ = nullptr;
};
