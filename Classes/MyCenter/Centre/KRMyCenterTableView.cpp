/*
 * Runs the page's table as its own data source and delegate. startShowLocalMyCenterInfo puts the
 * cached figures in the head, startRequestMyCenterInfo asks for new ones, and their answer comes
 * through interface to myCenterAnswered, which replaces the figures and redraws;
 * startSaveMyCenterInfo writes the last "data" and its day to the defaults. What the head shows
 * passes through showHead, which remembers the figures with their day so that they can be judged
 * again when the date turns. Taps on rows and on the head are passed on to the page's delegate.
 */
#include "KRMyCenterTableView.h"

#include "Base/KRDayWatch.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Defaults/Defaults.h"
#include "MyCenter/Centre/KRMyCenterCell.h"
#include "MyCenter/Centre/KRMyCenterHeaderView.h"
#include "Network/KRInterface.h"

#include "UI/Views/Screen.h"

namespace krmycentertable {

// The first five names fill section 0; the sixth stands alone in section 1. Adding a menu entry
// means changing this count together with both arrays.
constexpr int kFirstSectionRows = 5;

}  // namespace krmycentertable

KRMyCenterTableView::KRMyCenterTableView(const QRectF& frame) : ui::TableView(frame) {
    // Names and images are paired by position, and the same position is the menu index given to
    // the delegate, so the order here is part of what the page relies on.
    displayNameArray_ = {QStringLiteral("我的钱包"), QStringLiteral("邀请赚钱"),
                         QStringLiteral("消息"),     QStringLiteral("活动"),
                         QStringLiteral("设置"),     QStringLiteral("客服")};
    displayImageArray_ = {
        QStringLiteral("personal_mywallet"), QStringLiteral("personal_invite"),
        QStringLiteral("personal_message"),  QStringLiteral("personal_activity_white"),
        QStringLiteral("personal_setting"),  QStringLiteral("personal_contact")};
    setDataSource(this);
    setDelegate(this);
    myCenterHeaderView_ =
        new KRMyCenterHeaderView(QRectF(0, 0, frame.width(), KRMyCenterHeaderView::kHeight));
    myCenterHeaderView_->setMyCenterHeadViewDelegate(this);
    setTableHeaderView(myCenterHeaderView_);
    setTableFooterView(new ui::View(QRectF(0, 0, frame.width(), 0)));
    // Yesterday's figures shown at midnight are the day before's from then on.
    connect(new KRDayWatch(this), &KRDayWatch::turned, this, [this] {
        // No day means there is nothing to judge again. Otherwise the same figures go through
        // showHead once more, where their day no longer equals today and yesterday's three turn to
        // dashes.
        if (headDay_) {
            showHead(headInfo_, headDay_);
        }
    });
}

KRMyCenterTableView::~KRMyCenterTableView() = default;

void KRMyCenterTableView::startRequestMyCenterInfo() {
    // The facade is kept in myCenterInterface_, against which interface checks the sender of an
    // answer.
    KRInterface::interfaceIn(myCenterInterface_, this)->interfaceWithType(0x84, {});
}

void KRMyCenterTableView::startShowLocalMyCenterInfo() {
    const QJsonValue cached = defaults::value(kCacheKey);
    if (cached.isUndefined() || cached.isNull()) {
        return;
    }
    // Only the head: the balance waits for the answer. Cached on another day, its "yesterday"
    // is not the courier's yesterday: those figures wait for the answer too.
    showHead(KRMyCenter(cached), KRDayWatch::dateOfStamp(defaults::value(kCacheDateKey)));
    reloadData();
}

void KRMyCenterTableView::startSaveMyCenterInfo() {
    // Until an answer with "data" has come there is nothing to keep, and the cache of an earlier
    // visit stays as it is.
    if (!myCenterHeadInfoDic_.isUndefined()) {
        defaults::setValue(kCacheKey, myCenterHeadInfoDic_);
        // The day it came, not the day it is kept: the page may be left past midnight.
        defaults::setValue(kCacheDateKey,
                           KRDayWatch::stamp(myCenterHeadInfoDay_.value_or(QDate())));
    }
}

// Figures with no day pass as current; a day that is set must equal today. Figures that came on
// Monday and are shown on Tuesday lose yesterday's three, and so does a null QDate, which equals
// no real day.
void KRMyCenterTableView::showHead(const KRMyCenter& myCenter, std::optional<QDate> day) {
    headInfo_ = myCenter;
    headDay_ = day;
    myCenterHeaderView_->loadMyCenterHeaderView(myCenter, !day || *day == KRDayWatch::today());
}

int KRMyCenterTableView::numberOfSectionsInTableView(ui::TableView* tableView) {
    Q_UNUSED(tableView);
    return 2;
}

int KRMyCenterTableView::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    return section == 0 ? krmycentertable::kFirstSectionRows : 1;
}

ui::TableViewCell* KRMyCenterTableView::cellForRowAtIndexPath(ui::TableView* tableView,
                                                              const ui::IndexPath& path) {
    const QString identifier = QStringLiteral("KRMyCenterCell");
    auto* cell =
        qobject_cast<KRMyCenterCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new KRMyCenterCell(identifier);
    }
    // Section 1 shows the last name, index 6 - 1 = 5, the same number didSelectRowAtIndexPath
    // reports for it.
    const int index = path.section == 0 ? path.row : int(displayNameArray_.size()) - 1;
    // The first row alone carries the balance. The others pass an empty string, since a reused
    // cell may have served that row before.
    const QJsonValue balance =
        path.section == 0 && path.row == 0 ? myCenter_.balance : QJsonValue(QString());
    cell->loadMyCenterWithDisplayImage(displayImageArray_.value(index),
                                       displayNameArray_.value(index), balance);
    return cell;
}

qreal KRMyCenterTableView::heightForRowAtIndexPath(ui::TableView* tableView,
                                                   const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return 50;
}

qreal KRMyCenterTableView::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    return section == 0 ? 0 : 8;
}

ui::View* KRMyCenterTableView::viewForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    if (section == 0) {
        return nullptr;
    }
    auto* gap = new ui::View(QRectF(0, 0, ui::Screen::width(), 8));
    gap->setBackgroundColor(Qt::transparent);
    return gap;
}

void KRMyCenterTableView::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                  const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    // Rows of section 1 continue the count of section 0: row 0 there becomes 0 + 5 = 5.
    const int index = path.section == 0 ? path.row : path.row + krmycentertable::kFirstSectionRows;
    if (delegate_) {
        delegate_->KRMCTV_onClickShowMoreMsgWithIndex(index);
    }
}

void KRMyCenterTableView::interface(KRInterface* interface, const KRResult& result,
                                    const KRError& error) {
    // An answer from a facade other than the one held now is dropped.
    if (!interface || interface != myCenterInterface_.get()) {
        return;
    }
    // A failed request leaves the figures, their day and the head untouched.
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    myCenterAnswered(result.value_or(QJsonObject()));
}

void KRMyCenterTableView::myCenterAnswered(const QJsonObject& answer) {
    if (KRValue::integerValue(answer.value(QStringLiteral("code"))) == 200) {
        const QJsonValue data = answer.value(QStringLiteral("data"));
        myCenter_ = KRMyCenter(data);
        myCenterDay_ = KRDayWatch::today();
        // An answer with code 200 but no "data" still replaces myCenter_, while the value kept for
        // the cache and its day stay together from the earlier answer.
        if (answer.contains(QStringLiteral("data"))) {
            myCenterHeadInfoDic_ = data;
            myCenterHeadInfoDay_ = myCenterDay_;
        }
    }
    // Reached for other codes too; the head is then drawn again from the figures and day already
    // held.
    showHead(myCenter_, myCenterDay_);
    reloadData();
}

void KRMyCenterTableView::KRMCHVD_onClickShowPersonalDetailInfo() {
    if (delegate_) {
        delegate_->KRMCTV_onClickShowPersonalDetailInfo();
    }
}
