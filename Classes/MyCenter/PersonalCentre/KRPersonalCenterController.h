#pragma once

#include "KRPersonalList.h"
#include "KRPersonalListHeadDelegate.h"

#include "Base/BaseViewController.h"
#include "UI/Lists/TableView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class KRPersonalListHeadView;
namespace ui {
class AlertView;
}  // namespace ui

// A second form of the courier's centre: the menu under the courier header, the service
// hotline and hours below it. Everything comes from the stored courier record and the
// stored unread count; it sends no request.
class KRPersonalCenterController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public KRPersonalListHeadDelegate {
    Q_OBJECT
public:
    KRPersonalCenterController();
    ~KRPersonalCenterController() override;

    qint64 msgCount() const { return msgCount_; }
    KRPersonalListHeadView* headView();
    ui::TableView* tableView();
    const QStringList& imageArray() const { return imageArray_; }
    const QStringList& titleArray() const { return titleArray_; }

    void refreshUserHead();
    void createWithViewLoad();
    void setFooter();
    void callServiceButtonClick();
    // The hotline as shown (digit groups) and as dialled (digits only).

    // Nothing calls these.
    static QString getSignatureForMd5();
    void serviceAlert();
    // The menu entries of the bundle's "personalList.plist"; none when it is missing.
    const QList<KRPersonalList>& personalList();

    void personalListHeadDidClick() override {}
    void pushToSubmit() override {}

    using ui::TableViewDataSource::numberOfRowsInSection;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    qint64 msgCount_ = 0;
    bool personalListLoaded_ = false;
    QList<KRPersonalList> personalList_;
    KRPersonalListHeadView* headView_ = nullptr;
    ui::TableView* tableView_ = nullptr;
    QStringList imageArray_;
    QStringList titleArray_;
    QPointer<ui::AlertView> serviceAlert_;
};
