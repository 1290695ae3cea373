/*
 * Draws a pin's bubble off screen, as an image view with a centred label on it, takes one picture
 * of that and shows the picture in a layer above the pin. Adding a bubble first removes the one
 * already there, so the pin carries one at most. The layer and its text are set and cleared
 * together.
 */
#include "KRAnnotationView.h"

#include "Fonts/Fonts.h"
#include "UI/ImageView.h"
#include "UI/Label.h"
#include "UI/Snapshot.h"
#include "UI/TextLayout.h"

#include <memory>

namespace krannotationview {

constexpr qreal kBubbleHeight = 32;  // with the 5-point tail under it
constexpr qreal kBubblePadding = 10;
constexpr qreal kBubbleGap = 2;

}  // namespace krannotationview

void KRAnnotationView::addExpressDistanceViewWithMeters(const QString& time) {
    removeExpressDistancePaoPao();
    const QString text = time.isEmpty() ? QString() : time + QStringLiteral(" | 这里取件");
    ui::Image picture;
    QSizeF size;
    if (!text.isEmpty()) {
        const QFont font = fonts::systemFont(12);
        const qreal width =
            ui::TextLayout::singleLineWidth(text, font) + 2 * krannotationview::kBubblePadding;
        // Rounded up to whole points: a text 90.3 wide makes 110.3 with its two paddings, so 111.
        size = QSizeF(std::ceil(width), krannotationview::kBubbleHeight);
        const auto bubble =
            std::make_unique<ui::ImageView>(ui::Image::named(QStringLiteral("home_paopao")));
        bubble->setFrame(QRectF(QPointF(), size));
        // Ends 5 points above the bottom, 27 high, so that the text centres in the body and not
        // over the tail.
        auto* label = new ui::Label(QRectF(0, 0, size.width(), size.height() - 5));
        label->setFont(font);
        label->setTextColor(QColor(51, 51, 51));
        label->setTextAlignment(Qt::AlignCenter);
        label->setText(text);
        bubble->addSubview(label);
        picture = convertViewToImage(bubble.get());
    }
    // Centred over the pin in the pin's own coordinates: 40 wide under a bubble of 111 gives x =
    // -35.5, and y is -32 - 2 = -34.
    auto* layer = new ui::ImageLayer(QRectF(QPointF((frame().width() - size.width()) / 2,
                                                    -size.height() - krannotationview::kBubbleGap),
                                            size));
    layer->setContents(picture);
    addSubview(layer);
    imageLayer_ = layer;
    bubbleText_ = text;
}

void KRAnnotationView::removeExpressDistancePaoPao() {
    if (!imageLayer_) {
        return;
    }
    imageLayer_->setContents({});
    imageLayer_->removeFromSuperlayer();
    imageLayer_ = nullptr;
    bubbleText_.clear();
}

ui::Image KRAnnotationView::convertViewToImage(ui::View* view) {
    return ui::Image(ui::Snapshot::render(view, 2.0), 2.0);
}
