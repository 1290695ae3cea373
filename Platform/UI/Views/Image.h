#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QColor;
class QFont;
class QPainter;
class QSvgRenderer;

namespace ui {

// A picture with a size in points. Named images come from the resource folder: a PNG
// ("name.png", or "name@2x.png" drawn at two pixels to the point) or an SVG ("name.svg",
// its size in points). A named image that is not there is a visible placeholder, so a
// missing picture shows on screen and in renders instead of leaving a hole.
//
// A picture from a file is decoded (an SVG drawn into pixels) when its pixels are first needed,
// normally when it is first drawn, once for all copies of it: a screen built under another one
// costs no pixels until it shows. Images belong to the main thread.
class Image {
public:
    Image() = default;
    explicit Image(QImage pixels, qreal scale = 1);

    // By name, with or without extension ("home_back", "nav_back_white.png"). Kept for the
    // rest of the process and shared by every later call.
    static Image named(const QString& name);
    // As named(), but decoded afresh and kept by nobody: for big pictures shown for a while
    // (the first-launch guide's pages), whose pixels go with the last view showing them.
    static Image unshared(const QString& name);
    // A picture of size points, scale pixels to the point, that paint draws on a
    // transparent ground in points.
    static Image drawn(const QSizeF& size, qreal scale,
                       const std::function<void(QPainter&)>& paint);
    // One line of text in a picture just big enough for it.
    static Image text(const QString& text, const QFont& font, const QColor& color, qreal scale = 2);
    // Whether a resource of that name exists.
    static bool exists(const QString& name);
    static QString resourceDir();

    bool isNull() const { return !source_ || source_->pixelSize.isEmpty(); }
    bool isPlaceholder() const { return placeholder_; }
    QString name() const { return name_; }
    QSizeF size() const;
    qreal scale() const { return scale_; }
    const QImage& pixels() const;

    // The same picture, drawn stretched the way a bubble or a button's ground is: a cap of c
    // points keeps the first c points and everything after the one-point strip at c as they
    // are, and only that strip grows or shrinks to fill the rest. A cap of 0 leaves that
    // direction scaled whole.
    Image stretchableImage(qreal leftCapWidth, qreal topCapHeight) const;
    qreal leftCapWidth() const { return leftCap_; }
    qreal topCapHeight() const { return topCap_; }

    void draw(QPainter& painter, const QRectF& target) const;

    // The same picture: copies of one image, or images of the same pixels.
    bool operator==(const Image& other) const;

private:
    static Image load(const QString& name);
    static Image placeholder();

    // The pixels, or the file they come from until they are first needed; shared by copies.
    struct Source {
        QSize pixelSize;
        QString path;  // empty once decoded
        // An SVG's document, read once for its size, kept until it is drawn.
        std::shared_ptr<QSvgRenderer> svg;
        QImage pixels;
    };
    std::shared_ptr<Source> source_;
    qreal scale_ = 1;
    QString name_;
    bool placeholder_ = false;
    qreal leftCap_ = 0;
    qreal topCap_ = 0;
};

}  // namespace ui
