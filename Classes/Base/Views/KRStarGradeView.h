#pragma once

#include "UI/Views/View.h"

// A row of five stars, the whole part of progress of them selected.
class KRStarGradeView : public ui::View {
    Q_OBJECT
public:
    explicit KRStarGradeView(const QRectF& frame);

    double progress() const { return progress_; }
    void setProgress(double progress) { progress_ = progress; }
    // Rebuilds the stars from progress.
    void display();

private:
    double progress_ = 0;
};
