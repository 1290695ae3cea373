#pragma once

#include "Image.h"
#include "View.h"

namespace ui {

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

// Shows an image, stretched to the view by default.
class ImageView : public View {
    Q_OBJECT
public:
    explicit ImageView(const QRectF& frame = QRectF());
    explicit ImageView(const Image& image);

    Image image() const { return image_; }
    void setImage(const Image& image);
    ContentMode contentMode() const { return mode_; }
    void setContentMode(ContentMode mode);

    QSizeF sizeThatFits(const QSizeF& size) const override;

    // Where an image of size lands in box under mode.
    static QRectF placement(const QSizeF& image, const QRectF& box, ContentMode mode);

protected:
    void draw(QPainter& painter) override;

private:
    Image image_;
    ContentMode mode_ = ContentMode::ScaleToFill;
};

}  // namespace ui
