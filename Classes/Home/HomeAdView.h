#pragma once

#include "Core/WeakDelegate.h"
#include "Home/HomeAdViewDelegate.h"
#include "UI/Views/View.h"

#include <QString>

namespace ui {
class ActivityIndicator;
class Button;
class ImageView;
}  // namespace ui

// An advertisement banner: a picture from the web that fills the view, a spinning wheel while
// it loads, and a tap anywhere that hands the advertisement's target to the delegate.
class HomeAdView : public ui::View {
    Q_OBJECT
public:
    explicit HomeAdView(const QRectF& frame);
    ~HomeAdView() override;

    QString adUrl;

    void setHomeAdViewDelegate(HomeAdViewDelegate* delegate) { delegate_.reset(delegate); }
    HomeAdViewDelegate* homeAdViewDelegate() const { return delegate_.get(); }

    // Spins the wheel until the picture at that address has come or failed.
    void loadHomeAdImageViewWithImageURL(const QString& imageUrl);

    ui::ImageView* imageView() const { return imageView_; }
    ui::ActivityIndicator* activityIndicator() const { return activityIndicator_; }
    ui::Button* adButton() const { return adButton_; }

private:
    void onClickShowAd();

    core::WeakDelegate<HomeAdViewDelegate> delegate_;
    ui::ImageView* imageView_ = nullptr;
    ui::ActivityIndicator* activityIndicator_ = nullptr;
    ui::Button* adButton_ = nullptr;
};
