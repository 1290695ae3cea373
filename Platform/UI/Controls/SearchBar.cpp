/*
 * Joins a text field and a cancel button into one bar and passes their events on. The bar is the
 * field's delegate, so the field's questions and notices arrive in the textField methods and go on
 * to the bar's own delegate. Edits and cancel taps come in through control actions instead, which
 * tell the delegate first and then emit the signal. placeField works out both frames from the
 * bounds and showsCancel_.
 */
#include "SearchBar.h"

#include "Button.h"
#include "Fonts/Fonts.h"

namespace ui {

namespace searchbar {

constexpr qreal kSideInset = 8;
constexpr qreal kFieldHeight = 28;
constexpr qreal kCancelWidth = 56;

}  // namespace searchbar

// A frame with zero width and zero height is replaced by one of height kHeight, still without
// width; any other frame is kept as given.
SearchBar::SearchBar(const QRectF& frame)
    : View(frame.isNull() ? QRectF(0, 0, 0, kHeight) : frame),
      field_(new TextField),
      cancel_(new Button) {
    setBackgroundColor(QColor(201, 201, 206));
    field_->setBorderStyle(TextField::BorderStyle::RoundedRect);
    field_->setBackgroundColor(Qt::white);
    field_->setCornerRadius(5);
    field_->setFont(fonts::systemFont(14));
    field_->setClearButtonMode(TextField::ClearButtonMode::WhileEditing);
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setDelegate(this);
    field_->addAction(ControlEvent::EditingChanged, this, [this] {
        // Read once before the delegate runs, so the signal carries the same text even if the
        // delegate changes the field.
        const QString now = field_->text();
        if (delegate_) {
            delegate_->searchBarTextDidChange(this, now);
        }
        emit textDidChange(now);
    });
    addSubview(field_);

    cancel_->setTitle(QStringLiteral("取消"));
    cancel_->setTitleFont(fonts::systemFont(16));
    cancel_->setTitleColor(QColor(0, 122, 255));
    cancel_->setTitleColor(QColor(0, 122, 255, 90), StateHighlighted);
    cancel_->setHidden(true);
    cancel_->addAction(ControlEvent::TouchUpInside, this, [this] {
        if (delegate_) {
            delegate_->searchBarCancelButtonClicked(this);
        }
        emit cancelButtonClicked();
    });
    addSubview(cancel_);
    placeField(false);
}

QString SearchBar::text() const {
    return field_->text();
}

void SearchBar::setText(const QString& text) {
    field_->setText(text);
}

QString SearchBar::placeholder() const {
    return field_->placeholder();
}

void SearchBar::setPlaceholder(const QString& placeholder) {
    field_->setPlaceholder(placeholder, QColor(142, 142, 147));
}

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
    // A repeated call stops here, so it neither places the field again nor starts another
    // animation.
    if (shows == showsCancel_) {
        return;
    }
    showsCancel_ = shows;
    placeField(animated);
}

void SearchBar::layoutSubviews() {
    placeField(false);
}

void SearchBar::placeField(bool animated) {
    const QRectF b = bounds();
    // In a bar of 320 by 44 the field is 320 - 16 = 304 wide and sits 8 from the top. With the
    // cancel button it is 248 wide and ends at 256, 8 short of the button at 264.
    const qreal room = showsCancel_ ? searchbar::kCancelWidth : 0;
    const QRectF fieldFrame(searchbar::kSideInset, (b.height() - searchbar::kFieldHeight) / 2,
                            qMax<qreal>(0, b.width() - 2 * searchbar::kSideInset - room),
                            searchbar::kFieldHeight);
    // The button is placed even while hidden, and outside the animation: only the field's frame is
    // animated.
    cancel_->setFrame(
        QRectF(b.width() - searchbar::kCancelWidth, 0, searchbar::kCancelWidth, b.height()));
    cancel_->setHidden(!showsCancel_);
    if (animated) {
        // The block captures fieldFrame by reference, so it has to run before this method returns.
        View::animate(0.25, [&] { field_->setFrame(fieldFrame); });
    } else {
        field_->setFrame(fieldFrame);
    }
}

bool SearchBar::textFieldShouldBeginEditing(TextField* field) {
    Q_UNUSED(field);
    // With no delegate the answer is yes, and editing may begin.
    return !delegate_ || delegate_->searchBarShouldBeginEditing(this);
}

void SearchBar::textFieldDidBeginEditing(TextField* field) {
    Q_UNUSED(field);
    if (delegate_) {
        delegate_->searchBarTextDidBeginEditing(this);
    }
    emit textDidBeginEditing();
}

void SearchBar::textFieldDidEndEditing(TextField* field) {
    Q_UNUSED(field);
    if (delegate_) {
        delegate_->searchBarTextDidEndEditing(this);
    }
}

bool SearchBar::textFieldShouldChangeCharacters(TextField* field, int location, int length,
                                                const QString& replacement) {
    Q_UNUSED(field);
    return !delegate_ || delegate_->searchBarShouldChangeText(this, location, length, replacement);
}

bool SearchBar::textFieldShouldReturn(TextField* field) {
    Q_UNUSED(field);
    if (delegate_) {
        delegate_->searchBarSearchButtonClicked(this);
    }
    field_->resignFirstResponder();
    return false;
}

}  // namespace ui
