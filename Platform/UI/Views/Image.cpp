/*
 * Finds pictures by name in the resource folder, or makes them by painting, and draws them whole
 * or in stretched slices. Loading reads a size and leaves the path in a Source that all copies
 * share; the first call to pixels() decodes into that Source and clears the path, so the copies
 * profit from one decoding. named() keeps what unshared() returns, and unshared() turns a name
 * that load() cannot resolve into a logged placeholder. Neither the cache nor a Source is locked.
 */
#include "Image.h"

#include "Console/Console.h"
#include "KrBuildPaths.h"
#include "Screen.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

namespace ui {

namespace {

constexpr qreal kPlaceholderSide = 24;

// File names to try, in order of preference. "nav_back_white.png" gives itself first, then the
// base with "@2x.png", ".png", ".svg" and ".jpg", so a name with its extension prefers the exact
// file to the @2x one, while a bare name prefers @2x.
QStringList candidates(const QString& name) {
    QString base = name;
    for (const char* ext : {".png", ".svg", ".jpg"}) {
        if (base.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
            // Each extension in the list is four characters long, dot included.
            base.chop(4);
            break;
        }
    }
    return {name, base + "@2x.png", base + ".png", base + ".svg", base + ".jpg"};
}

// One direction of a capped picture: the stretches [source) of the picture, in points, and
// where each lands [target) in a length of extent. Without a cap, or when the target is too
// short for the kept ends, the whole length scales.
struct Slice {
    qreal sourceStart, sourceEnd, targetStart, targetEnd;
};

// With a cap of 10, a length of 30 and an extent of 100 the tail is 19: 0-10 stays at 0-10, the
// strip 10-11 fills 10-81, and 11-30 lands unscaled at 81-100.
QList<Slice> slices(qreal cap, qreal length, qreal extent) {
    const qreal tail = length - cap - 1;
    if (cap <= 0 || tail < 0 || extent < cap + tail) {
        return {{0, length, 0, extent}};
    }
    return {{0, cap, 0, cap},
            {cap, cap + 1, cap, extent - tail},
            {cap + 1, length, extent - tail, extent}};
}

}  // namespace

// The empty path marks the pixels as ready. Braces evaluate from left to right, so the size is
// read before the pixels are moved away.
Image::Image(QImage pixels, qreal scale)
    : source_(
          std::make_shared<Source>(Source{pixels.size(), QString(), nullptr, std::move(pixels)})),
      scale_(scale) {}

const QImage& Image::pixels() const {
    static const QImage none;
    if (!source_) {
        return none;
    }
    Source& source = *source_;
    if (!source.path.isEmpty()) {
        if (source.svg) {
            // size() times scale_ gives back the pixel size worked out in load(), so the drawn
            // picture matches what size() has been reporting.
            source.pixels = drawn(size(), scale_, [&](QPainter& painter) {
                                source.svg->render(&painter, QRectF(QPointF(0, 0), size()));
                            }).pixels();
            source.svg.reset();
        } else {
            source.pixels = QImage(source.path);
        }
        if (source.pixels.isNull()) {
            console::log(QStringLiteral("image: %1 cannot be decoded").arg(source.path));
        }
        // Cleared after a failure too: the file is not tried again and the message is logged once,
        // while later calls get the null QImage.
        source.path.clear();
    }
    return source.pixels;
}

bool Image::operator==(const Image& other) const {
    if (source_ == other.source_ || (isNull() && other.isNull())) {
        return true;
    }
    // Separate sources are equal when their QImages share one buffer, which is what cacheKey()
    // tells; equal-looking pixels in two buffers differ. Asking decodes both pictures. Scale, name
    // and caps are not compared, so a stretched copy equals its original.
    return !isNull() && !other.isNull() && pixels().cacheKey() == other.pixels().cacheKey();
}

QString Image::resourceDir() {
    return QStringLiteral(KR_RESOURCES_DIR);
}

QSizeF Image::size() const {
    return isNull() ? QSizeF() : QSizeF(source_->pixelSize) / scale_;
}

Image Image::drawn(const QSizeF& size, qreal scale, const std::function<void(QPainter&)>& paint) {
    // Rounded to whole pixels, which size() then reflects: 10.3 points at scale 2 make 21 pixels,
    // reported as 10.5 points.
    const QSize pixels = (size * scale).toSize();
    if (pixels.isEmpty()) {
        return Image();
    }
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    paint(painter);
    // Ended before the canvas is copied into the Image, since copying a QImage with an active
    // painter copies all its pixels.
    painter.end();
    return Image(canvas, scale);
}

Image Image::text(const QString& text, const QFont& font, const QColor& color, qreal scale) {
    const QFontMetricsF metrics(font);
    // Rounded up to whole points to leave room for the text. Empty text has no width, and drawn()
    // then returns a null image.
    const QSizeF size(qCeil(metrics.horizontalAdvance(text)), qCeil(metrics.height()));
    return drawn(size, scale, [&](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
    });
}

Image Image::named(const QString& name) {
    if (name.isEmpty()) {
        return Image();
    }
    // Keyed by the name as given, so "home_back" and "home_back.png" are separate entries.
    // Placeholders are kept too: a missing name is searched for and logged once, and a file added
    // later goes unnoticed.
    static QHash<QString, Image> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        it = cache.insert(name, unshared(name));
    }
    return *it;
}

Image Image::unshared(const QString& name) {
    if (name.isEmpty()) {
        return Image();
    }
    Image image = load(name);
    if (image.isNull()) {
        console::log(QStringLiteral("image: %1 missing, drawing a placeholder").arg(name));
        image = placeholder();
    }
    // Set on a placeholder as well, so name() still tells which picture was asked for.
    image.name_ = name;
    return image;
}

bool Image::exists(const QString& name) {
    const QDir dir(resourceDir());
    for (const QString& file : candidates(name)) {
        // Only the file's presence counts: one that cannot be read exists here, yet may load as a
        // placeholder. An empty name would still give candidates such as ".png", hence the check.
        if (!name.isEmpty() && QFileInfo(dir.filePath(file)).isFile()) {
            return true;
        }
    }
    return false;
}

Image Image::load(const QString& name) {
    const QDir dir(resourceDir());
    for (const QString& file : candidates(name)) {
        const QString path = dir.filePath(file);
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        // Only the size is read now; the pixels come with the first draw.
        Image image;
        if (file.endsWith(QLatin1String(".svg"))) {
            auto svg = std::make_shared<QSvgRenderer>(path);
            if (!svg->isValid()) {
                // An unreadable file does not end the search; the next candidate is tried.
                continue;
            }
            // The pixel size is fixed at the screen's scale at load time: a 24-point document at
            // scale 2 becomes 48 pixels wide.
            image.scale_ = Screen::scale();
            const QSize pixelSize = (QSizeF(svg->defaultSize()) * image.scale_).toSize();
            image.source_ =
                std::make_shared<Source>(Source{pixelSize, path, std::move(svg), QImage()});
        } else {
            QImageReader reader(path);
            const QSize size = reader.size();
            if (!reader.canRead() || size.isEmpty()) {
                continue;
            }
            image.scale_ = file.contains(QLatin1String("@2x.")) ? 2 : 1;
            image.source_ = std::make_shared<Source>(Source{size, path, nullptr, QImage()});
        }
        return image;
    }
    return Image();
}

Image Image::placeholder() {
    Image image =
        drawn(QSizeF(kPlaceholderSide, kPlaceholderSide), Screen::scale(), [](QPainter& painter) {
            painter.fillRect(QRectF(0, 0, kPlaceholderSide, kPlaceholderSide),
                             QColor(255, 0, 255, 90));
            painter.setPen(QPen(QColor(200, 0, 200), 1.5));
            // Inset by half the pen's width of 1.5, so the frame's stroke stays inside the canvas.
            const QRectF box(0.75, 0.75, kPlaceholderSide - 1.5, kPlaceholderSide - 1.5);
            painter.drawRect(box);
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomLeft());
        });
    image.placeholder_ = true;
    return image;
}

void Image::draw(QPainter& painter, const QRectF& target) const {
    if (isNull()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (leftCap_ <= 0 && topCap_ <= 0) {
        painter.drawImage(target, pixels());
    } else {
        const QSizeF points = size();
        for (const Slice& row : slices(topCap_, points.height(), target.height())) {
            for (const Slice& column : slices(leftCap_, points.width(), target.width())) {
                const QRectF to(target.left() + column.targetStart, target.top() + row.targetStart,
                                column.targetEnd - column.targetStart,
                                row.targetEnd - row.targetStart);
                // Slices are in points but the source rectangle is in pixels: at scale 2, the
                // strip from 10 to 11 points is read from pixels 20 to 22.
                const QRectF from(column.sourceStart * scale_, row.sourceStart * scale_,
                                  (column.sourceEnd - column.sourceStart) * scale_,
                                  (row.sourceEnd - row.sourceStart) * scale_);
                // A piece can be empty: the strip has no room when the extent is just one point
                // short of the picture, and nothing follows it when the cap is one point less than
                // the length.
                if (!to.isEmpty() && !from.isEmpty()) {
                    painter.drawImage(to, pixels(), from);
                }
            }
        }
    }
    painter.restore();
}

Image Image::stretchableImage(qreal leftCapWidth, qreal topCapHeight) const {
    // The copy shares the Source, so stretching costs no second decoding.
    Image stretched = *this;
    stretched.leftCap_ = std::max<qreal>(0, leftCapWidth);
    stretched.topCap_ = std::max<qreal>(0, topCapHeight);
    return stretched;
}

}  // namespace ui
