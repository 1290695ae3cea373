/*
 * Builds a centred message box of fixed width whose height follows from its texts and buttons. The
 * constructor registers the buttons with the base panel, show() presents over the key window, and
 * buildPanel() fills the box from top to bottom with one running y. Button indexes are set by the
 * order of registration and do not change when the layout shows the buttons in another order, so
 * the delegate can rely on them.
 */
#include "AlertView.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Window.h"

namespace ui {

namespace {
constexpr qreal kAlertPadding = 16;
constexpr qreal kButtonHeight = 44;
const QColor kTint(0, 122, 255);
const QColor kRule(219, 219, 223);

// The line has no parent yet; the caller has to add it to the box.
View* rule(const QRectF& frame) {
    auto* line = new View(frame);
    line->setBackgroundColor(kRule);
    return line;
}
}  // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles,
                     QObject* parent)
    : PopupPanel(parent), title_(title), message_(message), delegate_(delegate) {
    // Cancel is registered first, so it is index 0 and the others start at 1; without a cancel
    // title the others start at 0.
    if (!cancelButtonTitle.isEmpty()) {
        cancel_ = addButtonWithTitle(cancelButtonTitle);
    }
    for (const QString& other : otherButtonTitles) {
        addButtonWithTitle(other);
    }
}

void AlertView::show() {
    present(Window::keyWindow());
}

View* AlertView::buildPanel(const QSizeF& window) {
    Q_UNUSED(window);
    auto* box = new View;
    box->setBackgroundColor(QColor(248, 248, 248));
    box->setCornerRadius(12);
    box->setClipsToBounds(true);
    const qreal textWidth = kWidth - 2 * kAlertPadding;
    qreal y = kAlertPadding + 4;
    // Adds one text at y and moves y past it plus a gap of 4; an empty text leaves no gap.
    // Starting at 20, a title 20 high and a message 16 high bring y to 44 and then 64.
    auto addText = [&](const QString& text, const QFont& font) {
        if (text.isEmpty()) {
            return;
        }
        ParagraphStyle style;
        style.alignment = Qt::AlignHCenter;
        // Measured with the same font, width and paragraph style the label gets, so the wrapped
        // text fits its frame.
        const qreal h = TextLayout::boundingSize(text, font, textWidth, style).height();
        auto* label = new Label(QRectF(kAlertPadding, y, textWidth, h));
        label->setAttributedText({text, font, Qt::black, style});
        label->setNumberOfLines(0);
        box->addSubview(label);
        y += h + 4;
    };
    addText(title_, fonts::boldSystemFont(17));
    addText(message_, fonts::systemFont(13));
    // Takes back the gap of 4 after the last text, which leaves 16 between that text and the
    // buttons.
    y += kAlertPadding - 4;
    const int count = numberOfButtons();
    auto styled = [&](int index, const QRectF& frame) {
        Button* b = makeButton(index);
        b->setFrame(frame);
        b->setTitleColor(kTint);
        b->setTitleFont(index == cancel_ ? fonts::boldSystemFont(17) : fonts::systemFont(17));
        box->addSubview(b);
    };
    // Exactly two buttons share one row with index 0 on the left, which is where cancel goes if
    // there is one.
    if (count == 2) {
        box->addSubview(rule(QRectF(0, y, kWidth, 0.5)));
        styled(0, QRectF(0, y, kWidth / 2, kButtonHeight));
        styled(1, QRectF(kWidth / 2, y, kWidth / 2, kButtonHeight));
        box->addSubview(rule(QRectF(kWidth / 2, y, 0.5, kButtonHeight)));
        y += kButtonHeight;
    } else {
        // Any other number is stacked with cancel moved to the bottom: for cancel 0 and others 1
        // and 2 the order is 1, 2, 0. Only the position changes, and makeButton() still gets the
        // original index.
        QList<int> order;
        for (int i = 0; i < count; ++i) {
            if (i != cancel_) {
                order << i;
            }
        }
        if (cancel_ >= 0) {
            order << cancel_;
        }
        for (int i : order) {
            box->addSubview(rule(QRectF(0, y, kWidth, 0.5)));
            styled(i, QRectF(0, y, kWidth, kButtonHeight));
            y += kButtonHeight;
        }
    }
    box->setFrame(QRectF(0, 0, kWidth, y));
    return box;
}

// Gives the same centred frame whether shown or not, so the box does not slide: 200 high in a
// window of 800, its top is at 300 both times.
void AlertView::place(View* panel, const QSizeF& window, bool shown) {
    Q_UNUSED(shown);
    const QSizeF size = panel->frame().size();
    panel->setFrame(QRectF(
        QPointF((window.width() - size.width()) / 2, (window.height() - size.height()) / 2), size));
}

void AlertView::clicked(int index) {
    // Without a delegate the choice goes unreported.
    if (delegate_) {
        delegate_->alertViewClickedButtonAtIndex(this, index);
    }
}

void AlertView::dismissed(int index) {
    if (delegate_) {
        delegate_->alertViewDidDismissWithButtonIndex(this, index);
    }
}

}  // namespace ui
