#include "DiscLayer.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KR_DISCS_X86 1
#endif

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
    // (positive when the centre is inside). Worked out alike on every way through it, so that
    // the pixels along an edge, each on a way of its own, need no guesses.
    double inside(double d) const {
        const double off = std::fabs(d);
        const double left = std::max(reach - off, 0.0);  // 0 once the edge misses the pixel
        const double corner = left * left * perCorner;
        const double curved = d > 0 ? 1 - corner : corner;
        return off <= flat && off < reach ? 0.5 + d * perA : curved;
    }
};

// One disc in device pixels.
struct Ring {
    double radius;
    double opacity;
    double innerSq;  // nearer the middle than this: filled, clear of the rim (-1: no such part)
    double outerSq;  // farther than this: untouched
};
using Rings = QVarLengthArray<Ring, 4>;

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

// Putting a pixel of the discs (premultiplied) over what lies under it, as Qt does: each channel
// of what lies under kept in the share the pixel leaves, rounded, and the pixel added.
inline quint32 byteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

inline quint32 over(quint32 pixel, quint32 under) {
    return pixel + byteMul(under, 255 - qAlpha(pixel));
}

#ifdef KR_DISCS_X86
// Whether the processor has the wider registers the loops below are written for too.
bool hasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif

// count pixels of the discs (premultiplied, 0 where they show nothing) over what lies under
// them, into out (which may be under).
void overPlain(quint32* out, const quint32* under, const quint32* pixels, int count) {
    for (int i = 0; i < count; ++i) {
        if (pixels[i] != 0) {
            out[i] = over(pixels[i], under[i]);
        } else if (out != under) {
            out[i] = under[i];
        }
    }
}

#ifdef KR_DISCS_X86
// The same, the channels of eight pixels at a time as 16-bit numbers: x * keep, then
// (t + t / 256 + 128) / 256, exactly as above. The two parts never sum past 255 in a channel.
// Eight pixels where the discs show nothing are only copied.
__attribute__((target("avx2"))) void overAvx2(quint32* out, const quint32* under,
                                              const quint32* pixels, int count) {
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi32(-1);
    // The share left by each pixel (255 - its alpha, byte 3), spread over the four channels of
    // its 16-bit numbers: pixels 0 and 1 of each half of the register, then 2 and 3.
    const __m256i firstTwo =
        _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                         -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i lastTwo =
        _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                         -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i shade = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
        const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i));
        if (_mm256_testz_si256(shade, shade)) {
            if (out != under) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), u);
            }
            continue;
        }
        const __m256i left = _mm256_xor_si256(shade, ones);
        __m256i lo =
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(u, zero), _mm256_shuffle_epi8(left, firstTwo));
        __m256i hi =
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(u, zero), _mm256_shuffle_epi8(left, lastTwo));
        lo = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), half), 8);
        hi = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), half), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_add_epi8(_mm256_packus_epi16(lo, hi), shade));
    }
    overPlain(out + i, under + i, pixels + i, count - i);
}
#endif

// count pixels of the discs over under, into out.
void overAll(quint32* out, const quint32* under, const quint32* pixels, int count) {
#ifdef KR_DISCS_X86
    if (hasAvx2()) {
        overAvx2(out, under, pixels, count);
        return;
    }
#endif
    overPlain(out, under, pixels, count);
}

// The pixels along the edges of one stretch of a row, where the same discs have their edges.
struct EdgeRun {
    const Rings& rings;
    const bool* edges;  // of each ring, whether the stretch is on its edge
    bool thinRim;
    double halfRim;
    double middleX;
    double dySq;  // the row's distance from the middle, squared and whole
    double ady;
    double whole;  // what shows through the discs whose fill covers the stretch whole
};

#ifdef KR_DISCS_X86
// Slant for four pixels, and its inside().
struct SlantAvx2 {
    __m256d reach;
    __m256d flat;
    __m256d perA;
    __m256d perCorner;
};

__attribute__((target("avx2"), always_inline)) inline __m256d insideAvx2(const SlantAvx2& slant,
                                                                         __m256d d) {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d one = _mm256_set1_pd(1);
    const __m256d off = _mm256_andnot_pd(_mm256_set1_pd(-0.0), d);
    const __m256d left = _mm256_max_pd(_mm256_sub_pd(slant.reach, off), zero);
    const __m256d corner = _mm256_mul_pd(_mm256_mul_pd(left, left), slant.perCorner);
    const __m256d curved =
        _mm256_blendv_pd(corner, _mm256_sub_pd(one, corner), _mm256_cmp_pd(d, zero, _CMP_GT_OQ));
    const __m256d straight = _mm256_and_pd(_mm256_cmp_pd(off, slant.flat, _CMP_LE_OQ),
                                           _mm256_cmp_pd(off, slant.reach, _CMP_LT_OQ));
    return _mm256_blendv_pd(
        curved, _mm256_add_pd(_mm256_set1_pd(0.5), _mm256_mul_pd(d, slant.perA)), straight);
}

// The shares of four pixels at a time, worked out exactly as Slant and DiscRows do one by one
// (the same operations on the same numbers, in the same order), into strengths.
__attribute__((target("avx2"))) void edgeStrengthsAvx2(const EdgeRun& run, int from, int to,
                                                       int* strengths) {
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d one = _mm256_set1_pd(1);
    const __m256d two = _mm256_set1_pd(2);
    const __m256d levels = _mm256_set1_pd(255);
    const __m256d middleX = _mm256_set1_pd(run.middleX);
    const __m256d dySq = _mm256_set1_pd(run.dySq);
    const __m256d ady = _mm256_set1_pd(run.ady);
    const __m256d steps = _mm256_setr_pd(0, 1, 2, 3);
    for (int x = from; x < to; x += 4) {
        const __m256d adx = _mm256_andnot_pd(
            sign,
            _mm256_sub_pd(_mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(x), steps), half), middleX));
        const __m256d distance = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(adx, adx), dySq));
        const __m256d away = _mm256_cmp_pd(distance, zero, _CMP_GT_OQ);
        const __m256d across = _mm256_and_pd(away, _mm256_div_pd(one, distance));
        const __m256d a =
            _mm256_blendv_pd(one, _mm256_mul_pd(_mm256_max_pd(adx, ady), across), away);
        const __m256d b = _mm256_mul_pd(_mm256_min_pd(adx, ady), across);
        // Halving is exact either way.
        const __m256d reach = _mm256_mul_pd(_mm256_add_pd(a, b), half);
        const __m256d flat = _mm256_mul_pd(_mm256_sub_pd(a, b), half);
        const __m256d perA = _mm256_div_pd(one, a);
        const __m256d perCorner =
            _mm256_and_pd(_mm256_cmp_pd(b, zero, _CMP_GT_OQ),
                          _mm256_div_pd(one, _mm256_mul_pd(_mm256_mul_pd(two, a), b)));
        const SlantAvx2 slant{reach, flat, perA, perCorner};
        __m256d shows = _mm256_set1_pd(run.whole);
        for (int i = 0; i < run.rings.size(); ++i) {
            if (!run.edges[i]) {
                continue;
            }
            const Ring& ring = run.rings[i];
            const __m256d radius = _mm256_set1_pd(ring.radius);
            const __m256d opacity = _mm256_set1_pd(ring.opacity);
            const __m256d fill = insideAvx2(slant, _mm256_sub_pd(radius, distance));
            const __m256d band =
                run.thinRim
                    ? _mm256_max_pd(
                          _mm256_sub_pd(
                              one,
                              _mm256_mul_pd(_mm256_andnot_pd(sign, _mm256_sub_pd(distance, radius)),
                                            perA)),
                          zero)
                    : _mm256_sub_pd(
                          insideAvx2(slant, _mm256_sub_pd(_mm256_set1_pd(ring.radius + run.halfRim),
                                                          distance)),
                          insideAvx2(slant, _mm256_sub_pd(_mm256_set1_pd(ring.radius - run.halfRim),
                                                          distance)));
            shows = _mm256_mul_pd(shows,
                                  _mm256_mul_pd(_mm256_sub_pd(one, _mm256_mul_pd(opacity, fill)),
                                                _mm256_sub_pd(one, _mm256_mul_pd(opacity, band))));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(strengths + (x - from)),
                         _mm256_cvttpd_epi32(_mm256_add_pd(
                             _mm256_mul_pd(_mm256_sub_pd(one, shows), levels), half)));
    }
}
#endif

#ifdef KR_DISCS_X86
// Eight at a time.
__attribute__((target("avx2"))) void fillAvx2(quint32* out, int count, quint32 value) {
    const __m256i all = _mm256_set1_epi32(int(value));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), all);
    }
    for (; i < count; ++i) {
        out[i] = value;
    }
}
#endif

// count pixels of one value.
void fillWith(quint32* out, int count, quint32 value) {
#ifdef KR_DISCS_X86
    if (hasAvx2()) {
        fillAvx2(out, count, value);
        return;
    }
#endif
    std::fill(out, out + count, value);
}

// floor() and ceil() of values well within an int's range, without a call into the library.
inline int floorOf(double v) {
    const int i = int(v);
    return i - (v < i);
}

inline int ceilOf(double v) {
    const int i = int(v);
    return i + (v > i);
}

}  // namespace

// Works out rows of a frame's discs.
struct DiscRows {
    const Rings& rings;
    QPointF middle;
    bool thinRim;
    double halfRim;
    // The colour put over what lies under it at each of the 256 strengths a pixel can have.
    const std::array<quint32, 256>& shades;
    // Kept from row to row.
    QVarLengthArray<RowSpan, 4> spans = QVarLengthArray<RowSpan, 4>(rings.size());
    QVarLengthArray<Cover, 4> covers = QVarLengthArray<Cover, 4>(rings.size());
    QVarLengthArray<int, 20> cuts = QVarLengthArray<int, 20>(4 + 4 * rings.size());
    QVarLengthArray<int, 64> strengths = {};

    // The pixel of the discs where a share of what lies under them still shows through.
    quint32 pixelFor(double through) const { return shades[unsigned((1 - through) * 255 + 0.5)]; }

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

    // Pixels [from, to) of row y into out (pixel x at out[x - base]), but for those of
    // [skipFrom, skipTo), which are left as they are: runs that no edge crosses take one value,
    // and only the pixels along the edges are worked out one by one. With reflectAt >= 0 each
    // shows again at reflectAt - x.
    void work(quint32* out, int base, int y, int from, int to, int skipFrom, int skipTo,
              int reflectAt) {
        const double dy = y + 0.5 - middle.y();
        const double dySq = dy * dy;
        int cutCount = 0;
        cuts[cutCount++] = from;
        cuts[cutCount++] = to;
        // Only those within the row count (the right half of a reflected row lies beyond it).
        auto cut = [&](int at) {
            if (at > from && at < to) {
                cuts[cutCount++] = at;
            }
        };
        if (skipFrom < skipTo) {
            cut(skipFrom);
            cut(skipTo);
        }
        for (int i = 0; i < rings.size(); ++i) {
            const Ring& ring = rings[i];
            RowSpan& span = spans[i];
            span = RowSpan();
            if (dySq >= ring.outerSq) {
                continue;
            }
            // The pixels whose centres lie within the radius, on this row.
            const double outer = std::sqrt(ring.outerSq - dySq);
            span.first = ceilOf(middle.x() - outer - 0.5);
            span.last = floorOf(middle.x() + outer - 0.5);
            cut(span.first);
            cut(span.last + 1);
            if (ring.innerSq > dySq) {
                const double inner = std::sqrt(ring.innerSq - dySq);
                span.innerFirst = floorOf(middle.x() - inner - 0.5) + 1;
                span.innerLast = ceilOf(middle.x() + inner - 0.5) - 1;
                cut(span.innerFirst);
                cut(span.innerLast + 1);
            }
        }
        // A few of them: sorted in place.
        for (int c = 1; c < cutCount; ++c) {
            const int cut = cuts[c];
            int at = c;
            for (; at > 0 && cuts[at - 1] > cut; --at) {
                cuts[at] = cuts[at - 1];
            }
            cuts[at] = cut;
        }
        const double ady = std::fabs(dy);
        for (int c = 0; c + 1 < cutCount; ++c) {
            const int start = std::max(cuts[c], from);
            const int end = std::min(cuts[c + 1], to);
            if (start >= end || (start >= skipFrom && end <= skipTo)) {
                continue;
            }
            double whole = 1;
            bool edge = false;
            for (int i = 0; i < rings.size(); ++i) {
                covers[i] = coverOf(spans[i], start);
                if (covers[i] == Cover::Whole) {
                    whole *= 1 - rings[i].opacity;
                }
                edge = edge || covers[i] == Cover::Edge;
            }
            if (!edge) {
                const quint32 value = pixelFor(whole);
                fillWith(out + (start - base), end - start, value);
                if (reflectAt >= 0) {
                    fillWith(out + (reflectAt - end + 1 - base), end - start, value);
                }
                continue;
            }
#ifdef KR_DISCS_X86
            if (hasAvx2()) {
                bool edges[4] = {};
                for (int i = 0; i < rings.size() && i < 4; ++i) {
                    edges[i] = covers[i] == Cover::Edge;
                }
                if (rings.size() <= 4) {
                    const EdgeRun run{rings, edges, thinRim, halfRim, middle.x(), dySq, ady, whole};
                    // Room for the last four worked out, of which some lie past the end.
                    strengths.resize(size_t(end - start + 3));
                    edgeStrengthsAvx2(run, start, end, strengths.data());
                    for (int x = start; x < end; ++x) {
                        const quint32 value = shades[unsigned(strengths[size_t(x - start)])];
                        out[x - base] = value;
                        if (reflectAt >= 0) {
                            out[reflectAt - x - base] = value;
                        }
                    }
                    continue;
                }
            }
#endif
            for (int x = start; x < end; ++x) {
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
                out[x - base] = value;
                if (reflectAt >= 0) {
                    out[reflectAt - x - base] = value;
                }
            }
        }
    }
};

DiscLayer::DiscLayer() = default;
DiscLayer::~DiscLayer() = default;

void DiscLayer::draw(QPainter& painter, const QPointF& centre, const QList<Disc>& discs,
                     const QColor& colour, qreal rimWidth, const DevicePicture& ground,
                     qreal covered) {
    const QTransform toDevice = painter.deviceTransform();
    const double scale = toDevice.m11();
    const qreal opacity = painter.opacity();
    // The ground as it is, whatever the painter's opacity.
    auto putGround = [&] {
        if (ground.image) {
            painter.save();
            painter.setOpacity(1);
            drawAtDevicePixels(painter, ground.at, *ground.image, ground.image->rect());
            painter.restore();
        }
    };
    if (toDevice.type() > QTransform::TxScale || scale <= 0 ||
        !qFuzzyCompare(scale, toDevice.m22())) {
        // Turned, sheared or stretched one way: as QPainter draws them itself.
        putGround();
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
    Rings rings;
    double widest = 0;
    for (const Disc& disc : discs) {
        const double shown = std::clamp<double>(disc.opacity * opacity, 0, 1);
        const double radius = disc.radius * scale;
        if (shown <= 0 || radius <= 0) {
            continue;
        }
        const double inner = radius - reach;
        rings.append(
            {radius, shown, inner > 0 ? inner * inner : -1, (radius + reach) * (radius + reach)});
        widest = std::max(widest, radius + reach);
    }
    // The pixels the discs touch, and of those the ones the painter may paint.
    const QRect touched = rings.isEmpty() ? QRect()
                                          : QRect(QPoint(int(std::floor(middle.x() - widest)),
                                                         int(std::floor(middle.y() - widest))),
                                                  QPoint(int(std::ceil(middle.x() + widest)) - 1,
                                                         int(std::ceil(middle.y() + widest)) - 1));
    QRect area = touched;
    if (painter.hasClipping()) {
        area &= toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect();
    }

    // The discs look the same reflected about the middle when it lies on a pixel's edge or
    // centre (a view placed on whole points): the rows and the columns of one quarter are
    // worked out, the rest reflected. Column x shows again as column twiceX - 1 - x, row y as
    // row twiceY - 1 - y.
    const int twiceX = qRound(2 * middle.x());
    const int twiceY = qRound(2 * middle.y());
    const bool mirrored = !touched.isEmpty() && std::fabs(2 * middle.x() - twiceX) < 1e-6 &&
                          std::fabs(2 * middle.y() - twiceY) < 1e-6;
    const QRect worked = mirrored ? QRect(touched.topLeft(), QPoint(twiceX - 1 - touched.left(),
                                                                    twiceY - 1 - touched.top()))
                                  : area;
    area &= worked;

    // Where the painter's device is a picture in memory, the discs are put straight into its
    // pixels, each over what lies under it: the ground, or what the device already shows.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    QImage* image =
        device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    // A clip of one rectangle cuts whole pixels; a shape's region would lose its shaded edge.
    const bool direct = image && image->isDetached() &&
                        (image->format() == QImage::Format_RGB32 ||
                         image->format() == QImage::Format_ARGB32_Premultiplied) &&
                        painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                        (!painter.hasClipping() || painter.clipRegion().rectCount() <= 1) &&
                        (!ground.image || ground.image->format() == image->format());
    if (!direct) {
        putGround();
    }
    if (area.isEmpty() && (!direct || !ground.image)) {
        return;
    }

    std::array<quint32, 256> shades;
    const int red = colour.red();
    const int green = colour.green();
    const int blue = colour.blue();
    const qreal alpha = colour.alphaF();
    for (int strength = 0; strength < 256; ++strength) {
        shades[size_t(strength)] = qPremultiply(qRgba(red, green, blue, qRound(strength * alpha)));
    }
    // A row of the discs, pixel x at row[x - worked.left()]: of the rows reflected about the
    // middle, the right half shows the left half, column x again as column twiceX - 1 - x.
    if (row_.size() < size_t(worked.width())) {
        row_.resize(size_t(worked.width()));
    }
    quint32* const row = row_.data();
    DiscRows rows{rings, middle, thinRim, halfRim, shades};
    const int lastLeft = (twiceX - 1) >> 1;  // the last column left of the middle, or on it
    const int lastTop = (twiceY - 1) >> 1;
    // The pixels of row y wholly within the covered middle: [first, second).
    const double coveredRadius = direct ? covered * scale : 0;
    auto coveredOf = [&](int y) -> std::pair<int, int> {
        const double across = std::fabs(y + 0.5 - middle.y()) + 0.5;  // to the far corners
        if (across >= coveredRadius) {
            return {0, 0};
        }
        const double reach = std::sqrt(coveredRadius * coveredRadius - across * across) - 0.5;
        if (reach < 0) {
            return {0, 0};
        }
        return {ceilOf(middle.x() - reach - 0.5), floorOf(middle.x() + reach - 0.5) + 1};
    };
    auto work = [&](int y) {
        const auto [skipFrom, skipTo] = coveredOf(y);
        if (mirrored) {
            rows.work(row, worked.left(), y, worked.left(), lastLeft + 1, skipFrom, skipTo,
                      twiceX - 1);
        } else {
            rows.work(row, worked.left(), y, worked.left(), worked.right() + 1, skipFrom, skipTo,
                      -1);
        }
    };

    if (direct) {
        QRegion painted(image->rect());
        const QRegion system = engine->systemClip();
        if (!system.isEmpty()) {
            painted &= system;
        }
        if (painter.hasClipping()) {
            painted &= toDevice.map(painter.clipRegion());
        }
        painted &= ground.image ? QRect(ground.at, ground.image->size()) : area;
        const qsizetype line = image->bytesPerLine();
        uchar* const bits = image->bits();
        const qsizetype groundLine = ground.image ? ground.image->bytesPerLine() : 0;
        const uchar* const groundBits = ground.image ? ground.image->constBits() : nullptr;
        auto bare = [](quint32* out, const quint32* under, int from, int to) {
            if (under != out && to > from) {
                std::memcpy(out + from, under + from, size_t(to - from) * 4);
            }
        };
        // Row y of the device where it is painted but for its covered middle: the discs of row
        // (when given) over what lies under them, and elsewhere what lies under them. Pixel x
        // at out[x], under[x].
        auto compose = [&](int y, bool discs) {
            auto* out = reinterpret_cast<quint32*>(bits + y * line);
            const quint32* under = ground.image
                                       ? reinterpret_cast<const quint32*>(
                                             groundBits + (y - ground.at.y()) * groundLine) -
                                             ground.at.x()
                                       : out;
            // Pixels [left, right) of it.
            auto piece = [&](int left, int right) {
                const int from = discs ? std::max(left, area.left()) : right;
                const int to = discs ? std::min(right, area.right() + 1) : right;
                if (from >= to) {
                    bare(out, under, left, right);
                    return;
                }
                bare(out, under, left, from);
                overAll(out + from, under + from, row + (from - worked.left()), to - from);
                bare(out, under, to, right);
            };
            const auto [skipFrom, skipTo] = coveredOf(y);
            for (const QRect& part : painted) {
                if (y < part.top() || y > part.bottom()) {
                    continue;
                }
                if (skipFrom >= skipTo) {
                    piece(part.left(), part.right() + 1);
                    continue;
                }
                piece(part.left(), std::min(part.right() + 1, skipFrom));
                piece(std::max(part.left(), skipTo), part.right() + 1);
            }
        };
        // The ground of row y under the discs is asked of memory ahead of its use: a frame
        // finds little of it in the caches.
        auto fetch = [&](int y) {
            if (!ground.image) {
                return;
            }
            const char* lying =
                reinterpret_cast<const char*>(groundBits + (y - ground.at.y()) * groundLine) +
                (area.left() - ground.at.x()) * 4;
            for (int at = 0; at < area.width() * 4; at += 64) {
                __builtin_prefetch(lying + at);
            }
        };
        const QRect bounds = painted.boundingRect();
        for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
            if (y < area.top() || y > area.bottom()) {
                compose(y, false);
            }
        }
        if (mirrored) {
            // Each row worked out once for the two rows alike.
            for (int y = worked.top(); y <= lastTop; ++y) {
                const int alike = twiceY - 1 - y;
                const bool shown = y >= area.top() && y <= area.bottom();
                const bool alikeShown = alike != y && alike >= area.top() && alike <= area.bottom();
                if (!shown && !alikeShown) {
                    continue;
                }
                // Read from memory while the row is worked out.
                if (shown) {
                    fetch(y);
                }
                if (alikeShown) {
                    fetch(alike);
                }
                work(y);
                if (shown) {
                    compose(y, true);
                }
                if (alikeShown) {
                    compose(alike, true);
                }
            }
        } else {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                fetch(y);
                work(y);
                compose(y, true);
            }
        }
        return;
    }

    // Otherwise a picture of the discs is put over what lies under them.
    const int width = area.width();
    std::vector<quint32> pixels(size_t(width) * size_t(area.height()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        work(mirrored && y > lastTop ? twiceY - 1 - y : y);
        const quint32* from = row + (area.left() - worked.left());
        std::copy(from, from + width, pixels.data() + size_t(y - area.top()) * size_t(width));
    }
    const QImage picture(reinterpret_cast<const uchar*>(pixels.data()), width, area.height(),
                         width * 4, QImage::Format_ARGB32_Premultiplied);
    painter.save();
    painter.setOpacity(1);
    drawAtDevicePixels(painter, area.topLeft(), picture, picture.rect());
    painter.restore();
}

}  // namespace ui
