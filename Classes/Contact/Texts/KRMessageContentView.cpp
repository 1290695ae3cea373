/*
 * Builds a white box around one text view and shows either a counter or an edit button with it,
 * depending on the status given at construction. The getters create the parts on first use, placed
 * by made_, and createViewWithEdit adds them and sets what is visible and editable. Later the
 * counter follows calls to changeWordNum, and a tap on the button is passed to the delegate.
 */
#include "KRMessageContentView.h"

#include "KRMessageText.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"

KRMessageContentView::KRMessageContentView(const QRectF& frame, int status)
    : ui::View(frame), made_(frame) {
    createViewWithEdit(status);
}

// The button and the counter are both created in either state and one is hidden, so the getters
// always return a view that is part of the box. A status other than kEditing gives the preview.
void KRMessageContentView::createViewWithEdit(int status) {
    setBackgroundColor(Qt::white);
    const bool editing = status == kEditing;
    addSubview(contentTextView());
    addSubview(editMessageButton());
    addSubview(wordNumberLabel());
    editMessageButton()->setHidden(editing);
    wordNumberLabel()->setHidden(!editing);
    contentTextView()->setUserInteractionEnabled(editing);
}

ui::TextView* KRMessageContentView::contentTextView() {
    if (!contentTextView_) {
        // Leaves 15 at each side and 10 above and below: a box 85 high has 65 for the text.
        contentTextView_ =
            new ui::TextView(QRectF(15, 10, made_.width() - 30, made_.height() - 20));
        // The box keeps its height: a longer text scrolls rather than growing the view.
        contentTextView_->setLineLimits(1, 1);
        contentTextView_->setTextColor(QColor(51, 51, 51));
        contentTextView_->setDelegate(this);
    }
    return contentTextView_;
}

ui::Button* KRMessageContentView::editMessageButton() {
    if (!editMessageButton_) {
        editMessageButton_ =
            new ui::Button(QRectF(made_.width() - 45, made_.height() - 45, 45, 45));
        editMessageButton_->setImage(ui::Image::named("delivery_messageedit"));
        editMessageButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                      [this] { onClickEditMessageButton(); });
    }
    return editMessageButton_;
}

ui::Label* KRMessageContentView::wordNumberLabel() {
    if (!wordNumberLabel_) {
        // Shares the bottom right corner with the edit button, so showing both would make them
        // overlap.
        wordNumberLabel_ = new ui::Label(QRectF(made_.width() - 80, made_.height() - 33, 70, 33));
        wordNumberLabel_->setTextColor(KRMessageText::fixedPartGrey());
        wordNumberLabel_->setFont(fonts::systemFont(14));
        wordNumberLabel_->setTextAlignment(Qt::AlignRight);
        // Shown until the first changeWordNum. The limit is written out in both places, so they
        // have to change together.
        wordNumberLabel_->setText(QStringLiteral("0/70"));
    }
    return wordNumberLabel_;
}

void KRMessageContentView::changeWordNum(qint64 count) {
    wordNumberLabel()->setText(QStringLiteral("%1/70").arg(count));
}

void KRMessageContentView::onClickEditMessageButton() {
    // Does nothing without a living delegate.
    if (KRMessageContentViewDelegate* delegate = delegate_.get()) {
        delegate->onClickEditMessageButton();
    }
}
