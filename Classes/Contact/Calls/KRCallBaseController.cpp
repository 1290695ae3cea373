/*
 * Stacks call records, contacts and a dial pad in one screen and switches between them with a
 * bottom bar, by raising the chosen view above the others. The accessors create each view on first
 * use and keep it, so switching tabs doesn't rebuild them. A choice in any of the three comes back
 * through a delegate method and ends in openWaitingCall, which presents the calling screen. Only a
 * number from the dial pad is checked on the way.
 */
#include "KRCallBaseController.h"

#include "KRCallContactsTable.h"
#include "KRCallNumberView.h"
#include "KRCallRecordTable.h"
#include "KRWaitingCallController.h"

#include "Base/Utils/StringExtensions.h"
#include "Base/Views/MessageHUD.h"

#include "Application/Application.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

namespace callbase {

// Describes one tab; the tag links a row to its button on the bar and to the view raised for it.
struct Tab {
    qint64 tag;
    const char* normalImage;
    const char* selectedImage;
    const char* title;
    bool barHidden;
    const char* event;
};

// Left to right on the bottom bar.
const Tab kTabs[] = {
    {KRCallBaseController::kRecordsTag, "call_record", "call_recordselected", "通话记录", false,
     "b_callRecord"},
    {KRCallBaseController::kContactsTag, "call_contact", "call_contactselected", "联系人", false,
     "b_contact"},
    {KRCallBaseController::kDialPadTag, "call_callphone", "call_callphoneselected", "", true,
     "b_showCallPhone"},
};

// Each button is centred in a third of the bar: at a width of 375 a third is 125, which leaves
// 22.5 on either side.
constexpr qreal kTabWidth = 80;

}  // namespace callbase

KRCallBaseController::KRCallBaseController() = default;

KRCallBaseController::~KRCallBaseController() = default;

void KRCallBaseController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->addSubview(callRecordTableView());
    view()->addSubview(callContactsTableView());
    view()->addSubview(callNumberView());
    view()->addSubview(downBarView());
    // Must come after the views are added, since selecting a tab reorders them. The screen opens
    // on the dial pad, so this first selection doesn't ask for call records.
    downSelectButtonClick(tabButton(kDialPadTag));
}

void KRCallBaseController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::LightContent);
}

KRCallRecordTable* KRCallBaseController::callRecordTableView() {
    if (!callRecordTableView_) {
        // The table fills the space between the navigation bar and the bottom bar, hence both
        // heights are subtracted.
        callRecordTableView_ =
            new KRCallRecordTable(QRectF(0, kNavBarHeight, ui::Screen::width(),
                                         ui::Screen::height() - kNavBarHeight - kBarHeight));
        callRecordTableView_->setCallDelegate(this);
    }
    return callRecordTableView_;
}

KRCallContactsTable* KRCallBaseController::callContactsTableView() {
    if (!callContactsTableView_) {
        callContactsTableView_ =
            new KRCallContactsTable(QRectF(0, kNavBarHeight, view()->bounds().width(),
                                           ui::Screen::height() - kNavBarHeight - kBarHeight));
        callContactsTableView_->setContactsDelegate(this);
    }
    return callContactsTableView_;
}

KRCallNumberView* KRCallBaseController::callNumberView() {
    if (!callNumberView_) {
        const QRectF b = view()->bounds();
        // Starts at the very top, unlike the two tables, because the navigation bar is hidden
        // while the dial pad is shown.
        callNumberView_ = new KRCallNumberView(QRectF(0, 0, b.width(), b.height() - kBarHeight));
        callNumberView_->setCallNumberViewDelegate(this);
    }
    return callNumberView_;
}

ui::View* KRCallBaseController::downBarView() {
    if (!downBarView_) {
        const QRectF b = view()->bounds();
        downBarView_ = new ui::View(QRectF(0, b.height() - kBarHeight, b.width(), kBarHeight));
        downBarView_->setBackgroundColor(QColor(31, 56, 74));
        const qreal third = b.width() / 3;
        for (int i = 0; i < 3; ++i) {
            const callbase::Tab& tab = callbase::kTabs[i];
            // For the third button at a width of 375 this gives x = 250 + 22.5 = 272.5.
            auto* button = new ui::Button(QRectF(third * i + (third - callbase::kTabWidth) / 2, 0,
                                                 callbase::kTabWidth, kBarHeight));
            button->setTag(tab.tag);
            button->setImage(ui::Image::named(QLatin1String(tab.normalImage)));
            button->setImage(ui::Image::named(QLatin1String(tab.selectedImage)), ui::StateSelected);
            button->setAdjustsImageWhenHighlighted(false);
            // Reacts when the finger lands, not when it lifts.
            button->addAction(ui::ControlEvent::TouchDown, this,
                              [this, button] { downSelectButtonClick(button); });
            downBarView_->addSubview(button);
        }
    }
    return downBarView_;
}

// Looks inside the bar, building it first if necessary. Gives null when no view there has the tag
// or when it isn't a button.
ui::Button* KRCallBaseController::tabButton(qint64 tag) {
    return qobject_cast<ui::Button*>(downBarView()->viewWithTag(tag));
}

// Clears the selection on all tabs, then handles the one row whose tag matches the button: title,
// highlight, front view and usage event. Pressing the tab already in front runs all of this again,
// so the records reload and the event is counted once more.
void KRCallBaseController::downSelectButtonClick(ui::Button* button) {
    if (!button) {
        return;
    }
    for (const callbase::Tab& tab : callbase::kTabs) {
        // Used without a null test, which relies on downBarView having made a button for every row
        // of kTabs; keep its loop count in step with the table.
        tabButton(tab.tag)->setSelected(false);
    }
    for (const callbase::Tab& tab : callbase::kTabs) {
        if (tab.tag != button->tag()) {
            continue;
        }
        setNavigationBarWithTitle(QString::fromUtf8(tab.title), tab.barHidden);
        button->setSelected(true);
        if (tab.tag == kRecordsTag) {
            view()->bringSubviewToFront(callRecordTableView());
            // Every visit to the records starts again from the first page.
            callRecordTableView()->startRequestCallRecordListWithRefresh(true);
        } else if (tab.tag == kContactsTag) {
            view()->bringSubviewToFront(callContactsTableView());
        } else {
            view()->bringSubviewToFront(callNumberView());
        }
        uploadCountEventWithId(QLatin1String(tab.event), QString());
    }
    // Both bars are raised last, because the content view just brought forward would otherwise lie
    // above them; the dial pad covers the area of the navigation bar.
    view()->bringSubviewToFront(downBarView());
    view()->bringSubviewToFront(navBarView());
}

// Runs on every tab change, so the title and the hidden state follow the selected tab.
void KRCallBaseController::setNavigationBarWithTitle(const QString& title, bool hidden) {
    adaptNavBarWithBgTag(2, title, {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    adaptNavigationNoAnimationBarHidden(hidden);
}

void KRCallBaseController::onClickLeftItem() {
    // Without a navigation controller there is nothing to pop and the tap does nothing.
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

// The dial pad reports its own back tap, as the navigation bar with its back button is hidden
// there; both take the same way out.
void KRCallBaseController::KRCNVD_onClickBack() {
    onClickLeftItem();
}

// An empty number is ignored without a message. Otherwise blanks are removed before the check, so
// a number typed in groups passes or fails on its digits alone. An invalid one shows an error and
// no call or event follows.
void KRCallBaseController::KRCNVD_onClickCallPhone(const QString& number) {
    if (number.isEmpty()) {
        return;
    }
    QString phone = number;
    phone.remove(QLatin1Char(' '));
    if (!StringExtensions::isPhoneValid(phone)) {
        MessageHUD::showError(QStringLiteral("手机号格式错误"));
        return;
    }
    // The name is empty because a typed number isn't looked up here.
    openWaitingCall(phone, QString());
    uploadCountEventWithId(QStringLiteral("b_callPhone"), QString());
}

// Number and name go on exactly as the record holds them.
void KRCallBaseController::didSelectedUser(const KRCallRecordList& record,
                                           KRCallRecordTable* table) {
    Q_UNUSED(table);
    openWaitingCall(record.calledPhone, record.calledName);
    uploadCountEventWithId(QStringLiteral("b_callFromCallRecord"), QString());
}

void KRCallBaseController::selectedUser(const KRCallContactsList& contact,
                                        KRCallContactsTable* table) {
    Q_UNUSED(table);
    openWaitingCall(contact.phoneNumber, contact.name);
    uploadCountEventWithId(QStringLiteral("b_callFromContact"), QString());
}

// Builds a new calling screen for each call. Number, name and delegate are set before it is
// presented, so they are in place when it appears.
void KRCallBaseController::openWaitingCall(const QString& phone, const QString& name) {
    auto* waiting = new KRWaitingCallController;
    waiting->setPhoneNumber(phone);
    waiting->setName(name);
    waiting->setDelegate(this);
    presentViewController(waiting, false);
}

void KRCallBaseController::removePhoneNumberInNumberInputView() {
    // Goes through the accessor, so it reaches the dial pad whichever tab is in front.
    callNumberView()->removePhoneNumberTextField();
}
