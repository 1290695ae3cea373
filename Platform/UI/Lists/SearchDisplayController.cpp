/*
 * Ties a search bar to a screen's content view. The bar's signals lead to setActive or
 * textChanged, and both end in showState, which sets the dimming view and the results table from
 * the active flag and the bar's text. Both views are built when first needed and added to the
 * contents controller's root view. The data source and delegate for the results may be set before
 * the table exists, as they are kept and handed over when it is built.
 */
#include "SearchDisplayController.h"

#include "TableView.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Controls/SearchBar.h"
#include "UI/Gestures/TapGestureRecognizer.h"

namespace ui {

SearchDisplayController::SearchDisplayController(SearchBar* searchBar,
                                                 ViewController* contentsController)
    : QObject(contentsController), bar_(searchBar), contents_(contentsController) {
    connect(searchBar, &SearchBar::textDidBeginEditing, this, [this] { setActive(true, true); });
    connect(searchBar, &SearchBar::textDidChange, this, &SearchDisplayController::textChanged);
    connect(searchBar, &SearchBar::cancelButtonClicked, this, [this] { setActive(false, true); });
}

SearchDisplayController::~SearchDisplayController() = default;

TableView* SearchDisplayController::searchResultsTableView() {
    // results_ is a QPointer, so a table destroyed along with its parent view reads as null here,
    // and a new one is built with the remembered data source and delegate.
    if (!results_) {
        results_ = new TableView(areaBelowBar());
        results_->setBackgroundColor(Qt::white);
        results_->setHidden(true);
        if (pendingDataSource_) {
            results_->setDataSource(pendingDataSource_);
        }
        if (pendingDelegate_) {
            results_->setDelegate(pendingDelegate_);
        }
        if (contents_) {
            contents_->view()->addSubview(results_);
        }
    }
    return results_;
}

void SearchDisplayController::setSearchResultsDataSource(TableViewDataSource* dataSource) {
    pendingDataSource_ = dataSource;
    if (results_) {
        results_->setDataSource(dataSource);
    }
}

void SearchDisplayController::setSearchResultsDelegate(TableViewDelegate* delegate) {
    pendingDelegate_ = delegate;
    if (results_) {
        results_->setDelegate(delegate);
    }
}

void SearchDisplayController::setActive(bool active, bool animated) {
    // Repeated calls stop here, so the delegate hears of each start or end once, even when editing
    // begins again during a search.
    if (active == active_ || !bar_) {
        return;
    }
    if (active) {
        if (delegate_) {
            delegate_->searchDisplayControllerWillBeginSearch(this);
        }
        active_ = true;
        bar_->setShowsCancelButton(true, animated);
    } else {
        if (delegate_) {
            delegate_->searchDisplayControllerWillEndSearch(this);
        }
        active_ = false;
        bar_->setText(QString());
        bar_->setShowsCancelButton(false, animated);
        bar_->textField()->resignFirstResponder();
    }
    showState();
}

void SearchDisplayController::textChanged(const QString& text) {
    if (!active_) {
        setActive(true);
    }
    showState();
    // Empty text needs no reload, since showState has just hidden the table.
    if (!text.isEmpty() &&
        (!delegate_ || delegate_->shouldReloadTableForSearchString(this, text))) {
        searchResultsTableView()->reloadData();
    }
}

void SearchDisplayController::showState() {
    const bool hasText = bar_ && !bar_->text().isEmpty();
    View* dimming = dimmingView();
    dimming->setFrame(areaBelowBar());
    dimming->setHidden(!active_ || hasText);
    if (contents_) {
        // The dimming view comes forward first and the table after it, so the table ends up on
        // top.
        contents_->view()->bringSubviewToFront(dimming);
    }
    if (active_ && hasText) {
        TableView* table = searchResultsTableView();
        table->setFrame(areaBelowBar());
        table->setHidden(false);
        if (contents_) {
            contents_->view()->bringSubviewToFront(table);
        }
    } else if (results_) {
        results_->setHidden(true);
    }
}

QRectF SearchDisplayController::areaBelowBar() const {
    if (!contents_ || !bar_) {
        return {};
    }
    View* root = contents_->view();
    const QRectF bar = bar_->convertRect(bar_->bounds(), root);
    // A bar scrolled off the top has a negative bottom, which counts as 0. In a 320 by 480 root
    // with the bar ending at 64, the area is 416 high and starts at 64.
    const qreal top = qMax<qreal>(0, bar.bottom());
    return QRectF(0, top, root->bounds().width(), qMax<qreal>(0, root->bounds().height() - top));
}

View* SearchDisplayController::dimmingView() {
    if (!dimming_) {
        dimming_ = new View(areaBelowBar());
        dimming_->setBackgroundColor(QColor(0, 0, 0, 100));
        dimming_->setHidden(true);
        dimming_->addGestureRecognizer(
            new TapGestureRecognizer([this](GestureRecognizer*) { setActive(false, true); }));
        if (contents_) {
            contents_->view()->addSubview(dimming_);
        }
    }
    return dimming_;
}

}  // namespace ui
