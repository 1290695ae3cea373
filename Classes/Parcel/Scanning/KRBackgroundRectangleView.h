#pragma once

#include "UI/Views/View.h"

// Dims everything but a rectangular hole: four black views laid around the hole.
class KRBackgroundRectangleView : public ui::View {
    Q_OBJECT
public:
    // The hole starts in the middle, half as wide and high as the view.
    explicit KRBackgroundRectangleView(const QRectF& frame);

    // Moves the hole and lays the four views around it again.
    void setCurrentFrame(const QRectF& hole);
    void setAlphaRectangle(qreal alpha);

    ui::View* contentView() const { return contentView_; }
    ui::View* viewTop() const { return viewTop_; }
    ui::View* viewLeft() const { return viewLeft_; }
    ui::View* viewRight() const { return viewRight_; }
    ui::View* viewBottom() const { return viewBottom_; }

private:
    void layOut();

    QSizeF size_;
    ui::View* contentView_;
    ui::View* viewTop_;
    ui::View* viewLeft_;
    ui::View* viewRight_;
    ui::View* viewBottom_;
};
