#pragma once

#include "AnnotationView.h"

namespace map {

// An annotation view that shows a red pin until it is given an image of its own.
class PinAnnotationView : public AnnotationView {
    Q_OBJECT
public:
    using AnnotationView::AnnotationView;

protected:
    ui::Image defaultImage() const override;
};

}  // namespace map
