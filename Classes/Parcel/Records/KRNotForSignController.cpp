/*
 * Puts up a list screen with a fixed number of rows. Loading the view sets the navigation bar and
 * a table under it; the table then calls back here, as its data source and delegate, for row
 * count, cells and height. No request is made and the row count is a constant, so nothing here
 * ever reloads the table.
 */
#include "KRNotForSignController.h"

#include "KRNotForSignViewCell.h"

#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Image.h"

KRNotForSignController::KRNotForSignController() = default;
KRNotForSignController::~KRNotForSignController() = default;

void KRNotForSignController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    adaptNavBarWithBgTag(2, QStringLiteral("未签收"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    krCreateForTableView();
}

// The frame is worked out once from the view's bounds at load, so the view must have its size by
// then.
void KRNotForSignController::krCreateForTableView() {
    const QSizeF size = view()->bounds().size();
    signTableView_ =
        new ui::TableView(QRectF(0, kNavBarHeight, size.width(), size.height() - kNavBarHeight));
    signTableView_->setBackgroundColor(Qt::transparent);
    // The cells draw their own hairline, so the table's separators are off.
    signTableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    signTableView_->setDataSource(this);
    signTableView_->setDelegate(this);
    view()->addSubview(signTableView_);
}

void KRNotForSignController::onClickLeftItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

int KRNotForSignController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return kRows;
}

ui::TableViewCell* KRNotForSignController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                 const ui::IndexPath& path) {
    Q_UNUSED(path);
    const QString identifier = QStringLiteral("notForSignViewCell");
    // The cast gives null both when no cell waits for reuse and when the waiting one is of another
    // class; either way a new cell is made.
    auto* cell = qobject_cast<KRNotForSignViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new KRNotForSignViewCell(identifier);
    }
    // The cell's constructor sets no text, so even the bare label appears only through this call.
    cell->setCellForSign(QString());
    return cell;
}

qreal KRNotForSignController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                      const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return KRNotForSignViewCell::kHeight;
}
