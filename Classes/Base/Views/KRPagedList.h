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
class KRPagedList {
public:
    // The page a pull asks for: the first on a refresh, else the one after the full pages
    // held.
    static qint64 nextPage(bool refresh, qsizetype held, qsizetype pageSize);
    // No page came (a failure, or a reply without its list): the pull stops spinning and a
    // load-more that asked for the page ends as it was, so the same pull may ask again.
    static void endAfterFailure(ui::RefreshControl* header, ui::LoadMoreControl* footer);
    // A page of received rows came: the pull stops spinning, and a short page was the last.
    static void endAfterPage(ui::RefreshControl* header, ui::LoadMoreControl* footer,
                             qsizetype received, qsizetype pageSize);
};
