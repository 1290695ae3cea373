#include "KRHomeTableView.h"

#include "Base/KRDayWatch.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/KRPagedList.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Home/KRHomeCell.h"
#include "Home/KRHomeHeadView.h"
#include "Home/KRHomeMessage.h"
#include "Network/KRInterface.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

#include <optional>

namespace krhometable {

constexpr qreal kPictureSize = 160;
const QString kRedPacketKey = QStringLiteral("redpacket");

// A red-packet amount read from a figure's text: none when the figure is missing.
std::optional<double> redPacketOf(const KRHomeInfo& info) {
    if (info.redpacket.isNull()) {
        return std::nullopt;
    }
    return KRValue::doubleValue(info.redpacket);
}

}  // namespace krhometable

KRHomeTableView::KRHomeTableView(const QRectF& frame) : ui::TableView(frame) {
    setBackgroundColor(Qt::transparent);
    setSeparatorStyle(ui::SeparatorStyle::None);
    setAllowsSelection(false);
    setDataSource(this);
    setDelegate(this);
    homeHeadView_ = new KRHomeHeadView(QRectF(0, 0, frame.width(), KRHomeHeadView::kHeight));
    homeHeadView_->setHomeHeadViewDelegate(this);
    // The head is the list's one section header. It is kept as the table's own header
    // rather than handed out as a section view: the table makes section views anew on
    // every reload, and the head keeps what it shows across reloads.
    setTableHeaderView(homeHeadView_);
    refresh_ = new ui::RefreshControl(this);
    refresh_->addAction(ui::ControlEvent::ValueChanged, this,
                        [this] { startRequestHomeMessageWithRefresh(true); });
    loadMore_ = new ui::LoadMoreControl(this);
    loadMore_->addAction(ui::ControlEvent::ValueChanged, this,
                         [this] { startRequestHomeMessageWithRefresh(false); });
    // Today's figures shown at midnight are yesterday's from then on.
    connect(new KRDayWatch(this), &KRDayWatch::turned, this, [this] {
        if (headDay_) {
            showHead(headInfo_, headDay_);
        }
    });
}

KRHomeTableView::~KRHomeTableView() {
    // Off the list the picture belongs to the list alone.
    if (messageDefaultImageView_ && !showsEmptyPicture()) {
        delete messageDefaultImageView_;
    }
}

KRInterface* KRHomeTableView::homeInterface() {
    if (!homeInterface_) {
        homeInterface_ = KRInterface::interfaceWithDelegate(this);
    }
    return homeInterface_.get();
}

KRInterface* KRHomeTableView::monitorRedPacketCountInterface() {
    if (!monitorRedPacketCountInterface_) {
        monitorRedPacketCountInterface_ = KRInterface::interfaceWithDelegate(this);
    }
    return monitorRedPacketCountInterface_.get();
}

// Pages.

void KRHomeTableView::startRequestHomeMessageWithRefresh(bool refresh) {
    const std::optional<qint64> page = paging_.pageToAsk(refresh, loadMore_);
    if (!page) {
        return;
    }
    refreshState_ = refresh;
    // Set first: a request without a connection answers before it returns.
    pushedSinceAsked_.reset();
    homeInterface()->interfaceWithType(0x85, {{"page", *page}});
}

bool KRHomeTableView::refreshOutOnThisSocket() const {
    return refreshState_ && KRInterface::callOutOnThisSocket(homeInterface_, 0x85);
}

void KRHomeTableView::monitorRedPacketCountActionWithSwitchOn(bool on) {
    monitorRedPacketCountInterface()->interfaceWithType(0x88, {{"on", on ? 1 : 0}});
}

void KRHomeTableView::interface(KRInterface* interface, const KRResult& result,
                                const KRError& error) {
    if (interface == homeInterface_.get()) {
        if (error) {
            console::log(
                QStringLiteral("home page failed: %1 (%2)").arg(error.domain()).arg(error.code()));
            // A control left spinning would take no further pull: the courier could neither
            // refresh nor load more until the screen came back.
            paging_.pageFailed();
            KRPagedList::endAfterFailure(refresh_, loadMore_);
            return;
        }
        pageAnswered(result.value_or(QJsonObject()));
    } else if (interface == monitorRedPacketCountInterface_.get()) {
        if (error) {
            console::log(QStringLiteral("red-packet route failed: %1 (%2)")
                             .arg(error.domain())
                             .arg(error.code()));
            return;
        }
        redPacketChanged(result.value_or(QJsonObject()));
    }
}

void KRHomeTableView::pageAnswered(const QJsonObject& reply) {
    if (KRValue::integerValue(reply.value(QStringLiteral("code"))) != 200) {
        paging_.pageFailed();
        KRPagedList::endAfterFailure(refresh_, loadMore_);
        return;
    }
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (data.isObject()) {
        homeHeadInfoDic_ = data.toObject();
        homeInfo_ = KRHomeInfo(data);
        homeInfoDay_ = KRDayWatch::today();
        // The service built this answer before the amount pushed since it was asked for: its
        // amount is the one the push replaced. The rest of its figures stand.
        if (pushedSinceAsked_) {
            homeInfo_.redpacket = *pushedSinceAsked_;
            homeHeadInfoDic_.insert(krhometable::kRedPacketKey, *pushedSinceAsked_);
        }
        // Every such reply binds the route again; the binding before falls silent with the call
        // it was made by and is dropped.
        if (KRValue::doubleValue(homeInfo_.redpacket) >= 0) {
            monitorRedPacketCountActionWithSwitchOn(true);
        }
    }
    const QJsonValue list = reply.value(QStringLiteral("list"));
    if (!list.isArray()) {
        // No page came: the rows stay, and a pull-up that asked for one may pull again.
        paging_.pageFailed();
        KRPagedList::endAfterFailure(refresh_, loadMore_);
        return;
    }
    QList<std::shared_ptr<const KRHomeMessage>> messages;
    QList<qreal> heights;
    QJsonArray received;
    for (const QJsonObject& item : paging_.pageCame(list)) {
        auto message = std::make_shared<const KRHomeMessage>(item);
        heights << KRHomeCell::rowHeightForText(message->msg);
        messages << std::move(message);
        received.append(item);
    }
    // A page is full by what the service sent, broadcasts or not: more may follow.
    KRPagedList::endAfterPage(refresh_, loadMore_, list.toArray().size(), kPageSize);
    if (refreshState_) {
        homeMessageArray_ = messages;
        homeMessageHeightArray_ = heights;
        savedhomeMessageArray_ = received;
        savedhomeMessageHeightArray_ = heights;
        showEmptyPicture(messages.isEmpty());
    } else {
        homeMessageArray_ << messages;
        homeMessageHeightArray_ << heights;
        for (const QJsonValue& item : received) {
            savedhomeMessageArray_.append(item);
        }
        savedhomeMessageHeightArray_ << heights;
    }
    showHead(homeInfo_, homeInfoDay_);
    reloadList();
}

void KRHomeTableView::redPacketChanged(const QJsonObject& push) {
    const double amount = KRValue::doubleValue(push.value(QStringLiteral("amount")));
    const QString printed = KRHomeInfo::printed("%.f", amount);
    homeInfo_.redpacket = printed;
    pushedSinceAsked_ = printed;
    // The newest amount goes with the figures home keeps, those of the next save and those
    // saved already: home shows what it kept on its next appearance, and the next launch.
    if (!homeHeadInfoDic_.isEmpty()) {
        homeHeadInfoDic_.insert(krhometable::kRedPacketKey, printed);
    }
    const QJsonValue saved = defaults::value(kHeadInfoKey);
    if (saved.isObject()) {
        QJsonObject head = saved.toObject();
        head.insert(krhometable::kRedPacketKey, printed);
        defaults::setValue(kHeadInfoKey, head);
    }
    showHead(homeInfo_, homeInfoDay_);
    if (amount <= 0) {
        reloadList();
    }
}

// The cache.

void KRHomeTableView::showHead(const KRHomeInfo& info, std::optional<QDate> day) {
    headInfo_ = info;
    headDay_ = day;
    homeHeadView_->loadHomeHeadViewWithMessage(info, !day || *day == KRDayWatch::today());
}

void KRHomeTableView::startSaveHomePageInfo() {
    if (!homeHeadInfoDic_.isEmpty()) {
        defaults::setValue(kHeadInfoKey, homeHeadInfoDic_);
        // The day they came, not the day they are kept: home saves what it holds as it leaves,
        // and may leave past midnight.
        defaults::setValue(kHeadInfoDateKey, KRDayWatch::stamp(homeInfoDay_.value_or(QDate())));
    }
    if (savedhomeMessageArray_.isEmpty()) {
        defaults::remove(kMessageInfoKey);
    } else {
        defaults::setValue(kMessageInfoKey, savedhomeMessageArray_);
    }
    if (savedhomeMessageHeightArray_.isEmpty()) {
        defaults::remove(kMessageHeightInfoKey);
    } else {
        QJsonArray heights;
        for (qreal height : std::as_const(savedhomeMessageHeightArray_)) {
            heights.append(height);
        }
        defaults::setValue(kMessageHeightInfoKey, heights);
    }
}

void KRHomeTableView::forgetCourierFigures() {
    homeHeadInfoDic_ = QJsonObject();
    homeInfo_ = KRHomeInfo();
    homeInfoDay_.reset();
    headInfo_ = KRHomeInfo();
    headDay_.reset();
    homeHeadView_->clearFigures();
    reloadList();
}

void KRHomeTableView::startLoadLocalInfo() {
    const QJsonValue head = defaults::value(kHeadInfoKey);
    if (!head.isUndefined()) {
        // Of another day, the day's figures are not shown: the head shows as it would without
        // them until today's come.
        showHead(KRHomeInfo(head), KRDayWatch::dateOfStamp(defaults::value(kHeadInfoDateKey)));
    }
    const QJsonValue stored = defaults::value(kMessageInfoKey);
    if (stored.isUndefined()) {
        return;
    }
    showEmptyPicture(false);
    savedhomeMessageArray_ = stored.toArray();
    homeMessageArray_.clear();
    for (const QJsonValue& item : std::as_const(savedhomeMessageArray_)) {
        homeMessageArray_ << std::make_shared<const KRHomeMessage>(item);
    }
    // The stored rows are no answer to a pull: a refresh on its way keeps spinning. Rows the
    // courier removed still count: the service lists them, and those below them are there to
    // be pulled.
    paging_.keptRows(KRValue::dictionariesOf(savedhomeMessageArray_));
    KRPagedList::endAfterPage(nullptr, loadMore_, paging_.covered(), kPageSize);
    const QJsonValue heights = defaults::value(kMessageHeightInfoKey);
    if (!heights.isUndefined()) {
        savedhomeMessageHeightArray_.clear();
        for (const QJsonValue& height : heights.toArray()) {
            savedhomeMessageHeightArray_ << height.toDouble();
        }
        homeMessageHeightArray_ = savedhomeMessageHeightArray_;
    }
    reloadList();
}

// Rows.

void KRHomeTableView::KRHCD_onClickDeleteHomeMessage(
    const std::shared_ptr<const KRHomeMessage>& message) {
    const qsizetype index = homeMessageArray_.indexOf(message);
    if (index < 0 || index >= homeMessageHeightArray_.size()) {
        return;
    }
    homeMessageArray_.removeAt(index);
    homeMessageHeightArray_.removeAt(index);
    if (index < savedhomeMessageArray_.size()) {
        // The service keeps it: the next pages start where they did, without it.
        paging_.rowDeleted(savedhomeMessageArray_.at(index).toObject(), false);
        savedhomeMessageArray_.removeAt(index);
    }
    if (index < savedhomeMessageHeightArray_.size()) {
        savedhomeMessageHeightArray_.removeAt(index);
    }
    deleteRowsAtIndexPaths({ui::IndexPath{0, int(index)}}, ui::RowAnimation::Left);
    if (homeMessageArray_.isEmpty()) {
        showEmptyPicture(true);
    }
}

bool KRHomeTableView::showsEmptyPicture() const {
    return messageDefaultImageView_ && messageDefaultImageView_->superview() == this &&
           !messageDefaultImageView_->isHidden();
}

void KRHomeTableView::showEmptyPicture(bool shown) {
    if (!shown) {
        if (showsEmptyPicture()) {
            messageDefaultImageView_->removeFromSuperview();
        }
        return;
    }
    if (!messageDefaultImageView_) {
        messageDefaultImageView_ =
            new ui::ImageView(ui::Image::named(QStringLiteral("home_messagedefault")));
        messageDefaultImageView_->setFrame(
            QRectF((bounds().width() - krhometable::kPictureSize) / 2,
                   homeHeadView_->frame().height() + 20, krhometable::kPictureSize,
                   krhometable::kPictureSize));
    }
    if (!showsEmptyPicture()) {
        addSubview(messageDefaultImageView_);
    }
}

int KRHomeTableView::numberOfRowsInSection(ui::TableView*, int) {
    return int(homeMessageArray_.size());
}

ui::TableViewCell* KRHomeTableView::cellForRowAtIndexPath(ui::TableView*,
                                                          const ui::IndexPath& path) {
    auto* cell =
        qobject_cast<KRHomeCell*>(dequeueReusableCellWithIdentifier(KRHomeCell::kReuseIdentifier));
    if (!cell) {
        cell = new KRHomeCell;
    }
    cell->setHomeCellDelegate(this);
    cell->loadHomeCellWithMessage(homeMessageArray_.value(path.row));
    return cell;
}

qreal KRHomeTableView::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
    return path.row < homeMessageHeightArray_.size() ? homeMessageHeightArray_.at(path.row) : 0;
}

qreal KRHomeTableView::headHeight() const {
    const std::optional<double> amount = krhometable::redPacketOf(homeInfo_);
    return amount && *amount >= 0 ? KRHomeHeadView::kHeightWithRedPacket : KRHomeHeadView::kHeight;
}

void KRHomeTableView::reloadList() {
    // The head is the table's header (see the constructor): its height is set here, where
    // a section header's would be asked for.
    const qreal height = headHeight();
    if (homeHeadView_->frame().height() != height) {
        QRectF frame = homeHeadView_->frame();
        frame.setHeight(height);
        homeHeadView_->setFrame(frame);
        setTableHeaderView(homeHeadView_);
    }
    reloadData();
}

qreal KRHomeTableView::heightForHeaderInSection(ui::TableView*, int) {
    return 0;
}

ui::View* KRHomeTableView::viewForHeaderInSection(ui::TableView*, int) {
    return nullptr;
}

// Head taps, passed on.

void KRHomeTableView::KRHHVD_onClickShowMoreWithTag(int tag) {
    if (KRHomeTableViewDelegate* delegate = homeTableViewDelegate_.get()) {
        delegate->KRHTVD_onClickShowMoreControllerWithTag(tag);
    }
}

void KRHomeTableView::KRHHVD_onClickImproveInfomation() {
    if (KRHomeTableViewDelegate* delegate = homeTableViewDelegate_.get()) {
        delegate->KRHTVD_onClickImproveInfomation();
    }
}

void KRHomeTableView::KRHHVD_onClickGoRedPacket() {
    if (KRHomeTableViewDelegate* delegate = homeTableViewDelegate_.get()) {
        delegate->KRHTVD_onClickGoRedPacketWebView();
    }
}
