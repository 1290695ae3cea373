/*
 * Draws columns of rows and turns them by finger, by tap or from code. The data source and
 * delegate fill in the wheels on a reload, and drawing then asks the delegate for each visible
 * row's title, face and colour. Taps, drags, selections and most reloads meet in settle(), which
 * fixes the selected row at once and moves the offset there, gliding or directly. A wheel's told
 * row decides whether the delegate hears of the rest. Delegate calls can come back into the picker
 * and resize the wheels, so indices are checked again after a glide.
 */
#include "PickerView.h"

#include "Fonts/Fonts.h"
#include "UI/Gestures/PanGestureRecognizer.h"
#include "UI/Gestures/TapGestureRecognizer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QtMath>

namespace ui {

namespace {
constexpr double kPickerSettleSeconds = 0.25;

// A QFont is sized either in pixels or in points, and pixelSize() is -1 for one sized in points.
// Reading and resizing both keep to the unit the font came with.
qreal sizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

void resize(QFont& font, qreal size) {
    if (font.pixelSize() > 0) {
        // Pixel sizes are whole numbers, so the fraction is dropped, and the size stays at 1 or
        // more because Qt refuses zero.
        font.setPixelSize(qMax(1, int(size)));
    } else {
        font.setPointSizeF(qMax<qreal>(1, size));
    }
}

// The face made smaller, step by step, until the title fits the width.
QFont shrunkToFit(QFont font, const QString& title, qreal width) {
    qreal wide = QFontMetricsF(font).horizontalAdvance(title);
    if (wide <= width || wide <= 0) {
        return font;
    }
    // The first guess is by proportion: a title 200 wide at size 20 goes to size 15 for a width of
    // 150. Text does not scale exactly with its size, so the loop below takes off one more at a
    // time while the title is still too wide.
    resize(font, qFloor(sizeOf(font) * width / wide));
    wide = QFontMetricsF(font).horizontalAdvance(title);
    while (wide > width && sizeOf(font) > 1) {
        resize(font, sizeOf(font) - 1);
        wide = QFontMetricsF(font).horizontalAdvance(title);
    }
    return font;
}
}  // namespace

QFont PickerViewDelegate::fontForRow(PickerView* picker, int row, int component) {
    Q_UNUSED(picker);
    Q_UNUSED(row);
    Q_UNUSED(component);
    return fonts::systemFont(20);
}

QColor PickerViewDelegate::colorForRow(PickerView* picker, int row, int component) {
    Q_UNUSED(picker);
    Q_UNUSED(row);
    Q_UNUSED(component);
    return QColor(0, 0, 0);
}

PickerView::PickerView(const QRectF& frame) : View(frame), pan_(new PanGestureRecognizer) {
    setBackgroundColor(Qt::white);
    pan_->setAction([this](GestureRecognizer*) { onPan(); });
    addGestureRecognizer(pan_);
    // A tap above or below the band turns that wheel to the row tapped.
    auto* tap = new TapGestureRecognizer([this](GestureRecognizer* r) {
        const QPointF p = r->locationInView(this);
        const int c = componentAt(p);
        if (c < 0) {
            return;
        }
        const Wheel& w = wheels_[size_t(c)];
        const qreal fromMiddle = p.y() - bounds().height() / 2;
        // The distance from the middle is rounded to whole rows. In a picker 216 high with rows of
        // 36, a tap at y 150 is 42 below the middle, which gives 1.17 and so the next row.
        const int row = w.selected + qRound(fromMiddle / w.rowHeight);
        // Taps on the selected row or on the empty space beyond the first and last rows do
        // nothing.
        if (row != w.selected && row >= 0 && row < w.rows) {
            settle(c, row, true, true);
        }
    });
    addGestureRecognizer(tap);
}

void PickerView::setDataSource(PickerViewDataSource* dataSource) {
    dataSource_.reset(dataSource);
    reloadAllComponents();
}

void PickerView::setDelegate(PickerViewDelegate* delegate) {
    delegate_.reset(delegate);
    reloadAllComponents();
}

int PickerView::numberOfRowsInComponent(int component) const {
    return component >= 0 && component < numberOfComponents() ? wheels_[size_t(component)].rows : 0;
}

void PickerView::reloadAllComponents() {
    const int count = dataSource_ ? qMax(0, dataSource_->numberOfComponentsInPickerView(this)) : 0;
    // Wheels that remain keep their selected row and offset through the resize, which lets
    // reloadComponent() hold on to the selection.
    wheels_.resize(size_t(count));
    for (int c = 0; c < count; ++c) {
        reloadComponent(c);
    }
    update();
}

void PickerView::reloadComponent(int component) {
    if (component < 0 || component >= numberOfComponents() || !dataSource_) {
        return;
    }
    Wheel& w = wheels_[size_t(component)];
    w.rows = qMax(0, dataSource_->numberOfRowsInComponent(this, component));
    w.rowHeight = delegate_ ? delegate_->rowHeightForComponent(this, component) : 36;
    w.width = delegate_ ? delegate_->widthForComponent(this, component) : -1;
    // Drops the fits kept for rows that may be gone; drawing builds them again as rows come into
    // view.
    w.fitted.clear();
    // A wheel keeps its row when it still has it; one gliding to a row it still has glides on
    // and tells of it at the end, as the courier's flick asked.
    if (gliding(component) && w.selected < w.rows) {
        update();
        return;
    }
    // The selection is pulled back to the last row if the wheel got shorter: row 9 of a wheel now
    // 5 long becomes row 4. An empty wheel rests on 0. Settling again also fits the offset to a
    // changed row height.
    settle(component, qBound(0, w.selected, qMax(0, w.rows - 1)), false, false);
}

bool PickerView::gliding(int component) const {
    return Animator::isMoving(this, OffsetPropertyBase + component);
}

void PickerView::finishGlides() {
    // A wheel told of may reload the others, and the count of wheels with them.
    for (int c = 0; c < numberOfComponents(); ++c) {
        if (gliding(c)) {
            settle(c, wheels_[size_t(c)].selected, false, true);
        }
    }
}

void PickerView::selectRow(int row, int component, bool animated) {
    if (component < 0 || component >= numberOfComponents()) {
        return;
    }
    const Wheel& w = wheels_[size_t(component)];
    settle(component, qBound(0, row, qMax(0, w.rows - 1)), animated, false);
}

int PickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents() ||
        wheels_[size_t(component)].rows == 0) {
        return -1;
    }
    return wheels_[size_t(component)].selected;
}

QRectF PickerView::rectForComponent(int component) const {
    // Wheels with their own width take it; the others share what is left.
    qreal fixed = 0;
    int shared = 0;
    for (const Wheel& w : wheels_) {
        if (w.width >= 0) {
            fixed += w.width;
        } else {
            ++shared;
        }
    }
    // In a picker 320 wide, one wheel of 100 leaves 110 for each of two sharing wheels. Two wheels
    // of 100 and no sharing ones total 200, so the row of wheels starts at x 60, centred.
    const qreal share = shared ? qMax<qreal>(0, bounds().width() - fixed) / shared : 0;
    const qreal total = fixed + share * shared;
    qreal x = (bounds().width() - total) / 2;
    for (int c = 0; c < numberOfComponents(); ++c) {
        const qreal w = wheels_[size_t(c)].width >= 0 ? wheels_[size_t(c)].width : share;
        if (c == component) {
            return QRectF(x, 0, w, bounds().height());
        }
        x += w;
    }
    return QRectF();
}

int PickerView::componentAt(const QPointF& point) const {
    for (int c = 0; c < numberOfComponents(); ++c) {
        if (rectForComponent(c).contains(point)) {
            return c;
        }
    }
    return -1;
}

void PickerView::setOffset(int component, qreal offset) {
    // A glide can outlive its wheel when a reload lowers the number of components, so a late step
    // for a missing wheel is dropped.
    if (component < numberOfComponents()) {
        wheels_[size_t(component)].offset = offset;
        update();
    }
}

// Callers pass a valid component and a row already within its bounds. With tell false the delegate
// hears nothing of the move.
void PickerView::settle(int component, int row, bool animated, bool tell) {
    Wheel& w = wheels_[size_t(component)];
    // The selection changes before the wheel gets there, so selectedRowInComponent() gives the
    // target row during a glide.
    w.selected = row;
    if (!tell) {
        // A row set silently counts as known, so a user's turn that ends back on it is not
        // reported.
        w.told = row;
    }
    const qreal target = row * w.rowHeight;
    const int property = OffsetPropertyBase + component;
    // An earlier glide of this wheel would go on writing its offset against the new one.
    Animator::stop(this, property);
    QPointer<PickerView> self(this);
    // Only a wheel at rest on the row tells of it: a glide cut short by a finger, by a row set
    // from outside or by a reload that took the row away ends on another row, or on none.
    auto told = [self, component, row, tell] {
        if (!self || !tell || component >= self->numberOfComponents()) {
            return;
        }
        Wheel& wheel = self->wheels_[size_t(component)];
        if (wheel.selected != row || wheel.told == row) {
            return;
        }
        // Recorded before the call, because didSelectRow() may reload or select rows and come back
        // here. The wheel reference is not used after the call, as a reload may have moved the
        // wheels in memory.
        wheel.told = row;
        if (self->delegate_) {
            self->delegate_->didSelectRow(self, row, component);
        }
    };
    // A wheel already at its target has nothing to glide over, so it reports at once.
    if (!animated || w.offset == target) {
        setOffset(component, target);
        told();
        return;
    }
    View::animate(
        kPickerSettleSeconds,
        [&] {
            Animator::track(this, property, w.offset, target, [self, component](const QVariant& v) {
                if (self) {
                    self->setOffset(component, v.toDouble());
                }
            });
        },
        [told](bool finished) {
            if (finished) {
                told();
            }
        },
        AnimationCurve::EaseOut);
}

void PickerView::onPan() {
    switch (pan_->state()) {
        case GestureRecognizer::State::Began:
            // Location less translation is where the finger went down, so the drag belongs to the
            // wheel first touched even if the finger has since slid over another.
            dragging_ = componentAt(pan_->locationInView(this) - pan_->translationInView(this));
            if (dragging_ >= 0) {
                // The finger takes over from a running glide, starting from the offset the wheel
                // has reached.
                Animator::stop(this, OffsetPropertyBase + dragging_);
                dragStart_ = wheels_[size_t(dragging_)].offset;
            }
            break;
        case GestureRecognizer::State::Changed:
            if (dragging_ >= 0) {
                // Moving the finger down lowers the offset and brings earlier rows to the middle.
                // The offset may run past either end here; the release brings it back to a real
                // row.
                setOffset(dragging_, dragStart_ - pan_->translationInView(this).y());
            }
            break;
        case GestureRecognizer::State::Ended:
        case GestureRecognizer::State::Cancelled:
            if (dragging_ >= 0) {
                const Wheel& w = wheels_[size_t(dragging_)];
                // The wheel glides on a little with the flick, then rests on a whole row.
                const qreal glide = -pan_->velocityInView(this).y() * 0.1;
                // Adds a tenth of a second of travel at the release speed. At offset 100 and 500
                // points per second upwards, 150 / 36 is 4.17, so the wheel goes to row 4.
                const int row =
                    qBound(0, qRound((w.offset + glide) / w.rowHeight), qMax(0, w.rows - 1));
                const int c = dragging_;
                // Cleared before settling, since settle() may call the delegate straight away and
                // that call may reload the wheels.
                dragging_ = -1;
                settle(c, row, true, true);
            }
            break;
        default:
            break;
    }
}

void PickerView::draw(QPainter& painter) {
    const QRectF box = shownBounds();
    const qreal middle = box.height() / 2;
    // The base delegate supplies the default titles, face and colour when none is set.
    PickerViewDelegate plain;
    PickerViewDelegate* rows = delegate_ ? delegate_.get() : &plain;
    for (int c = 0; c < numberOfComponents(); ++c) {
        Wheel& w = wheels_[size_t(c)];
        const QRectF area = rectForComponent(c);
        if (w.rows == 0 || w.rowHeight <= 0) {
            continue;
        }
        painter.save();
        painter.setClipRect(area);
        // The top of row 0, placed so that row offset / rowHeight is centred. In a box 216 high
        // with rows of 36 and offset 72 it is 18, so row 2 spans 90 to 126 around the middle at
        // 108. The range then runs from row 0 to row 6, and rows partly in view are included.
        const qreal firstTop = middle - w.rowHeight / 2 - w.offset;
        const int from = qMax(0, int(qFloor(-firstTop / w.rowHeight)));
        const int to = qMin(w.rows - 1, int(qCeil((box.height() - firstTop) / w.rowHeight)));
        for (int r = from; r <= to; ++r) {
            const QRectF rowRect(area.left() + 4, firstTop + r * w.rowHeight, area.width() - 8,
                                 w.rowHeight);
            // Rows fade towards the wheel's rims.
            const qreal distance = qAbs(rowRect.center().y() - middle) / middle;
            QColor color = rows->colorForRow(this, r, c);
            // Scales the delegate's own alpha: full in the middle, about 0.47 for a row 72 points
            // away when the middle is at 108, and no less than 0.15 beyond the rim.
            color.setAlphaF(color.alphaF() * float(qBound(0.15, 1 - distance * 0.8, 1.0)));
            painter.setPen(color);
            const QString title = rows->titleForRow(this, r, c);
            const QFont face = rows->fontForRow(this, r, c);
            // The list of fits grows only as far as the highest row drawn so far, so a long wheel
            // is not measured up front.
            if (w.fitted.size() <= size_t(r)) {
                w.fitted.resize(size_t(r) + 1);
            }
            Wheel::Fitted& fit = w.fitted[size_t(r)];
            if (fit.width != rowRect.width() || fit.face != face || fit.title != title) {
                fit = {title, face, rowRect.width(), shrunkToFit(face, title, rowRect.width())};
            }
            painter.setFont(fit.fitted);
            painter.drawText(rowRect, Qt::AlignCenter, title);
        }
        painter.restore();
    }
    // The band the selected rows rest in.
    const qreal band = wheels_.empty() ? 36 : wheels_.front().rowHeight;
    painter.setPen(QPen(QColor(200, 199, 204), 0.5));
    painter.drawLine(QPointF(0, middle - band / 2), QPointF(box.width(), middle - band / 2));
    painter.drawLine(QPointF(0, middle + band / 2), QPointF(box.width(), middle + band / 2));
}

}  // namespace ui
