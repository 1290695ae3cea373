#include "KRMyCenterGradient.h"

#include "UI/Views/GradientLayer.h"

ui::GradientLayer* KRMyCenterGradient::addTo(ui::View* view) {
    auto* gradient = new ui::GradientLayer(view->bounds());
    // Evenly spread colours: the first twice holds it down to the middle.
    gradient->setColors({QColor(37, 82, 114), QColor(37, 82, 114), QColor(44, 97, 135)});
    gradient->setStartPoint(QPointF(0, 0));
    gradient->setEndPoint(QPointF(0, 1));
    gradient->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    view->insertSubview(gradient, 0);
    return gradient;
}
