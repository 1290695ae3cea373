/*
 * Lays full-screen pictures side by side in a paging scroll view and loads them as they come into
 * sight. The constructor builds all the views; after that, scrollViewDidScroll() updates the page
 * dots and the pictures on each scroll. A button over the last page calls startapp(), which fades
 * the guide out and deletes it.
 */
#include "KRGuideView.h"

#include "UI/Controls/Button.h"
#include "UI/Controls/PageControl.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QPointer>

KRGuideView::KRGuideView(qint64 pageCount) : pageCount_(pageCount) {
    // Opaque while it shows: the screen under it is not painted until the guide fades.
    setBackgroundColor(Qt::white);
    addGuideView();
}

QString KRGuideView::imageNameWithPageIndex(qint64 n, qreal screenHeight) {
    // The fraction is dropped before comparing. Heights other than these three take the last
    // pattern: 736 with page 2 gives "引导页2ip6大.png".
    const int h = int(screenHeight);
    const QString pattern = h == 480   ? QStringLiteral("引导页%1ip4.png")
                            : h == 568 ? QStringLiteral("引导页%1ip5.png")
                            : h == 667 ? QStringLiteral("引导页%1ip6.png")
                                       : QStringLiteral("引导页%1ip6大.png");
    return pattern.arg(n);
}

ui::Image KRGuideView::getImageWithPageIndex(qint64 n) {
    const QString name = imageNameWithPageIndex(n, ui::Screen::height());
    // A missing picture gives a null image, which showPicturesOnScreen() takes for a page not yet
    // loaded and asks for again at the next scroll.
    return ui::Image::exists(name) ? ui::Image::unshared(name) : ui::Image();
}

void KRGuideView::addGuideView() {
    const qreal w = ui::Screen::width();
    const qreal h = ui::Screen::height();
    currentPageControl_ = new ui::PageControl(QRectF(w / 2 - 19, h - 52, 39, 37));
    currentPageControl_->setCurrentPageIndicatorTintColor(QColor(0, 204, 153));
    currentPageControl_->setPageIndicatorTintColor(QColor(221, 221, 221));

    startbgView_ = new ui::View(QRectF(0, 0, w, h));
    startbgView_->setBackgroundColor(Qt::white);
    addSubview(startbgView_);

    auto* scroll = scrollView_ = new ui::ScrollView(QRectF(0, 0, w, h));
    // scrollViewDidScroll() uses currentPageControl_ unchecked, so the control has to exist before
    // the delegate is set.
    scroll->setDelegate(this);
    scroll->setBounces(false);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    for (qint64 n = 1; n <= pageCount_; ++n) {
        auto* page = new ui::ImageView(QRectF((n - 1) * w, 0, w, h));
        scroll->addSubview(page);
        pages_.append(page);
    }
    showPicturesOnScreen();
    // Added after the pages, so it lies above the last one and scrolls with it: three pages on a
    // width of 320 put it at 640.
    auto* start = new ui::Button(QRectF((pageCount_ - 1) * w, 0, w, h));
    start->addAction(ui::ControlEvent::TouchUpInside, this, [this] { startapp(); });
    scroll->addSubview(start);

    currentPageControl_->setNumberOfPages(int(pageCount_));
    startbgView_->addSubview(scroll);
    startbgView_->addSubview(currentPageControl_);
    scroll->setContentSize(QSizeF(w * pageCount_, h));
    scroll->setPagingEnabled(true);
}

void KRGuideView::scrollViewDidScroll(ui::ScrollView* scrollView) {
    // Division truncates: at a width of 320, offset 319 is still page 0 and 320 is page 1.
    currentPageControl_->setCurrentPage(int(scrollView->contentOffset().x() / ui::Screen::width()));
    showPicturesOnScreen();
}

void KRGuideView::showPicturesOnScreen() {
    const QRectF shown(scrollView_->contentOffset(), scrollView_->frame().size());
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        ui::ImageView* page = pages_[i];
        // Pages that merely share an edge with the visible area do not intersect it, so at rest
        // the neighbours let go of their pictures.
        if (!page->frame().intersects(shown)) {
            // The null check in the other branch keeps a visible page from being decoded again on
            // every scroll event.
            page->setImage(ui::Image());
        } else if (page->image().isNull()) {
            page->setImage(getImageWithPageIndex(i + 1));
        }
    }
}

void KRGuideView::startapp() {
    setBackgroundColor(Qt::transparent);  // the screen under it shows through the fade
    // Either view may be gone when the fade ends, so each is checked on its own.
    QPointer<KRGuideView> self(this);
    QPointer<ui::View> background(startbgView_);
    View::animate(
        1.0, [background] { background->setAlpha(0); },
        [self, background](bool) {
            if (background) {
                background->removeFromSuperview();
                background->deleteLater();
            }
            if (self) {
                self->removeFromSuperview();
                self->deleteLater();
            }
        });
}
