/*
 * Shows a drop-down menu and reports which row was tapped. Both constructors go through build(),
 * which lays out the complete menu; show() then puts it on the window and fades it in. A row's tap
 * reaches didIsButton(), which starts the fade-out and gives the row's index to the delegate,
 * while a tap outside the panel just closes the menu. appearing_ covers the fade-in, and
 * isShowing_ takes over when that ends without a dismissal.
 */
#include "Base/Views/KRMoreAlertView.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kPointerWidth = 16;
constexpr qreal kPointerHeight = 11;

// Wraps plain titles in the same objects the icon constructor receives, so build() reads a single
// format.
QJsonArray titleEntries(const QStringList& titles) {
    QJsonArray entries;
    for (const QString& title : titles) {
        entries.append(QJsonObject{{"title", title}});
    }
    return entries;
}

}  // namespace

KRMoreAlertView::KRMoreAlertView(const QStringList& titles, KRMoreAlertViewDelegate* delegate,
                                 qreal top, qreal center)
    : delegate_(delegate), top_(top), center_(center) {
    build(titleEntries(titles), false);
}

KRMoreAlertView::KRMoreAlertView(const QJsonArray& images, KRMoreAlertViewDelegate* delegate,
                                 qreal top, qreal center)
    : delegate_(delegate), top_(top), center_(center) {
    build(images, true);
}

void KRMoreAlertView::build(const QJsonArray& entries, bool icons) {
    window_ = ui::Window::keyWindow();
    setFrame(window_ ? window_->bounds() : ui::Screen::bounds());
    const QRectF whole = bounds();

    viewContent_ = new ui::View(whole);
    viewContent_->setBackgroundColor(Qt::transparent);
    addSubview(viewContent_);
    // Fills the whole view and is added before the panel, so it gets the taps that land beside the
    // panel.
    auto* outside = new ui::Button(whole);
    outside->setBackgroundColor(Qt::transparent);
    outside->addAction(ui::ControlEvent::TouchUpInside, this, [this] { dismissAlert(); });
    viewContent_->addSubview(outside);

    auto* pointer = new ui::ImageView(ui::Image::named("Triangles.png"));
    // center_ is the pointer's horizontal middle and top_ its upper edge, both in this view's
    // coordinates: a centre of 290 puts its left edge at 282.
    pointer->setFrame(QRectF(center_ - kPointerWidth / 2, top_, kPointerWidth, kPointerHeight));
    viewContent_->addSubview(pointer);
    pointer_ = pointer;

    qreal width = icons ? 120 : 100;
    // The pointer's height serves as the right margin too. With titles only and a width of 320,
    // left is 320 - 100 - 11 = 209. A centre of 290 keeps that; a centre of 160 would lie left of
    // the panel, so the panel becomes 160 wide and starts at 80, centred under the pointer.
    qreal left = whole.width() - width - kPointerHeight;
    if (left > center_) {
        width = 160;
        left = center_ - width / 2;
    }
    const qreal panelTop = pointer_->frame().bottom();
    const qreal rowsHeight = kRowHeight * entries.size();
    // At most half the room below the pointer. With the panel at 75 in a view 568 high the limit
    // is 246.5: six rows need 240 and fit, seven need 280 and scroll.
    const qreal height = std::min(rowsHeight, (whole.height() - panelTop) / 2);
    panel_ = new ui::ScrollView(QRectF(left, panelTop, width, height));
    panel_->setShowsHorizontalScrollIndicator(false);
    panel_->setShowsVerticalScrollIndicator(false);
    panel_->setBackgroundColor(QColor(102, 102, 102));
    panel_->setCornerRadius(2);
    // Keeps the full height of the rows, so those beyond the limit can be scrolled to.
    panel_->setContentSize(QSizeF(width, rowsHeight));
    viewContent_->addSubview(panel_);

    for (int i = 0; i < entries.size(); ++i) {
        // An entry that is not an object reads as an empty one and still gets a row, so row
        // numbers match the entries.
        const QJsonObject entry = entries.at(i).toObject();
        // didIsButton() works the index out from this y, so the spacing and the direct placement
        // in the panel have to stay.
        auto* row = new ui::Button(QRectF(0, i * kRowHeight, width, kRowHeight));
        row->setBackgroundColor(Qt::transparent);
        row->setTitleFont(fonts::systemFont(14));
        row->setTitleColor(Qt::white);
        row->setBackgroundImage(ui::Image(), ui::StateNormal);
        if (icons) {
            auto* icon = new ui::ImageView(ui::Image::named(entry.value("imageIcon").toString()));
            icon->setFrame(QRectF(15, (kRowHeight - 17) / 2, 17, 17));
            // Icon, label and separator refuse touches so that a tap on them goes to the row's
            // button.
            icon->setUserInteractionEnabled(false);
            row->addSubview(icon);
            // The title starts at 47, after a margin, the icon and a gap, which leaves 73 of the
            // 120 points.
            auto* title = new ui::Label(QRectF(15 + 17 + 15, 0, width - 47, kRowHeight));
            title->setFont(fonts::systemFont(14));
            title->setTextColor(Qt::white);
            title->setText(entry.value("title").toString());
            title->setUserInteractionEnabled(false);
            row->addSubview(title);
        } else {
            row->setTitle(entry.value("title").toString());
        }
        // The last row gets no separator, as nothing follows it.
        if (i + 1 < entries.size()) {
            auto* separator = new ui::View(QRectF(0, kRowHeight - 1, width, 1));
            separator->setBackgroundColor(QColor(90, 90, 90));
            separator->setUserInteractionEnabled(false);
            row->addSubview(separator);
        }
        // The pressed shade is set by hand, and the two release handlers below take it off again.
        row->addAction(ui::ControlEvent::TouchDown, this,
                       [row] { row->setBackgroundColor(QColor(86, 86, 86)); });
        row->addAction(ui::ControlEvent::TouchUpOutside, this,
                       [row] { row->setBackgroundColor(Qt::transparent); });
        row->addAction(ui::ControlEvent::TouchUpInside, this, [this, row] {
            row->setBackgroundColor(Qt::transparent);
            didIsButton(row);
        });
        panel_->addSubview(row);
        rows_ << row;
    }
}

void KRMoreAlertView::show() {
    // Checking both flags covers the fade-in as well, when isShowing_ is still false.
    if (isShowing_ || appearing_) {
        return;
    }
    appearing_ = true;
    if (window_) {
        window_->addSubview(this);
    }
    viewContent_->setAlpha(0);
    QPointer<KRMoreAlertView> self(this);
    animate(
        kFadeSeconds, [this] { viewContent_->setAlpha(1); },
        [self](bool) {
            // Closed while it faded in: it stays closed.
            if (self && self->appearing_) {
                self->appearing_ = false;
                self->isShowing_ = true;
            }
        });
}

// Also from the middle of the fade-in, as a tap then means what it means once it is in.
void KRMoreAlertView::removeSuperview() {
    if (!isShowing_ && !appearing_) {
        return;
    }
    // Tells a fade-in completion that comes later not to set isShowing_.
    appearing_ = false;
    QPointer<KRMoreAlertView> self(this);
    animate(
        kFadeSeconds, [this] { setAlpha(0); },
        [self](bool) {
            if (self) {
                self->isShowing_ = false;
                self->removeFromSuperview();
                self->deleteLater();
            }
        });
}

void KRMoreAlertView::didIsButton(ui::Button* row) {
    dismissAlert();
    // The row's frame is relative to the scrolled content, so scrolling does not alter the result:
    // y 80 gives 2. Rounding absorbs small fractions in the position.
    const qint64 index = std::llround(row->frame().y() / kRowHeight);
    if (KRMoreAlertViewDelegate* delegate = delegate_.get()) {
        // The menu is still valid here, as its deletion is deferred until after the fade-out.
        delegate->krMoreAlertView(this, index);
    }
}
