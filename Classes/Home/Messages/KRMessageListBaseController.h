#pragma once

#include "Base/BaseViewController.h"
#include "Home/Messages/KRNotificationTableView.h"
#include "Home/Messages/KRNotificationTableViewDelegate.h"

#include <QPointer>

namespace ui {
class ActivityIndicator;
}

// What the two message screens share: the bar with its way back, a spinner until the list's
// first answer (failed or not) and only then the list, and a fresh list at every appearance.
class KRMessageListBaseController : public BaseViewController,
                                    public KRNotificationTableViewDelegate {
    Q_OBJECT
public:
    ~KRMessageListBaseController() override;

    // Made on first use; in the view only once its first answer is in.
    KRNotificationTableView* notificationTableView();
    ui::ActivityIndicator* loadingIndicator() const { return indicator_; }

    void KRNTVD_requestFinishedWithTableViewTag(int tag) override;

protected:
    KRMessageListBaseController(int tableViewTag, const QString& title);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    int tableViewTag_;
    QString title_;
    // Once in the view, the view's to delete.
    QPointer<KRNotificationTableView> tableView_;
    ui::ActivityIndicator* indicator_ = nullptr;
};
