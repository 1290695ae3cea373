#pragma once

#include "Core/WeakDelegate.h"
#include "MyCenter/Centre/KRMyCenter.h"
#include "MyCenter/Centre/KRMyCenterHeaderViewDelegate.h"
#include "MyCenter/Centre/KRMyCenterTableViewDelegate.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QDate>
#include <QJsonValue>
#include <QStringList>
#include <memory>
#include <optional>

class KRInterface;
class KRMyCenterHeaderView;

// The body of the "my" page: the head with the courier's figures, then the menu. It asks for
// the figures itself and keeps the last answer's in the user defaults, so that the next
// visit shows them before the answer comes.
class KRMyCenterTableView : public ui::TableView,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public KRInterfaceDelegate,
                            public KRMyCenterHeaderViewDelegate {
    Q_OBJECT
public:
    explicit KRMyCenterTableView(const QRectF& frame);
    ~KRMyCenterTableView() override;

    void setKrMyCenterTableViewDelegate(KRMyCenterTableViewDelegate* delegate) {
        delegate_.reset(delegate);
    }
    KRMyCenterTableViewDelegate* krMyCenterTableViewDelegate() const { return delegate_.get(); }

    void startRequestMyCenterInfo();
    void startShowLocalMyCenterInfo();
    void startSaveMyCenterInfo();
    // An answer of the figures' request as the service sends it.
    void myCenterAnswered(const QJsonObject& answer);

    KRMyCenterHeaderView* myCenterHeaderView() const { return myCenterHeaderView_; }
    const KRMyCenter& myCenter() const { return myCenter_; }
    // The facade of the figures' request, once the first has gone.
    KRInterface* myCenterInterface() const { return myCenterInterface_.get(); }
    const QStringList& displayNameArray() const { return displayNameArray_; }
    const QStringList& displayImageArray() const { return displayImageArray_; }
    // The "data" of the last answer while the page lives; undefined until one comes.
    QJsonValue myCenterHeadInfoDic() const { return myCenterHeadInfoDic_; }

    int numberOfSectionsInTableView(ui::TableView* tableView) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    void KRMCHVD_onClickShowPersonalDetailInfo() override;

    // The last answer's "data", kept for the next visit.
    static inline const QString kCacheKey = QStringLiteral("MyCenter_User_Info");
    // The local date that answer came on ("yyyy-MM-dd"): its "yesterday" is the day before.
    // A cache stored without it is an earlier version's, of a day nobody knows.
    static inline const QString kCacheDateKey = QStringLiteral("MyCenter_User_Info_Date");

private:
    // The head shows the figures, yesterday's among them only while day is today; no day for
    // figures of no day at all (no answer has come).
    void showHead(const KRMyCenter& myCenter, std::optional<QDate> day);

    core::WeakDelegate<KRMyCenterTableViewDelegate> delegate_;
    KRMyCenterHeaderView* myCenterHeaderView_ = nullptr;
    std::unique_ptr<KRInterface> myCenterInterface_;
    KRMyCenter myCenter_;
    QStringList displayNameArray_;
    QStringList displayImageArray_;
    // The "data" of the last answer while the page lives; undefined until one comes.
    QJsonValue myCenterHeadInfoDic_ = QJsonValue(QJsonValue::Undefined);
    // The day myCenter_ came on; none before the first answer.
    std::optional<QDate> myCenterDay_;
    // The day myCenterHeadInfoDic_ came on, kept beside it: an answer without "data" leaves
    // the figures of an earlier day, and the day they came with them.
    std::optional<QDate> myCenterHeadInfoDay_;
    // What the head shows, and of which day, for the day's turn; none before it shows figures.
    KRMyCenter headInfo_;
    std::optional<QDate> headDay_;
};
