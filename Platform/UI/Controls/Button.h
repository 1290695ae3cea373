#pragma once

#include "Control.h"
#include "UI/Views/Image.h"

#include <QMap>
#include <QMarginsF>

namespace ui {

// A control with a title, an image and a background image per state. A state without a
// value of its own shows the normal one; setting a null image or an invalid colour takes
// the state's own value away. Image and title sit side by side, centred.
class Button : public Control {
    Q_OBJECT
public:
    explicit Button(const QRectF& frame = QRectF());

    void setTitle(const QString& title, unsigned state = StateNormal);
    QString title(unsigned state = StateNormal) const;
    QString currentTitle() const { return title(state()); }
    void setTitleColor(const QColor& color, unsigned state = StateNormal);
    QColor titleColor(unsigned state = StateNormal) const;
    void setImage(const Image& image, unsigned state = StateNormal);
    Image image(unsigned state = StateNormal) const;
    Image currentImage() const { return image(state()); }
    void setBackgroundImage(const Image& image, unsigned state = StateNormal);
    Image backgroundImage(unsigned state = StateNormal) const;

    QFont titleFont() const { return font_; }
    void setTitleFont(const QFont& font);
    // Moves the image or the title by (left - right, top - bottom).
    void setImageEdgeInsets(const QMarginsF& insets);
    void setTitleEdgeInsets(const QMarginsF& insets);
    QMarginsF imageEdgeInsets() const { return imageInsets_; }
    QMarginsF titleEdgeInsets() const { return titleInsets_; }
    // Where image and title stand across the button: centred (the default), or from the
    // left or right edge.
    Qt::Alignment contentHorizontalAlignment() const { return contentAlignment_; }
    void setContentHorizontalAlignment(Qt::Alignment alignment);
    // Where image and title stand up and down: centred (the default), or from the top edge.
    Qt::Alignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(Qt::Alignment alignment);
    // Darkens the image while highlighted when there is no highlighted image (default on).
    void setAdjustsImageWhenHighlighted(bool adjusts);

    QSizeF sizeThatFits(const QSizeF& size) const override;

protected:
    void draw(QPainter& painter) override;

private:
    template <class T>
    static T lookup(const QMap<unsigned, T>& map, unsigned state, const T& fallback);

    QMap<unsigned, QString> titles_;
    QMap<unsigned, QColor> titleColors_;
    QMap<unsigned, Image> images_;
    QMap<unsigned, Image> backgrounds_;
    QFont font_;
    QMarginsF imageInsets_;
    QMarginsF titleInsets_;
    bool adjustsImage_ = true;
    Qt::Alignment contentAlignment_ = Qt::AlignHCenter;
    Qt::Alignment verticalAlignment_ = Qt::AlignVCenter;
};

}  // namespace ui
