#pragma once

#include <QtGlobal>

namespace ui {
class LoadMoreControl;
class RefreshControl;
}  // namespace ui

// What every paged list does with its pull-to-refresh and load-more controls: which page a
// pull asks for, and how the controls end when the page's answer comes. The lists keep their
// own rows, page sizes and messages.
class KRPagedList {
public:
    // The page a pull asks for: the first on a refresh, else the one after the full pages
    // held.
    static qint64 nextPage(bool refresh, qsizetype held, qsizetype pageSize);
    // A failed answer: the pull stops spinning and a load-more that asked for the page ends
    // as it was, so the same pull may ask again.
    static void endAfterFailure(ui::RefreshControl* header, ui::LoadMoreControl* footer);
    // A page of received rows came: a short one was the last.
    static void endAfterPage(ui::LoadMoreControl* footer, qsizetype received, qsizetype pageSize);
};
