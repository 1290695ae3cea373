#pragma once

#include "UI/Views/View.h"

namespace ui {

// A thin bar filled from the left by the progress (0 to 1).
class ProgressView : public View {
    Q_OBJECT
public:
    explicit ProgressView(const QRectF& frame = QRectF());

    float progress() const { return progress_; }
    void setProgress(float progress, bool animated = false);
    void setProgressTintColor(const QColor& color);
    void setTrackTintColor(const QColor& color);

protected:
    void draw(QPainter& painter) override;

private:
    View* fill_;
    float progress_ = 0;
    QColor track_ = QColor(183, 183, 183, 120);
};

}  // namespace ui
