#pragma once

#include "UI/Views/View.h"

#include <QFont>

namespace ui {

class Label;

// A one-line text that changes with a transition: without an effect the new text replaces
// the old at once; with a cross-fade the old text fades out while the new fades in.
class CyclingLabel : public View {
    Q_OBJECT
public:
    enum class TransitionEffect { None, CrossFade };

    explicit CyclingLabel(const QRectF& frame = QRectF());

    TransitionEffect transitionEffect() const { return effect_; }
    void setTransitionEffect(TransitionEffect effect) { effect_ = effect; }
    double transitionDuration() const { return duration_; }
    void setTransitionDuration(double seconds) { duration_ = seconds; }

    QString text() const;
    void setText(const QString& text);
    void setFont(const QFont& font);
    void setTextColor(const QColor& color);
    void setTextAlignment(Qt::Alignment alignment);

    // The label showing the current text, and the one that shows the next.
    Label* currentLabel() const { return current_; }
    Label* otherLabel() const { return other_; }

    void layoutSubviews() override;

private:
    Label* current_;
    Label* other_;
    TransitionEffect effect_ = TransitionEffect::None;
    double duration_ = 0.3;
};

}  // namespace ui
