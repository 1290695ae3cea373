/*
 * Keeps a button's looks in one map per kind of content, keyed by control state, and paints the
 * set that fits the current state. The setters change a map or a layout value and ask for a
 * repaint; nothing is laid out ahead of time. Each draw reads the state once, resolves background,
 * image and title through the same lookup, and places image and title as one row. Insets shift the
 * pieces only after that row is placed, so they change neither the row nor the fitting size.
 */
#include "Button.h"

#include "Fonts/Fonts.h"
#include "UI/Text/TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ui {

Button::Button(const QRectF& frame) : Control(frame), font_(fonts::systemFont(15)) {}

// The key is the whole combination of state bits, not each bit in turn. Highlighted and selected
// together is 5; without an entry for 5 the normal value is used, even if 1 or 4 has one.
template <class T>
T Button::lookup(const QMap<unsigned, T>& map, unsigned state, const T& fallback) {
    auto it = map.find(state);
    if (it != map.end()) {
        return *it;
    }
    it = map.find(StateNormal);
    return it != map.end() ? *it : fallback;
}

void Button::setTitle(const QString& title, unsigned state) {
    // An empty title is stored as the state's own value, so it shows no title there instead of
    // falling back to the normal one.
    titles_[state] = title;
    update();
}

QString Button::title(unsigned state) const {
    return lookup(titles_, state, QString());
}

void Button::setTitleColor(const QColor& color, unsigned state) {
    if (color.isValid()) {
        titleColors_[state] = color;
    } else {
        titleColors_.remove(state);
    }
    update();
}

QColor Button::titleColor(unsigned state) const {
    return lookup(titleColors_, state, QColor(Qt::white));
}

void Button::setImage(const Image& image, unsigned state) {
    if (image.isNull()) {
        images_.remove(state);
    } else {
        images_[state] = image;
    }
    update();
}

Image Button::image(unsigned state) const {
    return lookup(images_, state, Image());
}

void Button::setBackgroundImage(const Image& image, unsigned state) {
    if (image.isNull()) {
        backgrounds_.remove(state);
    } else {
        backgrounds_[state] = image;
    }
    update();
}

Image Button::backgroundImage(unsigned state) const {
    return lookup(backgrounds_, state, Image());
}

void Button::setTitleFont(const QFont& font) {
    font_ = font;
    update();
}

void Button::setImageEdgeInsets(const QMarginsF& insets) {
    imageInsets_ = insets;
    update();
}

void Button::setTitleEdgeInsets(const QMarginsF& insets) {
    titleInsets_ = insets;
    update();
}

void Button::setContentHorizontalAlignment(Qt::Alignment alignment) {
    contentAlignment_ = alignment;
    update();
}

void Button::setContentVerticalAlignment(Qt::Alignment alignment) {
    verticalAlignment_ = alignment;
    update();
}

void Button::setAdjustsImageWhenHighlighted(bool adjusts) {
    adjustsImage_ = adjusts;
    update();
}

QSizeF Button::sizeThatFits(const QSizeF& size) const {
    Q_UNUSED(size);
    const QString t = currentTitle();
    const QSizeF image = currentImage().size();
    const qreal titleWidth = t.isEmpty() ? 0 : TextLayout::singleLineWidth(t, font_);
    const qreal titleHeight = t.isEmpty() ? 0 : QFontMetricsF(font_).height();
    return QSizeF(image.width() + titleWidth, qMax(image.height(), titleHeight));
}

void Button::draw(QPainter& painter) {
    const QRectF box = shownBounds();
    const unsigned s = state();
    // The background goes first, under the rest, and fills the box without the darkening or
    // dimming the image gets.
    backgroundImage(s).draw(painter, box);

    const Image img = image(s);
    const QString t = title(s);
    // Width and height are limited separately, so a 64 x 32 image in a 44 x 44 box gets 44 x 32.
    // The title is then measured against the width left over.
    QSizeF imageSize = img.size().boundedTo(box.size());
    const qreal titleWidth =
        t.isEmpty() ? 0 : TextLayout::singleLineWidth(t, font_, box.width() - imageSize.width());
    // With a box 100 wide, an image of 20 and a title of 50, room is 30: the row starts at 15 when
    // centred, 0 from the left and 30 from the right.
    const qreal room = box.width() - imageSize.width() - titleWidth;
    qreal left = box.left() + room / 2;
    if (contentAlignment_ & Qt::AlignLeft) {
        left = box.left();
    } else if (contentAlignment_ & Qt::AlignRight) {
        left = box.left() + room;
    }

    const bool top = verticalAlignment_ & Qt::AlignTop;

    if (!img.isNull()) {
        QRectF r(QPointF(left, top ? box.top() : box.center().y() - imageSize.height() / 2),
                 imageSize);
        r.translate(imageInsets_.left() - imageInsets_.right(),
                    imageInsets_.top() - imageInsets_.bottom());
        // An image set for exactly this state is shown as it is. When a state is both highlighted
        // and disabled, darkening wins over dimming.
        const bool darken = (s & StateHighlighted) && adjustsImage_ && !images_.contains(s);
        const bool dim = (s & StateDisabled) && !images_.contains(s);
        if (darken) {
            // Painting on this QImage detaches it from the shared pixels, so the stored image
            // stays unchanged. SourceAtop keeps the image's own alpha, so clear areas stay clear.
            QImage tinted = img.pixels();
            QPainter p(&tinted);
            p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            p.fillRect(tinted.rect(), QColor(0, 0, 0, 90));
            p.end();
            Image(tinted, img.scale()).draw(painter, r);
        } else {
            painter.setOpacity(dim ? 0.4 : 1);
            img.draw(painter, r);
            // Opacity is put back so that the title is not dimmed along with the image.
            painter.setOpacity(1);
        }
    }
    if (!t.isEmpty()) {
        // Starts from the image's place before its insets, so moving the image does not drag the
        // title along.
        QRectF r(left + imageSize.width(), box.top(), titleWidth,
                 top ? QFontMetricsF(font_).height() : box.height());
        r.translate(titleInsets_.left() - titleInsets_.right(),
                    titleInsets_.top() - titleInsets_.bottom());
        ParagraphStyle style;
        style.lineBreak = LineBreak::TruncatingTail;
        style.alignment = Qt::AlignHCenter;
        TextLayout::draw(painter, r, t, font_, titleColor(s), style, 1);
    }
}

}  // namespace ui
