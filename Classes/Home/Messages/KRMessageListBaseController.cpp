/*
 * Hosts a notification table and keeps it out of the view until its first answer. viewDidLoad puts
 * up the bar and the spinner, viewDidAppear asks for a refresh, and the table's finished call then
 * adds the table and stops the spinner. The table is made by whichever of these, or a subclass,
 * asks for it first, so its getter must be used rather than the bare pointer.
 */
#include "KRMessageListBaseController.h"

#include "Home/Messages/KRNotificationTableView.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Views/Image.h"

KRMessageListBaseController::KRMessageListBaseController(int tableViewTag, const QString& title)
    : tableViewTag_(tableViewTag), title_(title) {}

KRMessageListBaseController::~KRMessageListBaseController() {
    // Until its first answer the list belongs to no view.
    if (tableView_ && !tableView_->superview()) {
        delete tableView_;
    }
}

KRNotificationTableView* KRMessageListBaseController::notificationTableView() {
    if (!tableView_) {
        const QRectF bounds = view()->bounds();
        tableView_ = new KRNotificationTableView(
            QRectF(0, kNavBarHeight, bounds.width(), bounds.height() - kNavBarHeight));
        // The tag decides which list is requested and which cells are drawn, so it is set before
        // the table is handed out.
        tableView_->setTableViewTag(tableViewTag_);
        tableView_->setNotificationTableViewDelegate(this);
    }
    return tableView_;
}

void KRMessageListBaseController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, title_, {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    indicator_ = new ui::ActivityIndicator(ui::ActivityIndicator::Style::Gray);
    indicator_->setColor(Qt::lightGray);
    indicator_->setFrame(QRectF((view()->bounds().width() - 30) / 2, 84, 30, 30));
    indicator_->setHidesWhenStopped(true);
    view()->addSubview(indicator_);
    indicator_->startAnimating();
}

void KRMessageListBaseController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    notificationTableView()->startRequestNotificationWithRefresh(true);
}

void KRMessageListBaseController::KRNTVD_requestFinishedWithTableViewTag(int) {
    // Later refreshes end here as well; the test keeps a table that is already in the view from
    // being added again.
    if (!notificationTableView()->superview()) {
        view()->addSubview(tableView_);
    }
    indicator_->stopAnimating();
}
