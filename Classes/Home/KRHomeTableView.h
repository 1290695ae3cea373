#pragma once

#include "Base/Views/KRPagedList.h"
#include "Core/WeakDelegate.h"
#include "Home/KRHomeCellDelegate.h"
#include "Home/KRHomeHeadViewDelegate.h"
#include "Home/KRHomeInfo.h"
#include "Home/KRHomeTableViewDelegate.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <memory>
#include <optional>

class KRHomeHeadView;
class KRHomeMessage;
class KRInterface;
namespace ui {
class ImageView;
class LoadMoreControl;
class RefreshControl;
}  // namespace ui

// The body of the home page: the head with the courier's figures, then the service's
// broadcasts, 20 a page. One operation brings both. The last figures and the loaded
// broadcasts are kept in the user defaults so that the home page shows them at once before
// a reply comes; a broadcast the courier removes stays away until the next refresh.
class KRHomeTableView : public ui::TableView,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public KRInterfaceDelegate,
                        public KRHomeHeadViewDelegate,
                        public KRHomeCellDelegate {
    Q_OBJECT
public:
    explicit KRHomeTableView(const QRectF& frame);
    ~KRHomeTableView() override;

    void setHomeTableViewDelegate(KRHomeTableViewDelegate* delegate) {
        homeTableViewDelegate_.reset(delegate);
    }
    KRHomeTableViewDelegate* homeTableViewDelegate() const { return homeTableViewDelegate_.get(); }

    // Page 1 for a refresh, else the page after those listed.
    void startRequestHomeMessageWithRefresh(bool refresh);
    // Page 1 is asked for and out on this socket (KRInterface::callOutOnThisSocket()): its
    // answer is on its way.
    bool refreshOutOnThisSocket() const;
    void startLoadLocalInfo();
    void startSaveHomePageInfo();
    // Drops the figures of a courier who has logged out, so that neither the head nor the
    // next save hands them to whoever logs in next.
    void forgetCourierFigures();
    void monitorRedPacketCountActionWithSwitchOn(bool on);
    // A page reply as the service sends it, for the page last asked for.
    void pageAnswered(const QJsonObject& reply);

    const KRHomeInfo& homeInfo() const { return homeInfo_; }
    const QList<std::shared_ptr<const KRHomeMessage>>& homeMessages() const {
        return homeMessageArray_;
    }
    const QList<qreal>& homeMessageHeights() const { return homeMessageHeightArray_; }
    KRHomeHeadView* homeHeadView() const { return homeHeadView_; }
    // Shown while no broadcast is; null before it is first needed.
    ui::ImageView* messageDefaultImageView() const { return messageDefaultImageView_; }
    bool showsEmptyPicture() const;
    ui::RefreshControl* refreshControl() const { return refresh_; }
    ui::LoadMoreControl* loadMoreControl() const { return loadMore_; }
    bool refreshState() const { return refreshState_; }
    // 238 while the figures carry a red-packet amount of 0 or more, else 139.
    qreal headHeight() const;

    // Table.
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    void KRHHVD_onClickShowMoreWithTag(int tag) override;
    void KRHHVD_onClickImproveInfomation() override;
    void KRHHVD_onClickGoRedPacket() override;
    void KRHCD_onClickDeleteHomeMessage(
        const std::shared_ptr<const KRHomeMessage>& message) override;

    static constexpr int kPageSize = 20;
    static inline const QString kHeadInfoKey = QStringLiteral("HomePageHeadInfo");
    // The local date the figures under kHeadInfoKey came on ("yyyy-MM-dd"): the day's figures
    // among them are that day's. Figures stored without it are an earlier version's, of a day
    // nobody knows.
    static inline const QString kHeadInfoDateKey = QStringLiteral("HomePageHeadInfoDate");
    static inline const QString kMessageInfoKey = QStringLiteral("HomePageMessageInfo");
    static inline const QString kMessageHeightInfoKey = QStringLiteral("HomePageMessageHeightInfo");

private:
    KRInterface* homeInterface();
    KRInterface* monitorRedPacketCountInterface();
    void redPacketChanged(const QJsonObject& push);
    void showEmptyPicture(bool shown);
    void reloadList();
    // The head shows the figures, the day's among them only while day is today; no day for
    // figures of no day at all (none has come).
    void showHead(const KRHomeInfo& info, std::optional<QDate> day);

    core::WeakDelegate<KRHomeTableViewDelegate> homeTableViewDelegate_;
    KRHomeInfo homeInfo_;
    QList<std::shared_ptr<const KRHomeMessage>> homeMessageArray_;
    QList<qreal> homeMessageHeightArray_;
    KRHomeHeadView* homeHeadView_ = nullptr;
    ui::ImageView* messageDefaultImageView_ = nullptr;
    ui::RefreshControl* refresh_ = nullptr;
    ui::LoadMoreControl* loadMore_ = nullptr;
    std::unique_ptr<KRInterface> homeInterface_;
    std::unique_ptr<KRInterface> monitorRedPacketCountInterface_;
    bool refreshState_ = false;
    // A broadcast has no id of its own: it is known by all its values.
    KRPagedList paging_{kPageSize};
    QJsonObject homeHeadInfoDic_;
    // The red-packet amount last pushed since the page out was asked for ("%.f"); none when
    // nothing was pushed since.
    std::optional<QString> pushedSinceAsked_;
    // The day homeInfo_ and homeHeadInfoDic_ came on; none before the first "data".
    std::optional<QDate> homeInfoDay_;
    // What the head shows, and of which day, for the day's turn.
    KRHomeInfo headInfo_;
    std::optional<QDate> headDay_;
    QJsonArray savedhomeMessageArray_;
    QList<qreal> savedhomeMessageHeightArray_;
};
