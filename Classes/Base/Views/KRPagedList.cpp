#include "KRPagedList.h"

#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"

#include <algorithm>

qint64 KRPagedList::pageToAsk(bool refresh) {
    refreshing_ = refresh;
    return refresh ? 1 : received_ / pageSize_ + 1;
}

void KRPagedList::pageCame(qsizetype elements) {
    const qsizetype page = std::min(elements, pageSize_);
    received_ = refreshing_ ? page : received_ + page;
}

void KRPagedList::rowsDeleted(qsizetype rows) {
    received_ = std::max<qsizetype>(0, received_ - rows);
}

void KRPagedList::endAfterFailure(ui::RefreshControl* header, ui::LoadMoreControl* footer) {
    if (header) {
        header->endRefreshing();
    }
    if (footer && footer->isLoading()) {
        footer->endLoading();
    }
}

void KRPagedList::endAfterPage(ui::RefreshControl* header, ui::LoadMoreControl* footer,
                               qsizetype received, qsizetype pageSize) {
    if (header) {
        header->endRefreshing();
    }
    if (!footer) {
        return;
    }
    if (received < pageSize) {
        footer->endLoadingWithNoMoreData();
    } else {
        footer->endLoading();
    }
}
