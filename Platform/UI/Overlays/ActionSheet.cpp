/*
 * Lays out a list of choices as two rounded blocks, one for the title and ordinary buttons and one
 * below it for cancel. The constructor registers the buttons with the base panel, and the order of
 * those calls fixes the indexes that styling and delegate calls use later. buildPanel() settles
 * the sheet's size, and place() then only moves it between its spot at the window's bottom and one
 * just below the edge. Taps and the end of the dismissal are passed on to the delegate, if there
 * is one.
 */
#include "ActionSheet.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Window.h"

namespace ui {

namespace {
constexpr qreal kSheetMargin = 8;
constexpr qreal kRowHeight = 57;
constexpr qreal kTitleHeight = 44;
}  // namespace

ActionSheet::ActionSheet(const QString& title, ActionSheetDelegate* delegate,
                         const QString& cancelButtonTitle, const QString& destructiveButtonTitle,
                         const QStringList& otherButtonTitles, QObject* parent)
    : PopupPanel(parent), title_(title), delegate_(delegate) {
    // An empty title adds no button and uses up no index: with no destructive title and two
    // others, the others are 0 and 1 and cancel is 2.
    if (!destructiveButtonTitle.isEmpty()) {
        destructive_ = addButtonWithTitle(destructiveButtonTitle);
    }
    for (const QString& other : otherButtonTitles) {
        addButtonWithTitle(other);
    }
    if (!cancelButtonTitle.isEmpty()) {
        cancel_ = addButtonWithTitle(cancelButtonTitle);
    }
}

void ActionSheet::showInView(View* view) {
    // Without a view the sheet goes over the key window.
    present(view ? view->hostWindow() : Window::keyWindow());
}

// Stacks everything downwards with y as the running height. A title and two buttons reach 44 + 2 *
// 57 = 158, cancel then covers 166 to 223, and the sheet is 231 high.
View* ActionSheet::buildPanel(const QSizeF& window) {
    const qreal width = window.width() - 2 * kSheetMargin;
    auto* sheet = new View;
    auto* group = new View;
    group->setBackgroundColor(QColor(248, 248, 248));
    group->setCornerRadius(13);
    group->setClipsToBounds(true);
    sheet->addSubview(group);
    qreal y = 0;
    if (!title_.isEmpty()) {
        auto* label = new Label(QRectF(kSheetMargin, 0, width - 2 * kSheetMargin, kTitleHeight));
        label->setFont(fonts::systemFont(13));
        label->setTextColor(QColor(143, 143, 143));
        label->setTextAlignment(Qt::AlignHCenter);
        label->setText(title_);
        group->addSubview(label);
        y += kTitleHeight;
    }
    auto styled = [&](int index, View* into, qreal top) {
        Button* b = makeButton(index);
        b->setFrame(QRectF(0, top, width, kRowHeight));
        b->setTitleFont(index == cancel_ ? fonts::boldSystemFont(20) : fonts::systemFont(20));
        b->setTitleColor(index == destructive_ ? QColor(255, 59, 48) : QColor(0, 122, 255));
        into->addSubview(b);
        // A button at the top of its block gets no line, so cancel has none, while the first
        // choice has one only when a title stands above it. The line is added after the button to
        // lie over it.
        if (top > 0) {
            auto* line = new View(QRectF(0, top, width, 0.5));
            line->setBackgroundColor(QColor(219, 219, 223));
            into->addSubview(line);
        }
    };
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i != cancel_) {
            styled(i, group, y);
            y += kRowHeight;
        }
    }
    group->setFrame(QRectF(0, 0, width, y));
    if (cancel_ >= 0) {
        auto* cancel = new View(QRectF(0, y + kSheetMargin, width, kRowHeight));
        cancel->setBackgroundColor(Qt::white);
        cancel->setCornerRadius(13);
        cancel->setClipsToBounds(true);
        styled(cancel_, cancel, 0);
        sheet->addSubview(cancel);
        y += kSheetMargin + kRowHeight;
    }
    // The extra margin in the height becomes the gap under the last block, since place() sets the
    // sheet flush with the window's bottom.
    sheet->setFrame(QRectF(kSheetMargin, 0, width, y + kSheetMargin));
    return sheet;
}

void ActionSheet::place(View* panel, const QSizeF& window, bool shown) {
    const QSizeF size = panel->frame().size();
    // In a window 800 high, a sheet 231 high has its top at 569 when shown and at 800, fully below
    // the edge, when not.
    const qreal top = shown ? window.height() - size.height() : window.height();
    panel->setFrame(QRectF(QPointF(kSheetMargin, top), size));
}

void ActionSheet::clicked(int index) {
    if (delegate_) {
        delegate_->actionSheetClickedButtonAtIndex(this, index);
    }
}

void ActionSheet::dismissed(int index) {
    if (delegate_) {
        delegate_->actionSheetDidDismissWithButtonIndex(this, index);
    }
}

}  // namespace ui
