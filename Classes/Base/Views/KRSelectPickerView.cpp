/*
 * Builds a bottom panel of wheels under a title bar and passes its taps on to a delegate. The
 * constructor creates the views and wires the buttons; layoutSubviews() alone gives them their
 * frames. Cancel, save and a tap on the backdrop go through closingDelegate(), which settles the
 * wheels before the owner is told. The panel does not remove itself, so without a delegate those
 * taps change nothing. The owner also supplies the wheels' data source, which turnWheelsTo() needs
 * before it can do anything.
 */
#include "Base/Views/KRSelectPickerView.h"

#include "Base/Views/KRPanelBar.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/PickerView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"

KRSelectPickerView::KRSelectPickerView(const QRectF& frame) : ui::View(frame) {
    setBackgroundColor(Qt::transparent);

    backView_ = KRPanelBar::backdrop(this, [this] { onClickBackView(); });
    addSubview(backView_);

    pickerBackView_ = new ui::View;
    pickerBackView_->setBackgroundColor(Qt::white);
    addSubview(pickerBackView_);

    titleBarView_ = KRPanelBar::bar();
    pickerBackView_->addSubview(titleBarView_);
    cancelButton_ = KRPanelBar::button(QStringLiteral("取消"), QColor(102, 102, 102), this,
                                       [this] { pickerCancelClick(); });
    titleBarView_->addSubview(cancelButton_);
    titleLabel_ = KRPanelBar::title();
    titleBarView_->addSubview(titleLabel_);
    saveButton_ = KRPanelBar::button(QStringLiteral("保存"), QColor(32, 198, 122), this,
                                     [this] { pickerSaveClick(); });
    titleBarView_->addSubview(saveButton_);

    pickerView_ = new ui::PickerView;
    pickerView_->setBackgroundColor(Qt::white);
    pickerBackView_->addSubview(pickerView_);

    changeStatusButton_ = new ui::Button;
    changeStatusButton_->setHidden(true);
    changeStatusButton_->setTitleColor(QColor(153, 153, 153));
    changeStatusButton_->setTitleFont(fonts::systemFont(12));
    changeStatusButton_->setImageEdgeInsets(QMarginsF(85, 0, 0, 0));
    changeStatusButton_->setTitleEdgeInsets(QMarginsF(0, 0, 20, 0));
    changeStatusButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                   [this] { exchangeButtonClick(); });
    // Added after the wheel because it lies over the wheel's bottom right corner and has to stay
    // in front of it.
    pickerBackView_->addSubview(changeStatusButton_);

    // Comes last, since the layout uses every view created above.
    layoutSubviews();
}

void KRSelectPickerView::layoutSubviews() {
    const QRectF whole = bounds();
    backView_->setFrame(QRectF(QPointF(0, 0), whole.size()));
    pickerBackView_->setFrame(
        QRectF(0, whole.height() - kPanelHeight, whole.width(), kPanelHeight));
    const qreal width = pickerBackView_->frame().width();
    KRPanelBar::layOut(titleBarView_, width, cancelButton_, titleLabel_, saveButton_);
    // The bar's 46 and the wheel's 216 make up the panel's 262, so a change to one height needs a
    // change to the others.
    pickerView_->setFrame(QRectF(0, kBarHeight, width, 216));
    changeStatusButton_->setFrame(QRectF(width - 110, kPanelHeight - 30, 110, 30));
}

void KRSelectPickerView::setTitle(const QString& title) {
    title_ = title;
    titleLabel_->setText(title);
}

void KRSelectPickerView::setUpExchangeButtonWithTitle(const QString& title,
                                                      const QString& imageName) {
    changeStatusButton_->setTitle(title);
    changeStatusButton_->setImage(ui::Image::named(imageName));
    // The button starts hidden, so it appears only on panels that call this method.
    changeStatusButton_->setHidden(false);
}

void KRSelectPickerView::turnWheelsTo(std::initializer_list<qint64> positions) {
    ui::PickerViewDataSource* source = pickerView_->dataSource();
    if (!source) {
        return;
    }
    // The lists may have been rebuilt since the wheels were loaded; a wheel still sized for
    // the old one would clamp the row, or offer rows with nothing behind them.
    pickerView_->reloadAllComponents();
    int component = 0;
    for (const qint64 position : positions) {
        const int rows = source->numberOfRowsInComponent(pickerView_, component);
        // Also keeps the modulo from dividing by zero. With 12 rows, position 14 turns the wheel
        // to row 2.
        if (rows > 0) {
            pickerView_->selectRow(int(position % rows), component, false);
        }
        // Counts wheels without rows too, so each later position still meets its own wheel.
        ++component;
    }
}

void KRSelectPickerView::pickerCancelClick() {
    if (KRSelectPickerViewDelegate* delegate = closingDelegate()) {
        delegate->cancelPickerView(this);
    }
}

void KRSelectPickerView::pickerSaveClick() {
    if (KRSelectPickerViewDelegate* delegate = closingDelegate()) {
        delegate->savePickerView(this);
    }
}

// A save or a cancel closes the panel. Its owner hears first of every row the wheels show, so
// what it saves is what the courier sees, and no glide still running tells its row to an owner
// that has closed the panel.
KRSelectPickerViewDelegate* KRSelectPickerView::closingDelegate() {
    if (!delegate_.get()) {
        return nullptr;
    }
    pickerView_->finishGlides();
    // Read again, not kept from the check above: finishing the glides can run the owner's code,
    // and the delegate may be gone after it.
    return delegate_.get();
}

// Unlike save and cancel, this leaves any glide running, as it does not pass through
// closingDelegate().
void KRSelectPickerView::exchangeButtonClick() {
    if (KRSelectPickerViewDelegate* delegate = delegate_.get()) {
        delegate->changeToInputViewFromPickerView(this);
    }
}

QFont KRSelectPickerView::rowFont() {
    return fonts::boldSystemFont(15);
}

QColor KRSelectPickerView::rowColor() {
    return QColor(51, 51, 51);
}
