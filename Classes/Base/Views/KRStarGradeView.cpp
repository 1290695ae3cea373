/*
 * Draws progress as five star images. Setting the progress alone changes nothing on screen;
 * display() has to follow it.
 */
#include "KRStarGradeView.h"

#include "Base/Utils/KRValue.h"
#include "UI/Views/ImageView.h"

#include <QtMath>

KRStarGradeView::KRStarGradeView(const QRectF& frame) : ui::View(frame) {}

void KRStarGradeView::display() {
    for (ui::View* v : subviews()) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    // Centres the 11-point stars: a height of 20 gives 4.5, and one below 11 gives 0.
    const qreal y = qMax<qreal>(0, qFloor(frame().height() - 11) / 2.0);
    for (int i = 0; i < 5; ++i) {
        const bool selected = i < KRValue::integerOfDouble(progress_);
        auto* star = new ui::ImageView(QRectF(14 * i, y, 11, 11));
        star->setBackgroundColor(Qt::transparent);
        star->setImage(
            ui::Image::named(selected ? "personal_start_selected" : "personal_start_unselect"));
        addSubview(star);
    }
    // Grows a frame too small for the row, 4 * 14 + 11 = 67 wide, and never shrinks one.
    setFrame(QRectF(frame().topLeft(),
                    QSizeF(qMax<qreal>(frame().width(), 67), qMax<qreal>(frame().height(), 11))));
}
