/*
 * Loads waybill numbers page by page and lists them in a table. Loading the view builds the table
 * and asks for the first page; the footer asks for later ones through the same query method. The
 * reply arrives in interface(), which starts the rows anew or extends them and reloads the table.
 * paging_ holds the state between request and reply: it picks the page to ask for and is told
 * whether that page came or failed.
 */
#include "KRProblemViewController.h"

#include "KRNotForSignViewCell.h"

#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "UI/Controllers/NavigationController.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

#include <QJsonArray>

KRProblemViewController::KRProblemViewController(qint32 style) : problemControlStyle_(style) {}
KRProblemViewController::~KRProblemViewController() = default;

void KRProblemViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    adaptNavBarWithBgTag(2, QStringLiteral("问题件"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    // The table and its footer must exist before the query, which hands footer_ to paging_.
    krCreateForTableView();
    queryByProblemData();
}

void KRProblemViewController::onClickLeftItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

void KRProblemViewController::krCreateForTableView() {
    signTableView_ = new ui::TableView(
        QRectF(0, kNavBarHeight, view()->bounds().width(), ui::Screen::height() - kNavBarHeight));
    signTableView_->setBackgroundColor(Qt::transparent);
    signTableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    signTableView_->setDataSource(this);
    signTableView_->setDelegate(this);
    // The count screen says how many there are; past the first page they are pulled up.
    footer_ = new ui::LoadMoreControl(signTableView_);
    footer_->addAction(ui::ControlEvent::ValueChanged, this, [this] { queryByProblemData(false); });
    view()->addSubview(signTableView_);
}

void KRProblemViewController::queryByProblemData(bool refresh) {
    const std::optional<qint64> page = paging_.pageToAsk(refresh, footer_);
    // No page means there is nothing to ask for now; pageIndex_ then keeps the page asked for
    // last.
    if (!page) {
        return;
    }
    pageIndex_ = *page;
    // Made on first use and kept, because interface() recognises its replies by comparing with
    // this one object.
    if (!interfaceProblem_) {
        interfaceProblem_ = KRInterface::interfaceWithDelegate(this);
    }
    interfaceProblem_->interfaceWithType(kOddList,
                                         {{"type", problemControlStyle_}, {"page", pageIndex_}});
}

QStringList KRProblemViewController::numbersOf(const QJsonObject& result) {
    QStringList numbers;
    // A missing "oddList", or one that is not an array, reads as an empty array and gives no
    // numbers.
    for (const QJsonValue& value : result.value(QStringLiteral("oddList")).toArray()) {
        if (value.isString()) {
            numbers << value.toString();
        }
    }
    return numbers;
}

void KRProblemViewController::interface(KRInterface* interface, const KRResult& result,
                                        const KRError& error) {
    // A reply from another interface object is dropped before it can touch the rows or the paging.
    if (!interfaceProblem_ || interface != interfaceProblem_.get()) {
        return;
    }
    // This branch has to return: result is dereferenced below without a check of its own.
    if (error) {
        MessageHUD::showError(error.domain());
        // The rows stay; a pull-up that asked for the page may pull again.
        paging_.pageFailed();
        KRPagedList::endAfterFailure(nullptr, footer_);
        return;
    }
    // Rows are cleared only once a refresh has been answered, so the old ones stay visible while
    // the request is out.
    if (paging_.refreshing()) {
        arraySign_.clear();
    }
    // A page is full by what the service sent, numbers or not: more may follow.
    const qsizetype elements = result->value(QStringLiteral("oddList")).toArray().size();
    // The raw element count is kept apart from the numbers. With 20 elements of which 3 are not
    // texts, numbersOf gives 17, while elements stays 20 and equals kPageSize, so the page still
    // counts as full.
    arraySign_ << paging_.textsCame(numbersOf(*result), elements);
    KRPagedList::endAfterPage(nullptr, footer_, elements, kPageSize);
    signTableView_->reloadData();
}

int KRProblemViewController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(arraySign_.size());
}

ui::TableViewCell* KRProblemViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                  const ui::IndexPath& path) {
    const QString identifier = QStringLiteral("problemViewCell");
    auto* cell = qobject_cast<KRNotForSignViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new KRNotForSignViewCell(identifier);
    }
    // For a row past the end, value() gives a null string and the cell shows its label alone.
    cell->setCellForSign(arraySign_.value(path.row));
    return cell;
}

qreal KRProblemViewController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                       const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return KRNotForSignViewCell::kHeight;
}
