#pragma once

#include "UI/Views/View.h"

namespace ui {

class ShownTimer;

// A spinning wheel of twelve spokes. Its natural size is 20 x 20 points (37 x 37 large). It
// turns only while it shows: animating on a screen another covers, or with the application in
// the background, it stands still until it shows again.
class ActivityIndicator : public View {
    Q_OBJECT
public:
    enum class Style { White, WhiteLarge, Gray };

    explicit ActivityIndicator(Style style = Style::White);

    Style style() const { return style_; }
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    static QSizeF naturalSize(Style style);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // Hidden while stopped (the default).
    void setHidesWhenStopped(bool hides);

    QSizeF sizeThatFits(const QSizeF& size) const override;

protected:
    void draw(QPainter& painter) override;

private:
    Style style_;
    QColor color_;
    ShownTimer* timer_;
    int step_ = 0;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

}  // namespace ui
