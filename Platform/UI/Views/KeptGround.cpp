#include "KeptGround.h"

#include "DevicePixels.h"
#include "View.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QMoveEvent>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cstring>
#include <utility>

namespace ui {

namespace {
// Views are made, painted and deleted on the main thread only.
QList<KeptGround*>& keepers() {
    static QList<KeptGround*> list;
    return list;
}
}  // namespace

// Hears every widget of the application about to paint, and views hidden, while any view keeps
// its ground: Qt says nothing else of what it repaints.
class GroundWatch : public QObject {
public:
    static void follow(bool any) {
        static GroundWatch* watch = nullptr;
        QCoreApplication* application = QCoreApplication::instance();
        if (any && !watch && application) {
            watch = new GroundWatch;
            application->installEventFilter(watch);
        } else if (!any && watch) {
            if (application) {
                application->removeEventFilter(watch);
            }
            delete watch;
            watch = nullptr;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Paint:
                if (watched->isWidgetType()) {
                    auto* widget = static_cast<QWidget*>(watched);
                    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
                    for (KeptGround* keeper : keepers()) {
                        keeper->heardPaint(widget, region);
                    }
                }
                break;
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ParentChange:
            case QEvent::ZOrderChange:
            case QEvent::ChildAdded:
            case QEvent::ChildRemoved:
                // Qt reports these as they happen, before it repaints.
                if (watched->isWidgetType()) {
                    for (KeptGround* keeper : keepers()) {
                        keeper->heardChange(static_cast<QWidget*>(watched), event);
                    }
                }
                break;
            default:
                break;
        }
        return false;
    }
};

KeptGround::KeptGround(View* view) : view_(view) {
    keepers().append(this);
    GroundWatch::follow(true);
}

KeptGround::~KeptGround() {
    keepers().removeOne(this);
    GroundWatch::follow(!keepers().isEmpty());
}

void KeptGround::dropWithin(const QWidget* widget) {
    for (KeptGround* keeper : keepers()) {
        if (keeper->view_ != widget && !widget->isAncestorOf(keeper->view_)) {
            continue;
        }
        keeper->picture_ = QImage();
        keeper->taken_ = QRegion();
        keeper->let(false);
    }
}

void KeptGround::let(bool hold) {
    if (hold == held_) {
        return;
    }
    held_ = hold;
    view_->updateOpaqueness();
}

void KeptGround::putUnder(QPainter& painter, const QRegion& region) {
    const qreal scale = wholePixelScale(painter);
    const QPoint placedAt = view_->mapTo(view_->window(), QPoint(0, 0));
    const bool heard = std::exchange(heard_, false);
    if (scale != scale_ || placedAt != placedAt_) {
        // Another scale (a picture of the window) or another place: the picture is not of what
        // lies under the view now.
        picture_ = QImage();
        taken_ = QRegion();
        scale_ = scale;
        placedAt_ = placedAt;
        let(false);
    }
    if (scale <= 0) {
        return;
    }
    const QPoint deviceOrigin = painter.deviceTransform().map(QPointF(0, 0)).toPoint();
    if (held_) {
        // Qt painted nothing under the view this time, or (something under it or beside it
        // having changed) left out what it counts the view as covering: the picture goes
        // back under it either way, and a change shows from the next frame on.
        // Copied as it was taken, not blended over what the device holds there.
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& part : region) {
            const QRect source(part.topLeft() * scale, part.size() * scale);
            drawAtDevicePixels(painter, deviceOrigin + source.topLeft(), picture_, source);
        }
        painter.restore();
        if (heard) {
            let(false);
            view_->update();
        }
        return;
    }
    // Not held, the view lets Qt paint everything under it first: that is the picture.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) {
        return;  // a picture drawn into a pixmap, which has no pixels to read
    }
    const QRegion before = taken_;
    const bool same = take(*static_cast<QImage*>(device), region, deviceOrigin, scale);
    // Held, the picture goes under whatever Qt asks the view to paint, a part a view over it
    // uncovers included: it holds only once it has all the view can show.
    if (same && !before.isEmpty() && showable().subtracted(taken_).isEmpty()) {
        let(true);
    }
}

bool KeptGround::take(const QImage& shown, const QRegion& region, const QPoint& deviceOrigin,
                      qreal scale) {
    const QSize size = (QSizeF(view_->size()) * scale).toSize();
    if (picture_.size() != size || picture_.format() != shown.format()) {
        picture_ = QImage(size, shown.format());
        taken_ = QRegion();
    }
    const int depth = shown.depth() / 8;
    bool same = true;
    for (const QRect& part : region & view_->rect()) {
        const QRect inPicture(part.topLeft() * scale, part.size() * scale);
        const QRect onDevice = inPicture.translated(deviceOrigin) & shown.rect();
        if (onDevice.isEmpty()) {
            continue;
        }
        const QRect target = onDevice.translated(-deviceOrigin);
        const bool known = QRegion(part).subtracted(taken_).isEmpty();
        const size_t bytes = size_t(onDevice.width()) * size_t(depth);
        for (int row = 0; row < onDevice.height(); ++row) {
            const uchar* from = shown.constScanLine(onDevice.top() + row) + onDevice.left() * depth;
            uchar* to = picture_.scanLine(target.top() + row) + target.left() * depth;
            if (same && (!known || std::memcmp(to, from, bytes) != 0)) {
                same = false;
            }
            std::memcpy(to, from, bytes);
        }
        taken_ |= QRect(target.topLeft() / scale, target.size() / scale);
    }
    return same;
}

void KeptGround::heardPaint(QWidget* widget, const QRegion& region) {
    if (!held_ || heard_ || widget == view_ || view_->isAncestorOf(widget)) {
        return;
    }
    QWidget* window = view_->window();
    if (widget->window() != window) {
        return;
    }
    // Beside it as well as under it: what Qt counts the view as covering is left out of what
    // it paints, so a change that reaches under the view shows only at its edge.
    const QRect mine =
        QRect(view_->mapTo(window, QPoint(0, 0)), view_->size()).adjusted(-1, -1, 1, 1);
    if (region.translated(widget->mapTo(window, QPoint(0, 0))).intersects(mine) &&
        isUnder(widget)) {
        heard_ = true;
    }
}

void KeptGround::heardChange(QWidget* widget, QEvent* change) {
    if (!held_ || (widget != view_ && view_->isAncestorOf(widget))) {
        return;  // what the view shows of its own is drawn each time
    }
    const bool mine = widget == view_ || widget->isAncestorOf(view_);
    if (change->type() == QEvent::ChildAdded || change->type() == QEvent::ChildRemoved) {
        // A view laid under it, or taken away, beside the view or in a superview.
        if (mine && widget != view_ && static_cast<QChildEvent*>(change)->child()->isWidgetType()) {
            let(false);
        }
        return;
    }
    // The view or a superview hidden, shown, moved, resized, laid elsewhere or above others:
    // what lies under it is another picture.
    if (mine) {
        let(false);
        return;
    }
    // A view under it doing so changes the picture, and one wholly under it Qt would not
    // repaint at all. Where it was counts as much as where it is.
    QWidget* window = view_->window();
    if (widget->window() != window || !widget->parentWidget()) {
        return;
    }
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    QRegion covered(QRect(at, widget->size()));
    if (change->type() == QEvent::Move) {
        covered +=
            QRect(at - widget->pos() + static_cast<QMoveEvent*>(change)->oldPos(), widget->size());
    } else if (change->type() == QEvent::Resize) {
        covered += QRect(at, static_cast<QResizeEvent*>(change)->oldSize());
    }
    if (covered.intersects(QRect(view_->mapTo(window, QPoint(0, 0)), view_->size())) &&
        isUnder(widget)) {
        let(false);
    }
}

QRegion KeptGround::showable() const {
    // Qt cuts a widget at the rectangle of each widget it lies in.
    QRect shown = view_->rect();
    QPoint at(0, 0);
    for (const QWidget* w = view_; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        at += w->pos();
        shown &= w->parentWidget()->rect().translated(-at);
    }
    return shown;
}

bool KeptGround::isUnder(QWidget* widget) const {
    if (widget->isAncestorOf(view_)) {
        return true;
    }
    // From the nearest superview the two share, the branch listed first lies behind.
    for (QWidget* branch = widget; branch->parentWidget(); branch = branch->parentWidget()) {
        QWidget* shared = branch->parentWidget();
        if (!shared->isAncestorOf(view_)) {
            continue;
        }
        QWidget* mine = view_;
        while (mine && mine->parentWidget() != shared) {
            mine = mine->parentWidget();
        }
        const QObjectList& order = shared->children();
        return order.indexOf(branch) < order.indexOf(mine);
    }
    return false;
}

}  // namespace ui
