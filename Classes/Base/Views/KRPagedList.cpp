#include "KRPagedList.h"

#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"

qint64 KRPagedList::nextPage(bool refresh, qsizetype held, qsizetype pageSize) {
    return refresh ? 1 : held / pageSize + 1;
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
