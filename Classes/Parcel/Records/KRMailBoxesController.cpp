/*
 * Fills a list with sample parcel boxes and shows them in a table below the navigation bar. Both
 * constructors hand a random generator to one filling method, so the rows exist before the view
 * loads and the table finds them when it first asks. The rows are not changed afterwards, which
 * keeps row numbers and array indexes the same.
 */
#include "KRMailBoxesController.h"

#include "KRMailBoxesTableViewCell.h"

#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Image.h"

#include <QJsonObject>

KRMailBoxesController::KRMailBoxesController() {
    QRandomGenerator random(QRandomGenerator::system()->generate());
    initWithData(random);
}

KRMailBoxesController::KRMailBoxesController(quint32 seed) {
    // A generator of its own, shared with nothing else, so equal seeds give equal rows.
    QRandomGenerator random(seed);
    initWithData(random);
}

KRMailBoxesController::~KRMailBoxesController() = default;

void KRMailBoxesController::initWithData(QRandomGenerator& random) {
    const QString couriers[] = {QStringLiteral("顺丰"), QStringLiteral("申通"),
                                QStringLiteral("邮政")};
    for (int i = 0; i < kSampleRows; ++i) {
        // Each row takes one draw, and the remainder by 3 is an index into couriers: a draw of 7
        // gives 1, 申通. Another draw in this loop would change the rows a given seed produces.
        arrayContent_.append(QJsonObject{
            {"address", QStringLiteral("浦东新区碧波路690号")},
            {"area", QStringLiteral("张江高科技园区")},
            {"distance", QStringLiteral("距150M")},
            {"courier", couriers[random.generate() % 3]},
        });
    }
}

void KRMailBoxesController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("附近快递箱"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    const QSizeF size = view()->bounds().size();
    mailBoxesTable_ =
        new ui::TableView(QRectF(0, kNavBarHeight, size.width(), size.height() - kNavBarHeight));
    mailBoxesTable_->setBackgroundColor(Qt::transparent);
    mailBoxesTable_->setSeparatorStyle(ui::SeparatorStyle::None);
    mailBoxesTable_->setDataSource(this);
    mailBoxesTable_->setDelegate(this);
    view()->addSubview(mailBoxesTable_);
}

void KRMailBoxesController::onClickLeftItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

int KRMailBoxesController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(arrayContent_.size());
}

ui::TableViewCell* KRMailBoxesController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                const ui::IndexPath& path) {
    // Used for both the lookup and the new cell; if they differed, no cell would be found for
    // reuse.
    const QString identifier = QStringLiteral("mailBoxesTableViewCell");
    auto* cell = qobject_cast<KRMailBoxesTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new KRMailBoxesTableViewCell(identifier);
        cell->setBackgroundColor(Qt::white);
        cell->setSelectionStyle(ui::CellSelectionStyle::None);
    }
    // Runs for new and reused cells alike, so a reused one takes on the texts of its new row.
    cell->setCellForMailBoxes(arrayContent_.at(path.row).toObject());
    return cell;
}

qreal KRMailBoxesController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                     const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return KRMailBoxesTableViewCell::kHeight;
}
