#pragma once

#include <QObject>
#include <QPointer>

#include "Core/WeakDelegate.h"

namespace ui {

class SearchBar;
class SearchDisplayController;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class View;
class ViewController;

// Every answer is optional.
class SearchDisplayDelegate {
public:
    virtual ~SearchDisplayDelegate() = default;
    virtual void searchDisplayControllerWillBeginSearch(SearchDisplayController* controller) {
        Q_UNUSED(controller);
    }
    virtual void searchDisplayControllerWillEndSearch(SearchDisplayController* controller) {
        Q_UNUSED(controller);
    }
    // Whether the results table reloads at once for the new text; a delegate that finds the
    // results later answers no and reloads the table itself.
    virtual bool shouldReloadTableForSearchString(SearchDisplayController* controller,
                                                  const QString& text) {
        Q_UNUSED(controller);
        Q_UNUSED(text);
        return true;
    }
};

// A search over a screen's content: while the search bar is being used, the part of the
// screen below the bar is dimmed, and once there is text a results table lies over it,
// filled by the results' data source. Cancel, or a tap on the dimmed part, ends the search
// (the text goes, the keyboard goes down).
class SearchDisplayController : public QObject {
    Q_OBJECT
public:
    SearchDisplayController(SearchBar* searchBar, ViewController* contentsController);
    ~SearchDisplayController() override;

    SearchBar* searchBar() const { return bar_; }
    ViewController* searchContentsController() const { return contents_; }
    // Made on first use; shown only while a search has text.
    TableView* searchResultsTableView();
    void setSearchResultsDataSource(TableViewDataSource* dataSource);
    void setSearchResultsDelegate(TableViewDelegate* delegate);
    SearchDisplayDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SearchDisplayDelegate* delegate) { delegate_.reset(delegate); }
    QString searchResultsTitle() const { return resultsTitle_; }
    void setSearchResultsTitle(const QString& title) { resultsTitle_ = title; }

    bool isActive() const { return active_; }
    void setActive(bool active, bool animated = false);

private:
    void textChanged(const QString& text);
    // Dimming and results, by the text and whether a search is on.
    void showState();
    QRectF areaBelowBar() const;
    View* dimmingView();

    QPointer<SearchBar> bar_;
    QPointer<ViewController> contents_;
    QPointer<TableView> results_;
    QPointer<View> dimming_;
    TableViewDataSource* pendingDataSource_ = nullptr;
    TableViewDelegate* pendingDelegate_ = nullptr;
    core::WeakDelegate<SearchDisplayDelegate> delegate_;
    QString resultsTitle_;
    bool active_ = false;
};

}  // namespace ui
