#pragma once

#include "Image.h"
#include "View.h"

namespace ui {

// A layer that shows a picture as its contents, stretched over its frame, and takes no
// touches. Taken out of its superview, it is deleted on the next turn of the main loop.
class ImageLayer : public View {
    Q_OBJECT
public:
    explicit ImageLayer(const QRectF& frame = QRectF());

    Image contents() const { return contents_; }
    void setContents(const Image& contents);
    // Leaves the superview and goes away.
    void removeFromSuperlayer();

protected:
    void draw(QPainter& painter) override;

private:
    Image contents_;
};

}  // namespace ui
