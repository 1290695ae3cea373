#pragma once

#include <QtGlobal>

namespace ui {
class LoadMoreControl;
class RefreshControl;
}  // namespace ui

// What every paged list does with its pull-to-refresh and load-more controls: which page a
// pull asks for, and how the controls end when the page's answer comes. Every answer ends
// both: a control left spinning takes no further pull, and the courier could neither refresh
// nor load more until the screen came back. The lists keep their own rows, page sizes and
// messages. A list without one of the controls passes null for it.
//
// The page a pull asks for follows what the service sent, not the rows the list keeps: a page
// may carry elements that make no row, and counting rows would ask again for a page already
// listed, whose rows would then show twice.
class KRPagedList {
public:
    explicit KRPagedList(qsizetype pageSize) : pageSize_(pageSize) {}

    // The page a pull asks for: the first on a refresh, else the one after the entries
    // received. The answer that comes is taken for this page.
    qint64 pageToAsk(bool refresh);
    // The page asked for came with a list of that many elements (a page holds at most a
    // page's worth).
    void pageCame(qsizetype elements);
    // Rows the courier deleted, which the service forgets too: its later pages start earlier.
    void rowsDeleted(qsizetype rows);
    // Rows kept from an earlier run stand for the entries they were made of.
    void keptRows(qsizetype rows) { received_ = rows; }

    // No page came (a failure, or a reply without its list): the pull stops spinning and a
    // load-more that asked for the page ends as it was, so the same pull may ask again.
    static void endAfterFailure(ui::RefreshControl* header, ui::LoadMoreControl* footer);
    // A page of received rows came: the pull stops spinning, and a short page was the last.
    static void endAfterPage(ui::RefreshControl* header, ui::LoadMoreControl* footer,
                             qsizetype received, qsizetype pageSize);

private:
    qsizetype pageSize_;
    bool refreshing_ = true;
    qsizetype received_ = 0;
};
