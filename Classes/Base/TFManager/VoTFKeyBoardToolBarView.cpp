/*
 * Builds a bar of three buttons and a hint label and forwards taps to blocks that its owner sets.
 * Taps go through the public click methods, so code can trigger the same action by calling one of
 * them. The first and last flags enable or disable the two toggle buttons; which field is being
 * edited is left to the owner.
 */
#include "VoTFKeyBoardToolBarView.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"

namespace {

constexpr qreal kToggleWidth = 60;
constexpr qreal kDoneWidth = 56;
const QColor kTint(0, 122, 255);
const QColor kDisabled(190, 190, 196);

ui::Button* barButton(const QString& title) {
    auto* button = new ui::Button;
    button->setTitle(title);
    button->setTitleFont(fonts::systemFont(15));
    button->setTitleColor(kTint);
    button->setTitleColor(kDisabled, ui::StateDisabled);
    return button;
}

}  // namespace

VoTFKeyBoardToolBarView::VoTFKeyBoardToolBarView(const QRectF& frame)
    : View(frame),
      preBtn_(barButton(QStringLiteral("上一项"))),
      nextBtn_(barButton(QStringLiteral("下一项"))),
      doneBtn_(barButton(QStringLiteral("完成"))),
      msgLabel_(new ui::Label) {
    setBackgroundColor(QColor(247, 247, 249));
    setBorder(0.5, QColor(204, 204, 204));
    msgLabel_->setFont(fonts::systemFont(13));
    msgLabel_->setTextColor(QColor(140, 140, 146));
    msgLabel_->setTextAlignment(Qt::AlignCenter);
    // The casts give the braced list a single element type, which could not be deduced from a mix
    // of Button and Label pointers.
    for (ui::View* v : {static_cast<ui::View*>(preBtn_), static_cast<ui::View*>(nextBtn_),
                        static_cast<ui::View*>(msgLabel_), static_cast<ui::View*>(doneBtn_)}) {
        addSubview(v);
    }
    preBtn_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { preBtnClick(); });
    nextBtn_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { nextBtnClick(); });
    doneBtn_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { doneBtnClick(); });
    layoutSubviews();
}

VoTFKeyBoardToolBarView* VoTFKeyBoardToolBarView::keyBoardToolBarView() {
    return new VoTFKeyBoardToolBarView;
}

void VoTFKeyBoardToolBarView::layoutSubviews() {
    const QRectF b = bounds();
    preBtn_->setFrame(QRectF(0, 0, kToggleWidth, b.height()));
    nextBtn_->setFrame(QRectF(kToggleWidth, 0, kToggleWidth, b.height()));
    doneBtn_->setFrame(QRectF(b.width() - kDoneWidth, 0, kDoneWidth, b.height()));
    const qreal left = 2 * kToggleWidth;
    // The label gets what the buttons leave: at the default width of 375 that is 375 - 120 - 56 =
    // 199. On a bar narrower than 176 the difference would be negative, so it is held at 0.
    msgLabel_->setFrame(QRectF(left, 0, qMax<qreal>(0, b.width() - left - kDoneWidth), b.height()));
}

void VoTFKeyBoardToolBarView::preBtnClick() {
    // Calling an empty std::function throws, so a tap without a block has to stop here. The other
    // two click methods do the same.
    if (preClickBlock_) {
        preClickBlock_();
    }
}

void VoTFKeyBoardToolBarView::nextBtnClick() {
    if (nextClickBlock_) {
        nextClickBlock_();
    }
}

void VoTFKeyBoardToolBarView::doneBtnClick() {
    if (doneClickBlock_) {
        doneClickBlock_();
    }
}

void VoTFKeyBoardToolBarView::setIsFirst(bool isFirst) {
    isFirst_ = isFirst;
    preBtn_->setEnabled(!isFirst);
}

void VoTFKeyBoardToolBarView::setIsLast(bool isLast) {
    isLast_ = isLast;
    nextBtn_->setEnabled(!isLast);
}

void VoTFKeyBoardToolBarView::setHideToggleBtnsForSingleTF(bool hide) {
    hideToggle_ = hide;
    if (hide) {
        preBtn_->setHidden(true);
        nextBtn_->setHidden(true);
    }
}

void VoTFKeyBoardToolBarView::setMsg(const QString& msg) {
    msg_ = msg;
    msgLabel_->setText(msg);
}
