/*
 * Builds the whole waiting screen in its constructor: the view joins the key window, then gets its
 * backdrop and a card whose animation starts at once. Nothing here ends the wait, so the creator
 * has to remove the view.
 */
#include "KRLoadingView.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

KRLoadingView::KRLoadingView()
    : ui::View(ui::Screen::bounds()),
      backdrop_(new ui::Button(ui::Screen::bounds())),
      imageView_(new ui::ImageView()),
      label_(new ui::Label()) {
    // Without a key window the view gets no parent and stays the creator's to delete.
    if (ui::Window* window = ui::Window::keyWindow()) {
        window->addSubview(this);
    }
    const qreal w = ui::Screen::width(), h = ui::Screen::height();

    backdrop_->setBackgroundColor(Qt::black);
    backdrop_->setAlpha(0.3);
    addSubview(backdrop_);

    // On a screen of 320 by 568 the card is 128 by 113.6, and the label starts at 88.6, leaving 10
    // points beneath it.
    imageView_->setFrame(QRectF(0.3 * w, 0.4 * h, 0.4 * w, 0.2 * h));
    imageView_->setBackgroundColor(Qt::white);
    imageView_->setCornerRadius(5);
    imageView_->setClipsToBounds(true);
    QList<ui::Image> frames;
    for (int i = 1; i <= kFrames; ++i) {
        frames.append(ui::Image::named(frameName(i)));
    }
    imageView_->setAnimationImages(frames);
    imageView_->setAnimationDuration(kCycleSeconds);
    imageView_->startAnimating();
    addSubview(imageView_);

    const QRectF card = imageView_->frame();
    label_->setFrame(QRectF(0, card.height() - 25, card.width(), 15));
    label_->setFont(fonts::systemFont(14));
    label_->setTextColor(QColor(51, 51, 51));
    label_->setTextAlignment(Qt::AlignHCenter);
    label_->setText(QStringLiteral("努力加载中..."));
    imageView_->addSubview(label_);
}

QString KRLoadingView::frameName(int index) {
    // Pads the number to two digits: 7 gives "loding-100007.png".
    return QStringLiteral("loding-1000%1.png").arg(index, 2, 10, QLatin1Char('0'));
}
