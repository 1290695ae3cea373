/*
 * Shows a scrolling page with a banner and, below it, a column of buttons made from a list of
 * titles. The root view is created first, then the scroll view, then the banner and buttons inside
 * it; each step uses the frame of the one before. Tapping a button pushes a web page whose address
 * is the same for every entry, while the button's title becomes the page's title.
 */
#include "KRGuideController.h"

#include "Base/Extensions/ImageExtensions.h"
#include "Base/KRWebViewController.h"
#include "Network/KRServiceConstants.h"

#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

namespace krguide {

// The buttons are built from this list, and a tapped title is looked up in it again, so a new
// entry needs only a new string here to get its row and page title.
const QStringList kItems{QStringLiteral("新人手册")};
const QString kGuidePath = QStringLiteral("res/b/guide/guide.html");
constexpr qint64 kFirstTag = 7777;
constexpr qreal kItemHeight = 50;

QColor lightGrey() {
    return QColor(238, 238, 238);
}

}  // namespace krguide

KRGuideController::KRGuideController() = default;

KRGuideController::~KRGuideController() = default;

void KRGuideController::loadView() {
    // The root view is made here at full screen size; viewDidLoad() then fills it through view().
    auto* v = new ui::View(ui::Screen::bounds());
    v->setBackgroundColor(krguide::lightGrey());
    setView(v);
}

void KRGuideController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setClipsToBounds(true);
    adaptNavBarWithBgTag(2, QStringLiteral("使用指南"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    krCreateForScrollView();
    krCreateForUserViewItem();
}

void KRGuideController::krCreateForScrollView() {
    detailScroll = new ui::ScrollView(
        QRectF(0, kNavBarHeight, ui::Screen::width(), ui::Screen::height() - kNavBarHeight));
    detailScroll->setBackgroundColor(krguide::lightGrey());
    detailScroll->setShowsVerticalScrollIndicator(false);
    detailScroll->setShowsHorizontalScrollIndicator(false);
    view()->addSubview(detailScroll);
}

QSizeF KRGuideController::sizeItemWH() const {
    const qreal w = ui::Screen::width();
    // Keeps a 375 by 200 shape at any screen width: a width of 414 gives 200 * 414 / 375 = 220.8.
    return QSizeF(w, 200 * w / 375);
}

void KRGuideController::krCreateForUserViewItem() {
    using namespace krguide;
    // Must exist before the loop below, which places the rows from the banner's bottom edge.
    bannerView = new ui::ImageView(QRectF(QPointF(0, -0.5), sizeItemWH()));
    bannerView->setContentMode(ui::ContentMode::ScaleAspectFit);
    bannerView->setImage(ui::Image::named(QStringLiteral("home_findbanner")));
    detailScroll->addSubview(bannerView);
    const qreal w = detailScroll->frame().width();
    for (int i = 0; i < int(kItems.size()); ++i) {
        // Rows follow each other without a gap, the first one 10 below the banner: entry i starts
        // 50 * i further down.
        auto* item = new ui::Button(
            QRectF(0, bannerView->frame().bottom() + 10 + kItemHeight * i, w, kItemHeight));
        item->setTitle(kItems[i]);
        item->setContentHorizontalAlignment(Qt::AlignLeft);
        item->setTitleEdgeInsets(QMarginsF(10, 0, 0, 0));
        item->setTitleFont(fonts::systemFont(14));
        item->setTitleColor(QColor(102, 102, 102));
        // Tags count up from kFirstTag in list order, so the first entry carries 7777 and a second
        // would carry 7778.
        item->setTag(kFirstTag + i);
        // White is the normal background and grey the highlighted one, which gives the row its
        // pressed look.
        item->setBackgroundImage(ImageExtensions::imageWithDrawColor(Qt::white, item->bounds()));
        item->setBackgroundImage(
            ImageExtensions::imageWithDrawColor(QColor(233, 233, 233), item->bounds()),
            ui::StateHighlighted);
        // Set 15 from the right edge and centred in height: on a width of 375 the arrow stands at
        // x 350 and y (50 - 12) / 2 = 19.
        auto* arrow = new ui::ImageView(QRectF(w - 15 - 10, (kItemHeight - 12) / 2, 10, 12));
        arrow->setImage(ui::Image::named(QStringLiteral("personal_rightarrow")));
        // The arrow lies on top of the button and must not take the touch meant for it; the same
        // holds for the line below.
        arrow->setUserInteractionEnabled(false);
        item->addSubview(arrow);
        auto* line = new ui::View(QRectF(0, kItemHeight - 0.5, w, 0.5));
        line->setBackgroundColor(QColor(233, 233, 233));
        line->setUserInteractionEnabled(false);
        // A line separates a row from the next, so the last row hides its own; with a single
        // entry, i = 0 is already the last.
        line->setHidden(i == int(kItems.size()) - 1);
        item->addSubview(line);
        item->addAction(ui::ControlEvent::TouchUpInside, this,
                        [this, item] { onClickWithItem(item); });
        detailScroll->addSubview(item);
        items_ << item;
    }
}

void KRGuideController::onClickWithItem(ui::Button* item) {
    const QString title = item->title(ui::StateNormal);
    auto* page = new KRWebViewController;
    page->setURLString(KRResourceServerBase() + krguide::kGuidePath);
    // A title that is not in the list gives an empty page title.
    page->setNavTitle(krguide::kItems.contains(title) ? title : QString());
    navigationController()->pushViewController(page, true);
}
