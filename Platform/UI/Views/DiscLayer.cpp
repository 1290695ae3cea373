#include "DiscLayer.h"

#include "DevicePixels.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace ui {

namespace {

// Half the diagonal of a pixel: an edge farther than this from a pixel's centre misses it.
constexpr double kHalfDiagonal = 0.70711;

// How a straight edge crosses a pixel (a unit square about its centre), for an edge whose normal
// has components a >= b >= 0.
struct Slant {
    double reach;      // the edge misses the pixel once this far from its centre
    double flat;       // within this the share grows evenly with the distance...
    double perA;       // ...as 1 / a
    double perCorner;  // beyond it the corner left over grows as the square of the distance

    Slant(double a, double b)
        : reach((a + b) / 2),
          flat((a - b) / 2),
          perA(1 / a),
          perCorner(b > 0 ? 1 / (2 * a * b) : 0) {}

    // The share of the pixel on the inner side of the edge, at distance d from the centre
    // (positive when the centre is inside).
    double inside(double d) const {
        if (d >= reach) {
            return 1;
        }
        if (d <= -reach) {
            return 0;
        }
        if (d <= flat && d >= -flat) {
            return 0.5 + d * perA;
        }
        const double t = reach - std::fabs(d);
        const double corner = t * t * perCorner;
        return d > 0 ? 1 - corner : corner;
    }
};

// One disc in device pixels.
struct Ring {
    double radius;
    double opacity;
    double innerSq;  // nearer the middle than this: filled, clear of the rim (-1: no such part)
    double outerSq;  // farther than this: untouched
};

// What a disc does to the pixels of one row.
struct RowSpan {
    int first = INT_MAX;  // the pixels it touches...
    int last = INT_MIN;
    int innerFirst = 1;  // ...and of those the ones it covers whole, clear of its rim
    int innerLast = 0;
};

enum class Cover { None, Whole, Edge };

Cover coverOf(const RowSpan& span, int x) {
    if (x < span.first || x > span.last) {
        return Cover::None;
    }
    return x >= span.innerFirst && x <= span.innerLast ? Cover::Whole : Cover::Edge;
}

// Where a row's pixels show again, reversed: the first count of them, ending at index last.
struct Mirror {
    int count = 0;
    int last = 0;
};

// Where a row's pixels show again turned about the diagonal through the middle: column x of row
// y as column y + shift of row x - shift, in a picture of width pixels a row whose top left
// pixel is (left, top). Edge pixels from column from on are copied from there.
struct Turn {
    int from = INT_MAX;
    int shift = 0;
    const quint32* picture = nullptr;
    int width = 0;
    int left = 0;
    int top = 0;
};

// Works out rows of the picture.
struct Rows {
    const QVarLengthArray<Ring, 4>& rings;
    QPointF middle;
    bool thinRim;
    double halfRim;
    // The colour put over the ground at each of the 256 strengths a pixel can have.
    const std::array<quint32, 256>& shades;
    // Pixels whose centres lie nearer the middle than this lie wholly under what covers it
    // (-1: nothing covers it).
    double hiddenSq;
    // Kept from row to row.
    std::vector<RowSpan> spans = std::vector<RowSpan>(size_t(rings.size()));
    std::vector<Cover> covers = std::vector<Cover>(size_t(rings.size()));
    std::vector<int> cuts = std::vector<int>(size_t(4 + 4 * rings.size()));

    // The picture's pixel where a share of what lies under it still shows through.
    quint32 pixelFor(double through) const { return shades[int((1 - through) * 255 + 0.5)]; }

    // What still shows through a disc at a distance from its middle: through its fill, then
    // through its rim.
    double through(const Ring& ring, double distance, const Slant& slant) const {
        const double fill = slant.inside(ring.radius - distance);
        const double band = thinRim
                                ? std::max(0.0, 1 - std::fabs(distance - ring.radius) * slant.perA)
                                : slant.inside(ring.radius + halfRim - distance) -
                                      slant.inside(ring.radius - halfRim - distance);
        return (1 - ring.opacity * fill) * (1 - ring.opacity * band);
    }

    // Pixels [from, to) of row y into out: runs that no edge crosses take one value, and only
    // the pixels along the edges are worked out one by one (or copied as a turn says). With a
    // mirror, the first of them (as many as mirror.count) show again in reverse order ending at
    // out[mirror.last].
    void work(quint32* out, int from, int to, int y, Mirror mirror = {}, Turn turn = {}) {
        const double dy = y + 0.5 - middle.y();
        const double dySq = dy * dy;
        int cutCount = 0;
        cuts[cutCount++] = from;
        cuts[cutCount++] = to;
        for (int i = 0; i < rings.size(); ++i) {
            const Ring& ring = rings[i];
            RowSpan& span = spans[i];
            span = RowSpan();
            if (dySq >= ring.outerSq) {
                continue;
            }
            // The pixels whose centres lie within the radius, on this row.
            const double outer = std::sqrt(ring.outerSq - dySq);
            span.first = int(std::ceil(middle.x() - outer - 0.5));
            span.last = int(std::floor(middle.x() + outer - 0.5));
            cuts[cutCount++] = span.first;
            cuts[cutCount++] = span.last + 1;
            if (ring.innerSq > dySq) {
                const double inner = std::sqrt(ring.innerSq - dySq);
                span.innerFirst = int(std::floor(middle.x() - inner - 0.5)) + 1;
                span.innerLast = int(std::ceil(middle.x() + inner - 0.5)) - 1;
                cuts[cutCount++] = span.innerFirst;
                cuts[cutCount++] = span.innerLast + 1;
            }
        }
        // The pixels under what covers the middle, on this row: left as they are.
        int hiddenFirst = 1;
        int hiddenLast = 0;
        if (hiddenSq > dySq) {
            const double hidden = std::sqrt(hiddenSq - dySq);
            hiddenFirst = int(std::ceil(middle.x() - hidden - 0.5));
            hiddenLast = int(std::floor(middle.x() + hidden - 0.5));
            cuts[cutCount++] = hiddenFirst;
            cuts[cutCount++] = hiddenLast + 1;
        }
        std::sort(cuts.begin(), cuts.begin() + cutCount);
        const double ady = std::fabs(dy);
        for (int c = 0; c + 1 < cutCount; ++c) {
            const int start = std::max(cuts[c], from);
            const int end = std::min(cuts[c + 1], to);
            if (start >= end) {
                continue;
            }
            const bool hidden = start >= hiddenFirst && start <= hiddenLast;
            double whole = 1;
            bool edge = false;
            for (int i = 0; i < rings.size() && !hidden; ++i) {
                covers[i] = coverOf(spans[i], start);
                if (covers[i] == Cover::Whole) {
                    whole *= 1 - rings[i].opacity;
                }
                edge = edge || covers[i] == Cover::Edge;
            }
            quint32* pixel = out + (start - from);
            // The part of the run shown again, reversed: [mirror.last - i for i in it].
            const int again = std::min(end - from, mirror.count) - (start - from);
            if (!edge) {
                // Nothing shows of the discs under the cover: a clear pixel, which leaves the
                // ground as it is.
                const quint32 value = hidden ? 0 : pixelFor(whole);
                std::fill(pixel, pixel + (end - start), value);
                if (again > 0) {
                    quint32* reversed = out + (mirror.last - (start - from) - again + 1);
                    std::fill(reversed, reversed + again, value);
                }
                continue;
            }
            for (int x = start; x < end; ++x) {
                if (x >= turn.from) {
                    const quint32 value =
                        turn.picture[size_t(x - turn.shift - turn.top) * size_t(turn.width) +
                                     size_t(y + turn.shift - turn.left)];
                    *pixel++ = value;
                    if (x - from < mirror.count) {
                        out[mirror.last - (x - from)] = value;
                    }
                    continue;
                }
                const double adx = std::fabs(x + 0.5 - middle.x());
                const double distance = std::sqrt(adx * adx + dySq);
                const double across = distance > 0 ? 1 / distance : 0;
                const Slant slant(distance > 0 ? std::max(adx, ady) * across : 1,
                                  std::min(adx, ady) * across);
                double shows = whole;
                for (int i = 0; i < rings.size(); ++i) {
                    if (covers[i] == Cover::Edge) {
                        shows *= through(rings[i], distance, slant);
                    }
                }
                const quint32 value = pixelFor(shows);
                *pixel++ = value;
                if (x - from < mirror.count) {
                    out[mirror.last - (x - from)] = value;
                }
            }
        }
    }
};

}  // namespace

void DiscLayer::draw(QPainter& painter, const QPointF& centre, const QList<Disc>& discs,
                     const QColor& colour, qreal rimWidth, qreal covered) {
    const QTransform toDevice = painter.deviceTransform();
    const double scale = toDevice.m11();
    const qreal opacity = painter.opacity();
    if (toDevice.type() > QTransform::TxScale || scale <= 0 ||
        !qFuzzyCompare(scale, toDevice.m22())) {
        // Turned, sheared or stretched one way: as QPainter draws them itself.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, rimWidth));
        painter.setBrush(colour);
        for (const Disc& disc : discs) {
            painter.setOpacity(opacity * disc.opacity);
            painter.drawEllipse(centre, disc.radius, disc.radius);
        }
        painter.restore();
        return;
    }

    const QPointF middle = toDevice.map(centre);
    const double rim = rimWidth * scale;
    // Qt draws a rim of a pixel or less as a thin line, shaded across the two pixels it passes
    // between, and a wider one as the band it is.
    const bool thinRim = rim <= 1;
    const double halfRim = rim / 2;
    const double reach = thinRim ? 1 : halfRim + kHalfDiagonal;
    // A pixel whose centre lies this near the middle lies wholly under the cover.
    const double hidden = covered * scale - kHalfDiagonal;
    QVarLengthArray<Ring, 4> rings;
    double widest = 0;
    for (const Disc& disc : discs) {
        const double shown = std::clamp<double>(disc.opacity * opacity, 0, 1);
        const double radius = disc.radius * scale;
        if (shown <= 0 || radius <= 0 || radius + reach <= hidden) {
            continue;
        }
        const double inner = radius - reach;
        rings.append(
            {radius, shown, inner > 0 ? inner * inner : -1, (radius + reach) * (radius + reach)});
        widest = std::max(widest, radius + reach);
    }
    // The pixels the discs touch, and of those the ones to be shown.
    const QRect touched(
        QPoint(int(std::floor(middle.x() - widest)), int(std::floor(middle.y() - widest))),
        QPoint(int(std::ceil(middle.x() + widest)) - 1, int(std::ceil(middle.y() + widest)) - 1));
    QRect area = touched;
    if (painter.hasClipping()) {
        area &= toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect();
    }
    if (rings.isEmpty() || area.isEmpty()) {
        return;
    }

    // The picture looks the same reflected about the middle when the middle lies on a pixel's
    // edge or centre (a view placed on whole points): a quarter of it is worked out, the rest
    // copied. Column x shows again as column twiceX - 1 - x, row y as row twiceY - 1 - y.
    const int twiceX = qRound(2 * middle.x());
    const int twiceY = qRound(2 * middle.y());
    const bool mirrored =
        std::fabs(2 * middle.x() - twiceX) < 1e-6 && std::fabs(2 * middle.y() - twiceY) < 1e-6;
    const QRect worked = mirrored ? QRect(touched.topLeft(), QPoint(twiceX - 1 - touched.left(),
                                                                    twiceY - 1 - touched.top()))
                                  : area;
    area &= worked;
    const int width = worked.width();
    const size_t needed = size_t(width) * size_t(worked.height());
    if (pixels_.size() < needed) {
        pixels_.resize(needed);
    }
    if (shadesOf_ != colour) {
        for (int strength = 0; strength < 256; ++strength) {
            shades_[size_t(strength)] = qPremultiply(qRgba(
                colour.red(), colour.green(), colour.blue(), qRound(strength * colour.alphaF())));
        }
        shadesOf_ = colour;
    }
    Rows rows{rings, middle, thinRim, halfRim, shades_, hidden > 0 ? hidden * hidden : -1};
    auto line = [&](int y) { return pixels_.data() + size_t(y - worked.top()) * size_t(width); };
    if (mirrored) {
        const int lastLeft = (twiceX - 1) >> 1;  // the last column left of the middle, or on it
        const int lastTop = (twiceY - 1) >> 1;
        // The columns right of the middle column (or of the middle edge) show those left of it:
        // column x again as twiceX - 1 - x.
        const int left = lastLeft + 1 - worked.left();
        const int right = twiceX - 1 - lastLeft - worked.left();
        const Mirror mirror{right, left + right - 1};
        // With the middle as far off the pixel grid across as down, the picture also looks the
        // same turned about the diagonal through it: the edges of a row of the quarter nearer
        // across to the middle than the row is down are those of a row nearer the middle,
        // worked out first.
        Turn turn;
        const bool turned = (twiceX - twiceY) % 2 == 0;
        turn.shift = (twiceX - twiceY) / 2;
        turn.picture = pixels_.data();
        turn.width = width;
        turn.left = worked.left();
        turn.top = worked.top();
        for (int y = lastTop; y >= worked.top(); --y) {
            turn.from = turned && y + turn.shift >= worked.left() ? y + turn.shift + 1 : INT_MAX;
            rows.work(line(y), worked.left(), lastLeft + 1, y, mirror, turn);
        }
        for (int y = lastTop + 1; y <= worked.bottom(); ++y) {
            std::copy_n(line(twiceY - 1 - y), width, line(y));
        }
    } else {
        for (int y = worked.top(); y <= worked.bottom(); ++y) {
            rows.work(line(y), worked.left(), worked.right() + 1, y);
        }
    }

    // The picture is the buffer itself, not a copy.
    const QImage picture(reinterpret_cast<const uchar*>(pixels_.data()), width, worked.height(),
                         width * 4, QImage::Format_ARGB32_Premultiplied);
    painter.save();
    painter.setOpacity(1);
    drawAtDevicePixels(painter, area.topLeft(), picture, area.translated(-worked.topLeft()));
    painter.restore();
}

}  // namespace ui
