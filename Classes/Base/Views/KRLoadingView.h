#pragma once

#include "UI/Views/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// A full-screen wait: a dimmed backdrop that takes the touches and a white card with a
// spinner and "努力加载中...". It puts itself on the key window, which then owns it.
class KRLoadingView : public ui::View {
    Q_OBJECT
public:
    static constexpr int kFrames = 16;
    static constexpr double kCycleSeconds = 0.65;

    KRLoadingView();

    // "loding-100001.png" .. "loding-100016.png".
    static QString frameName(int index);

    ui::Button* backdrop() const { return backdrop_; }
    ui::ImageView* imageView() const { return imageView_; }
    ui::Label* label() const { return label_; }

private:
    ui::Button* backdrop_;
    ui::ImageView* imageView_;
    ui::Label* label_;
};
