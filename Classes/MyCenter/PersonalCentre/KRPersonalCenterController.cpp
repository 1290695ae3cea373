/*
 * Builds the personal centre as one table: the user's head view on top, five menu rows, and a
 * footer with the service phone and hours. The head view and the table are created on first use
 * and put together when the view loads. Each appearance refreshes the user's head, reads the
 * unread count and reloads the rows. A notification refreshes the head as well, but is observed
 * only between appearing and disappearing.
 */
#include "KRPersonalCenterController.h"

#include "KRPersonalCenterCell.h"
#include "KRPersonalListHeadView.h"
#include "MyCenter/Invitations/KRInviteLinks.h"
#include "MyCenter/KRServiceHotline.h"

#include "Base/AppNotifications.h"
#include "Application/Application.h"
#include "Base/Utils/KRValue.h"
#include "Defaults/PlistFile.h"
#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "Store/KRGlobalVariables.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QDir>
#include <QJsonArray>
#include <QUrl>

namespace personalcenter {

// Scales a length to the screen's height, with 667 as the height that leaves it unchanged: 35
// stays 35 there and becomes 70 at 1334.
qreal scaled(qreal points) {
    return points * ui::Screen::height() / 667;
}

// One block of the footer: icon, title and the value under it; answers the value's bottom.
qreal footerBlock(ui::View* footer, qreal y, const QString& icon, const QString& title,
                  const QString& value) {
    footer->addSubview(new ui::ImageView(ui::Image::named(icon)));
    // The last subview is the icon just added, so this has to come before anything else joins the
    // footer.
    footer->subviews().last()->setFrame(QRectF(20, y, 18, 18));
    auto* titleLabel = new ui::Label(QRectF(60, y, 150, 15));
    titleLabel->setFont(fonts::systemFont(14));
    titleLabel->setTextColor(QColor(51, 51, 51));
    titleLabel->setText(title);
    footer->addSubview(titleLabel);
    auto* valueLabel = new ui::Label(QRectF(60, titleLabel->frame().bottom() + 11, 150, 15));
    valueLabel->setFont(fonts::systemFont(14));
    valueLabel->setTextColor(QColor(153, 153, 153));
    valueLabel->setText(value);
    footer->addSubview(valueLabel);
    // The result is y + 15 + 11 + 15, so a block is 41 high; setFooter relies on that number for
    // its step.
    return valueLabel->frame().bottom();
}

}  // namespace personalcenter

// The two lists are matched by index and must stay equal in length and order. The message entry
// must also stay at index 3, because cellForRowAtIndexPath gives the badge to that row by number.
KRPersonalCenterController::KRPersonalCenterController()
    : imageArray_{"personal_finishedorder", "personal_wallet", "personal_makemoney",
                  "personal_notification", "personal_setting"},
      titleArray_{"我的订单", "钱包", "推广赚钱", "消息", "设置"} {}

KRPersonalCenterController::~KRPersonalCenterController() {
    // Drops whatever is still observed if the page is destroyed without disappearing first; the
    // observer's lambda holds this and would otherwise be run on a dead object.
    notes::NotificationCenter::defaultCenter().remove(this);
}

void KRPersonalCenterController::loadView() {
    setView(new ui::View(ui::Screen::bounds()));
    view()->setBackgroundColor(Qt::white);
}

void KRPersonalCenterController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    createWithViewLoad();
}

// Creates the head view once and makes this controller its delegate; later calls return the same
// view.
KRPersonalListHeadView* KRPersonalCenterController::headView() {
    if (!headView_) {
        const qreal h = ui::Screen::height();
        headView_ = new KRPersonalListHeadView(
            QRectF(0, 0, ui::Screen::width(), 58 + personalcenter::scaled(40) + 48 * 750 / h));
        headView_->setDelegate(this);
    }
    return headView_;
}

ui::TableView* KRPersonalCenterController::tableView() {
    if (!tableView_) {
        tableView_ = new ui::TableView(ui::Screen::bounds());
        tableView_->setScrollEnabled(false);
        tableView_->setSeparatorStyle(ui::SeparatorStyle::None);
        tableView_->setBackgroundColor(Qt::white);
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
    }
    return tableView_;
}

void KRPersonalCenterController::createWithViewLoad() {
    view()->addSubview(tableView());
    tableView()->setTableHeaderView(headView());
    setFooter();
}

void KRPersonalCenterController::setFooter() {
    auto* footer = new ui::View(QRectF(0, 0, ui::Screen::width(), 0));
    footer->setBackgroundColor(Qt::white);
    auto* line = new ui::View(QRectF(20, 10, 230, 0.5));
    line->setBackgroundColor(QColor(233, 233, 233));
    footer->addSubview(line);
    const qreal first = personalcenter::scaled(35);
    // One block of 41 and a scaled gap of 36. On a screen 667 high the blocks start at 35 and 112,
    // and the second ends at 153.
    const qreal step = personalcenter::scaled(36) + 41;
    personalcenter::footerBlock(footer, first, QStringLiteral("personal_servicephone"),
                                QStringLiteral("客服电话"), KRServiceHotline::number());
    const qreal bottom =
        personalcenter::footerBlock(footer, first + step, QStringLiteral("personal_servicetime"),
                                    QStringLiteral("服务时间"), QStringLiteral("7:00-23:00"));
    // A button with no picture or title of its own, laid over the phone block and the gap below
    // it. It ends where the hours block begins, so taps there do not call. It is added after the
    // labels to lie above them.
    auto* call = new ui::Button(QRectF(0, first, 150, step));
    call->addAction(ui::ControlEvent::TouchUpInside, this, [this] { callServiceButtonClick(); });
    footer->addSubview(call);
    // The footer starts with no height, as its extent is known only once the blocks are placed; it
    // gets its real size before the table takes it.
    footer->setFrame(QRectF(0, 0, ui::Screen::width(), bottom));
    tableView()->setTableFooterView(footer);
}

// Opens the system's call prompt with the bare digits, since the hyphens of the displayed number
// do not belong in the dialled one.
void KRPersonalCenterController::callServiceButtonClick() {
    app::Application::shared().openURL(
        QUrl(QStringLiteral("telprompt://%1").arg(KRServiceHotline::digits())));
}

void KRPersonalCenterController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::Default);
    refreshUserHead();
    // Read before the reload, because the cells take the badge's number from msgCount_.
    msgCount_ = KRValue::integerValue(KRGlobalVariables::getRedBubbleResult().value("nNum"));
    tableView()->reloadData();
}

void KRPersonalCenterController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    auto& center = notes::NotificationCenter::defaultCenter();
    // Removing first keeps a single registration even if the page appears twice without
    // disappearing in between; otherwise each notification would refresh the head twice.
    center.remove(this, kRefreshCourierUserViewNotification);
    center.observe(kRefreshCourierUserViewNotification, this,
                   [this](const notes::Notification&) { refreshUserHead(); });
}

void KRPersonalCenterController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // A change made while the page is away goes unnoticed here and is picked up by the refresh in
    // viewWillAppear.
    notes::NotificationCenter::defaultCenter().remove(this, kRefreshCourierUserViewNotification);
}

void KRPersonalCenterController::refreshUserHead() {
    // Without a logged-in user the head view keeps what it last showed.
    if (KRLocalUserInfoUtils::userLoggedIn()) {
        headView()->updatePersonCenterHeadView();
    }
}

int KRPersonalCenterController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(titleArray_.size());
}

ui::TableViewCell* KRPersonalCenterController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                     const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRPersonalCenterCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRPersonalCenterCell::kReuseIdentifier));
    if (!cell) {
        cell = new KRPersonalCenterCell;
    }
    // Only the message row counts anything.
    const bool messages = path.row == 3 && msgCount_ >= 1;
    // The count is passed for each row, blank where there is none, so that a reused cell hides a
    // badge left from the message row. A count of 5 shows "5" in row 3; a count of 0 shows no
    // badge.
    cell->loadKRPersonalCenterCellWithImageName(imageArray_.value(path.row),
                                                titleArray_.value(path.row),
                                                messages ? QString::number(msgCount_) : QString());
    return cell;
}

qreal KRPersonalCenterController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                          const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return personalcenter::scaled(48);
}

qreal KRPersonalCenterController::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // Has to match the height of the white view made in viewForHeaderInSection.
    return personalcenter::scaled(15);
}

ui::View* KRPersonalCenterController::viewForHeaderInSection(ui::TableView* tableView,
                                                             int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    auto* header = new ui::View(QRectF(0, 0, ui::Screen::width(), personalcenter::scaled(15)));
    header->setBackgroundColor(Qt::white);
    return header;
}

// Gives the signature of the courier recruitment campaign, which KRInviteLinks works out.
QString KRPersonalCenterController::getSignatureForMd5() {
    return KRInviteLinks::signature(KRInviteLinks::Campaign::RecruitCourier);
}

void KRPersonalCenterController::serviceAlert() {
    // Its buttons tell nobody, so nobody would delete one made per call: one alert is kept and
    // shown again.
    if (!serviceAlert_) {
        serviceAlert_ = new ui::AlertView(QString(), QString(), nullptr, QStringLiteral("取消"),
                                          {QStringLiteral("客服电话")}, this);
    }
    serviceAlert_->show();
}

// Reads the bundled list on the first call and keeps it; the reference returned is to the member,
// so it is valid only as long as this controller.
const QList<KRPersonalList>& KRPersonalCenterController::personalList() {
    if (!personalListLoaded_) {
        // Set before reading, so a file that is absent or empty is not read again at each call.
        // The list's own emptiness could not tell "not yet read" from "read, nothing found".
        personalListLoaded_ = true;
        const defaults::PlistRead read = defaults::readPlist(
            QDir(ui::Image::resourceDir()).filePath(QStringLiteral("personalList.plist")),
            QJsonValue::Array);
        // A value that is not an array yields no entries, and the list stays empty.
        for (const QJsonValue& entry : read.value.toArray()) {
            personalList_ << KRPersonalList::personalListWithDict(entry.toObject());
        }
    }
    return personalList_;
}
