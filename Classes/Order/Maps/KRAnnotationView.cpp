#include "KRAnnotationView.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/CustomSizeUtils.h"
#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Snapshot.h"

#include <limits>
#include <memory>

namespace krannotationview {

constexpr qreal kBubbleWidth = 100;  // of the empty bubble, and before the text is measured
constexpr qreal kBubbleHeight = 45;
constexpr qreal kBubbleTop = -50;
constexpr qreal kTextHeight = 14;
constexpr qreal kTextSpace = 30;  // around the text, both sides together
const QString kPlace = QStringLiteral("这里取件");

QColor timeColor() {
    return QColor(32, 198, 122);
}

QColor placeColor() {
    return QColor(153, 153, 153);
}

QColor barColor() {
    return QColor(233, 233, 233);
}

}  // namespace krannotationview

std::unique_ptr<ui::View> KRAnnotationView::bubbleViewForTime(const QString& time) {
    namespace k = krannotationview;
    auto container = std::make_unique<ui::View>(QRectF(0, 0, k::kBubbleWidth, k::kBubbleHeight));
    auto* bubble = new ui::ImageView(container->bounds());
    container->addSubview(bubble);
    auto* label = new ui::Label(QRectF(0, 13.5, bubble->frame().width(), k::kTextHeight));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(Qt::AlignCenter);
    label->setFont(fonts::systemFont(14));
    label->setTextColor(k::placeColor());
    container->addSubview(label);
    if (CustomStringUtils::isBlankString(time)) {
        return container;
    }

    const QString text = time + QStringLiteral(" | ") + k::kPlace;
    ui::AttributedText attributed = label->attributedText();
    attributed.text = text;
    attributed.ranges = {
        {0, int(time.size()), k::timeColor(), fonts::systemFont(13)},
        {int(text.size() - k::kPlace.size()), int(k::kPlace.size()), k::placeColor(),
         fonts::systemFont(14)},
        {int(text.size() - 6), 1, k::barColor(), fonts::systemFont(14)},
    };
    label->setAttributedText(attributed);
    // Measured all in the place's 14 points, the 13-point time included: the bubble keeps a
    // little more room than the text takes.
    const qreal width =
        CustomSizeUtils::customSizeWithStr(
            text, fonts::systemFont(14), QSizeF(std::numeric_limits<float>::max(), k::kTextHeight))
            .width();
    container->setFrame(QRectF(0, 0, width + k::kTextSpace, k::kBubbleHeight));
    bubble->setFrame(container->bounds());
    label->setFrame(QRectF(0, 10.5, width + k::kTextSpace, k::kTextHeight));
    // Only the strip under the rounded top grows; the tail keeps its shape.
    bubble->setImage(ui::Image::named(QStringLiteral("home_paopao")).stretchableImage(0, 22));
    return container;
}

void KRAnnotationView::addExpressDistanceViewWithMeters(const QString& time) {
    namespace k = krannotationview;
    removeExpressDistancePaoPao();
    const std::unique_ptr<ui::View> bubble = bubbleViewForTime(time);
    const qreal width = bubble->frame().width();
    // Whatever the text's width, the bubble's middle stands 17 points right of the pin's left
    // edge, over the pin's point.
    const qreal left = CustomStringUtils::isBlankString(time) ? -k::kBubbleWidth / 2
                                                              : 2 - (width - k::kTextSpace) / 2;
    auto* layer = new ui::ImageLayer(QRectF(left, k::kBubbleTop, width, k::kBubbleHeight));
    layer->setContents(convertViewToImage(bubble.get()));
    addSubview(layer);
    imageLayer_ = layer;
    bubbleText_ = CustomStringUtils::isBlankString(time) ? QString() : time + " | " + k::kPlace;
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
