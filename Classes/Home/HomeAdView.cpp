/*
 * Stacks a picture, a waiting wheel and a transparent button, in that order, so that the button
 * lies on top and takes the tap. Loading starts the wheel, and the web image's completion stops
 * it. A tap reads adUrl at that moment, apart from any loading, and passes it to the delegate if
 * there is one.
 */
#include "HomeAdView.h"

#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "WebImage/WebImage.h"

#include <QPointer>
#include <QUrl>

HomeAdView::HomeAdView(const QRectF& frame) : ui::View(frame) {
    const QRectF bounds(0, 0, frame.width(), frame.height());
    imageView_ = new ui::ImageView(bounds);
    imageView_->setBackgroundColor(Qt::transparent);
    addSubview(imageView_);

    // Placed by the screen's width, not the banner's: the banner spans the screen.
    activityIndicator_ = new ui::ActivityIndicator(ui::ActivityIndicator::Style::Gray);
    activityIndicator_->setFrame(QRectF(0, 0, 32, 32));
    activityIndicator_->setCenter(QPointF((ui::Screen::width() - 30) / 2, frame.height() / 2));
    addSubview(activityIndicator_);

    adButton_ = new ui::Button(bounds);
    adButton_->setBackgroundColor(Qt::transparent);
    adButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickShowAd(); });
    addSubview(adButton_);
}

HomeAdView::~HomeAdView() = default;

void HomeAdView::loadHomeAdImageViewWithImageURL(const QString& imageUrl) {
    activityIndicator_->startAnimating();
    // The completion can outlive the banner, so it holds the wheel weakly and does not capture
    // this; once the wheel is gone it does nothing.
    const QPointer<ui::ActivityIndicator> indicator = activityIndicator_;
    webimage::setImageWithURL(imageView_, QUrl(imageUrl), ui::Image(), [indicator] {
        if (indicator) {
            indicator->stopAnimating();
        }
    });
}

void HomeAdView::onClickShowAd() {
    if (HomeAdViewDelegate* delegate = delegate_.get()) {
        delegate->HAVD_onClickShowAd(adUrl);
    }
}
