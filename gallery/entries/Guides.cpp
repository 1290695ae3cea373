// The coloured page guide, settled on one of its pages.
#include "Gallery.h"

#include "Base/AppPageViewController.h"
#include "UI/Views/Window.h"

namespace {

gallery::Build pageGuideOn(qint64 index) {
    return [index] {
        auto* guide = new AppPageViewController;
        auto window = gallery::windowWith(guide);
        ui::PageViewController* pages = guide->pageViewController();
        pages->setViewControllers({guide->page(index)});
        // As a swipe that came to rest there would tell it.
        guide->didFinishAnimating(pages, guide->page(index), true);
        return std::unique_ptr<QWidget>(std::move(window));
    };
}

const gallery::Registrar second("guide/pages-2", "page guide on its second page, dots",
                                pageGuideOn(1));
const gallery::Registrar last("guide/pages-4", "page guide on its last page, the ways out",
                              pageGuideOn(3));

}  // namespace
