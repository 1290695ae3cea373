/*
 * Runs the form that binds a bank card: the holder's name, the bank, the card number and the city.
 * The bank list is asked for on loading, and two sliding pickers fill the bank and the city from
 * it and from the City tables. "绑定" checks the fields, sends one request at a time and waits for
 * interface(), which tells the two answers apart by their KRInterface. A success marks the
 * wallet's record as bound and returns to the wallet. Picker callbacks serve both pickers and tell
 * them apart by the view passed in.
 */
#include "KRAddBankCardViewController.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/Utils/StringExtensions.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/KRLineView.h"
#include "Base/Views/MessageHUD.h"
#include "Fonts/Fonts.h"
#include "Model/City.h"
#include "MyCenter/Wallet/KRBankSucceeView.h"
#include "MyCenter/Wallet/KRMoneyForm.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "Network/KRInterface.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Views/Image.h"

#include <QPointer>

namespace kraddbankcard {

constexpr int kBankList = 0x19;
constexpr int kAddCard = 0x20;
const QColor kLine(233, 233, 233);
const QColor kGreen(32, 198, 122);
// Shared by the opening and the closing of the bank panel, whose dimming layer fades in step; the
// city picker has times of its own.
constexpr double kSlideSeconds = 0.35;

QString textOf(const QJsonObject& entry, const char* key) {
    return KRValue::textValue(entry.value(QLatin1String(key)));
}

}  // namespace kraddbankcard

KRAddBankCardViewController::KRAddBankCardViewController()
    : dictCard_{{QStringLiteral("bankName"), QString(QLatin1String(""))},
                {QStringLiteral("bankId"), QString(QLatin1String(""))}} {}

KRAddBankCardViewController::~KRAddBankCardViewController() = default;

void KRAddBankCardViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(238, 238, 238));
    adaptNavBarWithBgTag(2, QStringLiteral("添加银行卡"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);
    krCreateForViewControl();
    queryByCards();
}

void KRAddBankCardViewController::krCreateForViewControl() {
    detailScroll_ = KRMoneyForm::formScroll(view());

    createRow(0, QStringLiteral("请绑定持卡人本人的银行卡（储蓄卡）"), 12);
    textUserName_ =
        createField(createRow(1, QStringLiteral("持卡人"), 14), QStringLiteral("请输入真实姓名"));
    textUserName_->setText(KRValue::textValue(KRLocalUserInfoUtils::getUserName()));
    // The name comes from the stored user info and can't be edited by touch.
    textUserName_->setUserInteractionEnabled(false);
    textUserName_->addAction(ui::ControlEvent::EditingChanged, this,
                             [this] { clickWithTextNameChange(textUserName_); });
    bankButton_ = createRow(2, QStringLiteral("银行类型"), 14);
    textBankName_ = createField(bankButton_, QStringLiteral("请选择"));
    // The field only displays the choice. With its touches off, a tap reaches the row's button,
    // which opens the picker, and no keyboard comes up. The city field below works the same way.
    textBankName_->setUserInteractionEnabled(false);
    bankButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                           [this] { createPickerView(bankButton_); });
    textBankNumber_ =
        createField(createRow(3, QStringLiteral("卡号"), 14), QStringLiteral("请输入卡号"));
    textBankNumber_->setKeyboardType(ui::KeyboardType::NumberPad);
    cityButton_ = createRow(4, QStringLiteral("开卡城市"), 14);
    textCardCity_ = createField(cityButton_, QStringLiteral("请选择"));
    textCardCity_->setUserInteractionEnabled(false);
    cityButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                           [this] { createPickerView(cityButton_); });

    const qreal w = detailScroll_->frame().width();
    // Rows 0 to 4 fill five row heights and the button starts 30 points below them. Another row
    // means changing the 5 here and the last index in createRow().
    btnSubmit_ = new ui::Button(QRectF(45, 5 * kRowHeight + 30, w - 90, 40));
    btnSubmit_->setBackgroundColor(kraddbankcard::kGreen);
    btnSubmit_->setCornerRadius(2);
    btnSubmit_->setTitle(QStringLiteral("绑定"));
    btnSubmit_->setTitleColor(Qt::white);
    btnSubmit_->setTitleFont(fonts::systemFont(16));
    btnSubmit_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithSubmit(); });
    detailScroll_->addSubview(btnSubmit_);
}

ui::Button* KRAddBankCardViewController::createRow(int index, const QString& title,
                                                   qreal titleSize) {
    ui::Button* row = KRMoneyForm::formRow(detailScroll_, index, title, titleSize);
    // A rule under every row but the last: the note's across the width, the others inset.
    if (index < 4) {
        const qreal w = detailScroll_->frame().width();
        const qreal x = index == 0 ? 0 : 15;
        detailScroll_->addSubview(KRLineView::lineWithFrame(
            QRectF(x, (index + 1) * kRowHeight - 0.5, w - x, 0.5), kraddbankcard::kLine));
    }
    return row;
}

ui::TextField* KRAddBankCardViewController::createField(ui::Button* row,
                                                        const QString& placeholder) {
    ui::TextField* field = KRMoneyForm::formField(row, 90, placeholder);
    // The delegate brings every field's edits to textFieldShouldChangeCharacters(), which sorts
    // them out by field.
    field->setDelegate(this);
    return field;
}

void KRAddBankCardViewController::queryByCards() {
    // The answer arrives in interface(), which recognises it by comparing with interfaceBanks_;
    // the binding uses a KRInterface of its own for the same reason.
    KRInterface::interfaceIn(interfaceBanks_, this)->interfaceWithType(kraddbankcard::kBankList);
}

bool KRAddBankCardViewController::textFieldShouldChangeCharacters(ui::TextField* field,
                                                                  int location, int length,
                                                                  const QString& replacement) {
    if (field == textUserName_) {
        // The edit is judged by the text it would produce, before it lands in the field.
        const QString t = field->text().replace(location, length, replacement);
        if (StringExtensions::countChineseStringLength(t) > kHolderNameLimit) {
            // The cut text is set by hand and the edit then refused; accepting it as well would
            // apply the replacement a second time.
            field->setText(StringExtensions::leftWithinChineseLength(t, kHolderNameLimit));
            return false;
        }
        return true;
    }
    if (field != textBankNumber_) {
        return true;
    }
    const QString t = field->text().replace(location, length, replacement);
    // The comparison is strict, so the longest number accepted has one digit less than
    // kCardNumberLimit. A paste that would go over is refused whole, not cut.
    return StringExtensions::isNumberValid(t) && t.length() < kCardNumberLimit;
}

void KRAddBankCardViewController::clickWithTextNameChange(ui::TextField* field) {
    if (field != textUserName_) {
        return;
    }
    // This looks at text already in the field, where textFieldShouldChangeCharacters() judges an
    // edit before it is made. Both cut at the same limit.
    const QString t = field->text();
    if (StringExtensions::countChineseStringLength(t) > kHolderNameLimit) {
        field->setText(StringExtensions::leftWithinChineseLength(t, kHolderNameLimit));
    }
}

bool KRAddBankCardViewController::textFieldShouldReturn(ui::TextField* field) {
    if (field == textUserName_) {
        textBankNumber_->becomeFirstResponder();
    }
    return true;
}

void KRAddBankCardViewController::setBankButtonStatusWithInfoInput() {
    const bool ready = selectedPv_ && !selectedPv_->name.isEmpty() && selectedCt_ &&
                       !selectedCt_->name.isEmpty() && textBankNumber_->text().length() >= 13 &&
                       !kraddbankcard::textOf(dictCard_, "bankId").isEmpty() &&
                       StringExtensions::countChineseStringLength(textUserName_->text()) != 0;
    btnSubmit_->setBackgroundColor(ready ? kraddbankcard::kGreen : QColor(188, 188, 188));
    btnSubmit_->setUserInteractionEnabled(ready);
}

// While a binding is out "绑定" is grey and takes no taps: a second binding could not go out
// before the first is answered, and the fields may have changed since the first went.
void KRAddBankCardViewController::setBindHeld(bool held) {
    btnSubmit_->setBackgroundColor(held ? QColor(188, 188, 188) : kraddbankcard::kGreen);
    btnSubmit_->setUserInteractionEnabled(!held);
}

void KRAddBankCardViewController::onClickWithTap() {
    view()->endEditing();
}

// Returns the message of the first check that fails, in the order name, number, bank, city, or an
// empty string when the form may be sent. The courier thus sees one message at a time.
QString KRAddBankCardViewController::firstFailure() const {
    const int nameLength = StringExtensions::countChineseStringLength(textUserName_->text());
    // The count weighs a Chinese character as two, which is how 4 to 10 here matches the 2 to 5
    // characters of the message: a name of three characters counts 6 and passes.
    if (nameLength < 4 || nameLength > 10) {
        return QStringLiteral("姓名长度只能是2-5位");
    }
    if (textBankNumber_->text().length() < 16) {
        return QStringLiteral("请输入正确的银行卡号");
    }
    if (kraddbankcard::textOf(dictCard_, "bankId").isEmpty()) {
        return QStringLiteral("请选择银行类型");
    }
    if (CustomStringUtils::isBlankString(textCardCity_->text())) {
        return QStringLiteral("请选择开卡城市");
    }
    return QString();
}

void KRAddBankCardViewController::onClickWithSubmit() {
    const QString failure = firstFailure();
    if (!failure.isEmpty()) {
        MessageHUD::showError(failure);
        return;
    }
    addCard();
}

void KRAddBankCardViewController::addCard() {
    // One binding at a time until the service answers.
    if (addCardPending_) {
        return;
    }
    // The flag and the grey button are set before the request goes out, so that even an answer
    // given within the call would find them set and release them.
    addCardPending_ = true;
    setBindHeld(true);
    // The province and city go out as the wheel rows kept by savePickerView(), written as text:
    // the third province with its first city sends "2" and "0".
    const QJsonObject param{
        {QStringLiteral("name"), textUserName_->text()},
        {QStringLiteral("bankId"), kraddbankcard::textOf(dictCard_, "bankId")},
        {QStringLiteral("cardNum"), textBankNumber_->text()},
        {QStringLiteral("provId"), QString::number(selectedProvince_)},
        {QStringLiteral("cityId"), QString::number(selectedCity_)},
    };
    KRInterface::interfaceIn(interfaceAddCard_, this)
        ->interfaceWithType(kraddbankcard::kAddCard, param);
}

void KRAddBankCardViewController::interface(KRInterface* interface, const KRResult& result,
                                            const KRError& error) {
    // A null interface must stop here: it would compare equal to a request member that is still
    // empty and be taken for that request's answer.
    if (!interface) {
        return;
    }
    if (interface == interfaceBanks_.get()) {
        banksAnswered(result, error);
        return;
    }
    if (interface != interfaceAddCard_.get()) {
        return;
    }
    // The hold is lifted before the error is looked at, so a failed binding can be sent again. The
    // fields are cleared further down, on success only, and a failure keeps what was typed.
    addCardPending_ = false;
    setBindHeld(false);
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    textUserName_->setText(QString());
    textBankName_->setText(QString());
    textBankNumber_->setText(QString());
    (new KRBankSucceeView(QStringLiteral("绑定成功")))->show();
    // The wallet shows its record until its next answer: a card is bound from now on, and its
    // rows lead to the cash-out and the card, not to a second binding.
    if (KRMyWalletViewController* wallet = KRMyWalletViewController::firstInStack(this)) {
        // The wallet may have no record yet, in which case there is nothing to mark.
        if (const KRMyWalletPtr record = wallet->myWallet()) {
            record->binding = 1;
            record->changedHere();
        }
    }
    clickWithCards();
}

void KRAddBankCardViewController::banksAnswered(const KRResult& result, const KRError& error) {
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // A result without a value is read as an empty object. The order of this list is the order of
    // the bank wheel, and pickerSaveClick() finds the chosen bank by its row number, so the list
    // must not be reordered while the wheel is showing.
    arrayBankCard_ << KRValue::dictionariesOf(
        result.value_or(QJsonObject()).value(QStringLiteral("bankList")));
}

// The card's answer takes the courier back to the wallet; one who went on meanwhile (an order's
// pop-up opened over the form) stays where they went.
void KRAddBankCardViewController::clickWithCards() {
    // Without a wallet in the stack nothing happens here and the form stays open.
    if (KRMyWalletViewController* wallet = KRMyWalletViewController::firstInStack(this)) {
        ViewControllerUtils::returnTo(this, wallet);
    }
}

void KRAddBankCardViewController::onClickWithBarBack() {
    // Going back leads straight to the wallet, past any screens between it and this one; with no
    // wallet in the stack it goes back a single screen.
    if (KRMyWalletViewController* wallet = KRMyWalletViewController::firstInStack(this)) {
        navigationController()->popToViewController(wallet, true);
        return;
    }
    onClickLeftItem();
}

void KRAddBankCardViewController::onClickLeftItem() {
    navigationController()->popViewController(true);
}

// The pickers.

void KRAddBankCardViewController::createBlackBackView() {
    // The layer is made once, hidden and fully transparent, and kept between openings, unlike the
    // bank panel. showPicker() unhides it and fades it in.
    if (!viewBlack_) {
        viewBlack_ = new ui::View(view()->bounds());
        viewBlack_->setBackgroundColor(Qt::black);
        viewBlack_->setAlpha(0);
        viewBlack_->setHidden(true);
        view()->addSubview(viewBlack_);
    }
}

void KRAddBankCardViewController::createBankPanel() {
    if (viewSuperPicker_) {
        return;
    }
    const QRectF area = view()->bounds();
    // The top lies at the view's height, just below the visible area, from where showPicker()
    // slides the panel up. The member must be set before makeButton() is used, since that adds its
    // buttons to it.
    viewSuperPicker_ = new ui::View(QRectF(0, area.height(), area.width(), kPanelHeight));
    viewSuperPicker_->setBackgroundColor(QColor(253, 253, 253));
    auto makeButton = [this](const QRectF& frame, const QString& title) {
        auto* button = new ui::Button(frame);
        button->setTitle(title);
        button->setTitleColor(kraddbankcard::kGreen);
        button->setTitleFont(fonts::systemFont(14));
        button->setAdjustsImageWhenHighlighted(false);
        viewSuperPicker_->addSubview(button);
        return button;
    };
    pickerCancel_ = makeButton(QRectF(0, 0, 60, 40), QStringLiteral("取消"));
    pickerCancel_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { pickerCancelClick(); });
    pickerSave_ = makeButton(QRectF(area.width() - 60, 0, 60, 40), QStringLiteral("保存"));
    pickerSave_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { pickerSaveClick(); });
    view()->addSubview(viewSuperPicker_);
}

void KRAddBankCardViewController::createPickerView(ui::Button* sender) {
    // The keyboard is put away first, so it doesn't stand where the picker slides in.
    view()->endEditing();
    createBlackBackView();
    if (sender == bankButton_) {
        createBankPanel();
        // A wheel exists here only while its panel is still open, because removePicker() clears
        // both pointers together.
        if (bankPickerView_) {
            bankPickerView_->setHidden(false);
        } else {
            bankPickerView_ =
                new ui::PickerView(QRectF(0, kPanelHeight - 216, view()->bounds().width(), 216));
            bankPickerView_->setBackgroundColor(Qt::white);
            // bankPickerView_ is assigned before the wheel gets its data source: the callbacks
            // compare with that member, and an unknown wheel would be answered as the city picker,
            // with two components.
            bankPickerView_->setDataSource(this);
            bankPickerView_->setDelegate(this);
            viewSuperPicker_->addSubview(bankPickerView_);
            bankPickerView_->reloadAllComponents();
        }
        isBankPicker_ = true;
        showPicker();
        return;
    }
    if (!selectPickerView_) {
        const QRectF area = view()->bounds();
        // Built at the first opening and then kept; closing only slides it below the edge, where
        // it also starts.
        selectPickerView_ = new KRSelectPickerView(
            QRectF(0, area.height(), area.width(), KRSelectPickerView::kPanelHeight));
        selectPickerView_->pickerView()->setDataSource(this);
        selectPickerView_->pickerView()->setDelegate(this);
        selectPickerView_->setDelegate(this);
        selectPickerView_->setTitle(QString());
        provinceArray_ = City::proviceArray();
        cityArray_ = City::cityArrayWithIndex(0);
        areaArray_ = City::areaArrayWithProvinceIndex(0, 0);
        selectPickerView_->pickerView()->reloadAllComponents();
        view()->addSubview(selectPickerView_);
    }
    // While this is set, turning the province wheel also resets the city wheel; saving and
    // cancelling clear it.
    needSaveSelected_ = true;
    // The wheels open on the city the field shows, whatever they were turned to and left.
    cityArray_ = City::cityArrayWithIndex(selectedProvince_);
    // The reload must come before the rows are selected, so that selectedCity_ counts among the
    // saved province's cities and not those of a province turned to earlier and left unsaved.
    selectPickerView_->pickerView()->reloadAllComponents();
    selectPickerView_->pickerView()->selectRow(selectedProvince_, 0, false);
    selectPickerView_->pickerView()->selectRow(selectedCity_, 1, false);
    view()->bringSubviewToFront(selectPickerView_);
    // In a view 600 points high, a picker of 260 points would come to rest with its top at 340.
    slideCityPicker(view()->bounds().height() - selectPickerView_->frame().height(), 0.4);
    isBankPicker_ = false;
}

void KRAddBankCardViewController::slideCityPicker(qreal top, double seconds) {
    // The guarded pointer turns null if the picker is destroyed, so the animation step then does
    // nothing.
    QPointer<KRSelectPickerView> picker(selectPickerView_);
    ui::View::animate(seconds, [picker, top] {
        if (picker) {
            QRectF frame = picker->frame();
            frame.moveTop(top);
            picker->setFrame(frame);
        }
    });
}

void KRAddBankCardViewController::showPicker() {
    // The last closing let touches through the faded layer; dimmed again, it keeps the form
    // behind the panel out of reach.
    viewBlack_->setUserInteractionEnabled(true);
    viewBlack_->setHidden(false);
    view()->bringSubviewToFront(viewBlack_);
    // The panel is raised after the layer. In the other order the dark layer would lie over the
    // panel's buttons and take their taps.
    view()->bringSubviewToFront(viewSuperPicker_);
    const qreal top = view()->bounds().height() - kPanelHeight;
    ui::View::animate(kraddbankcard::kSlideSeconds, [this, top] {
        viewBlack_->setAlpha(0.5);
        QRectF frame = viewSuperPicker_->frame();
        frame.moveTop(top);
        viewSuperPicker_->setFrame(frame);
    });
}

void KRAddBankCardViewController::removePicker() {
    if (!viewSuperPicker_) {
        return;
    }
    // The members are cleared at once, so these local pointers carry the closing panel through its
    // animation. If the bank row is opened again meanwhile, a new panel is built and the old one
    // still slides out and is deleted.
    QPointer<ui::View> panel(viewSuperPicker_);
    QPointer<ui::View> black(viewBlack_);
    const qreal bottom = view()->bounds().height();
    // The panel and its wheel are built anew at the next opening.
    viewSuperPicker_ = nullptr;
    bankPickerView_ = nullptr;
    pickerCancel_ = nullptr;
    pickerSave_ = nullptr;
    ui::View::animate(
        kraddbankcard::kSlideSeconds,
        [panel, black, bottom] {
            if (black) {
                black->setAlpha(0);
            }
            if (panel) {
                QRectF frame = panel->frame();
                frame.moveTop(bottom);
                panel->setFrame(frame);
            }
        },
        [panel](bool) {
            if (panel) {
                // The panel is taken down only when the slide has ended; removing it earlier would
                // cut the animation short.
                panel->removeFromSuperview();
                panel->deleteLater();
            }
        });
    // Faded out, the dimming layer lets touches through.
    if (viewBlack_) {
        viewBlack_->setUserInteractionEnabled(false);
    }
}

void KRAddBankCardViewController::pickerCancelClick() {
    removePicker();
}

void KRAddBankCardViewController::pickerSaveClick() {
    ui::PickerView* picker = bankPickerView_;
    // The row is read before removePicker(), which clears bankPickerView_. Without a wheel it is
    // -1, which the range check below turns away.
    const int row = picker ? picker->selectedRowInComponent(0) : -1;
    removePicker();
    if (!isBankPicker_) {
        // The panel opens in bank mode only; this city choice of its own is kept for a panel
        // that would offer the region tree.
        if (provinceModelArr_.isEmpty()) {
            provinceModelArr_ = City::nodesOf<KRProvinceList>(City::readResourceFile(true));
        }
        if (selectedPvIndex_ < provinceModelArr_.size()) {
            cityModelArr_ = City::nodesOf<KRCityList>(provinceModelArr_.at(selectedPvIndex_).sub);
        }
        // at() needs indexes within range, so both are checked before either choice is stored; the
        // province and the city change together or not at all.
        if (selectedPvIndex_ >= provinceModelArr_.size() ||
            selectedCtIndex_ >= cityModelArr_.size()) {
            return;
        }
        selectedPv_ = provinceModelArr_.at(selectedPvIndex_);
        selectedCt_ = cityModelArr_.at(selectedCtIndex_);
        textCardCity_->setText(QStringLiteral("%1 %2").arg(selectedPv_->name, selectedCt_->name));
        return;
    }
    // With no banks loaded even row 0 is out of range; the panel closes and the earlier choice
    // stays.
    if (row < 0 || row >= arrayBankCard_.size()) {
        return;
    }
    // The whole entry is kept, so the id that addCard() sends belongs to the same bank as the name
    // put in the field.
    dictCard_ = arrayBankCard_.at(row);
    textBankName_->setText(kraddbankcard::textOf(dictCard_, "bankName"));
}

int KRAddBankCardViewController::numberOfComponentsInPickerView(ui::PickerView* picker) {
    // The bank wheel has one column; the city picker has provinces in column 0 and their cities in
    // column 1.
    return picker == bankPickerView_ ? 1 : 2;
}

int KRAddBankCardViewController::numberOfRowsInComponent(ui::PickerView* picker, int component) {
    if (picker == bankPickerView_) {
        return int(arrayBankCard_.size());
    }
    // The city count follows cityArray_, so the wheel has to be reloaded whenever that list is
    // replaced while the picker is in use.
    return int(component == 0 ? provinceArray_.size() : cityArray_.size());
}

QFont KRAddBankCardViewController::fontForRow(ui::PickerView* picker, int row, int component) {
    Q_UNUSED(picker);
    Q_UNUSED(row);
    Q_UNUSED(component);
    return KRSelectPickerView::rowFont();
}

QColor KRAddBankCardViewController::colorForRow(ui::PickerView* picker, int row, int component) {
    Q_UNUSED(picker);
    Q_UNUSED(row);
    Q_UNUSED(component);
    return KRSelectPickerView::rowColor();
}

// Rows beyond the current lists get an empty title instead of a read out of range, and so does an
// entry whose name is blank.
QString KRAddBankCardViewController::titleForRow(ui::PickerView* picker, int row, int component) {
    QString title;
    if (picker == bankPickerView_) {
        title = kraddbankcard::textOf(arrayBankCard_.value(row), "bankName");
    } else if (component == 0 && row < provinceArray_.size()) {
        title = provinceArray_.at(row).name;
    } else if (component == 1 && row < cityArray_.size()) {
        title = cityArray_.at(row).name;
    }
    return CustomStringUtils::isBlankString(title) ? QString() : title;
}

void KRAddBankCardViewController::didSelectRow(ui::PickerView* picker, int row, int component) {
    if (picker == bankPickerView_ || !selectPickerView_ ||
        picker != selectPickerView_->pickerView()) {
        return;
    }
    // Turning only moves the wheels: the choice is the saved one until "保存". The picker
    // leaves "绑定" and "开卡城市" in reach above it, and a binding sends what the field shows.
    if (component == 0) {
        cityArray_ = City::cityArrayWithIndex(row);
        if (needSaveSelected_) {
            picker->reloadComponent(1);
            picker->selectRow(0, 1, false);
        }
    }
}

void KRAddBankCardViewController::savePickerView(KRSelectPickerView* view) {
    // Cleared first, so that a wheel reporting a turn during the save no longer resets the city
    // column.
    needSaveSelected_ = false;
    ui::PickerView* picker = view->pickerView();
    selectedProvince_ = picker->selectedRowInComponent(0);
    selectedCity_ = picker->selectedRowInComponent(1);
    if (!provinceArray_.isEmpty()) {
        const KRProvinceList province = provinceArray_.value(selectedProvince_);
        // The cities are loaded again for the row just read, so that the name written to the field
        // belongs to the province being saved.
        cityArray_ = City::cityArrayWithIndex(selectedProvince_);
        if (!cityArray_.isEmpty()) {
            // A row past the end of the province's cities falls back to the first one: row 5 of
            // three cities becomes row 0.
            if (selectedCity_ >= cityArray_.size()) {
                selectedCity_ = 0;
            }
            textCardCity_->setText(
                QStringLiteral("%1 %2").arg(province.name, cityArray_.at(selectedCity_).name));
        }
    }
    picker->reloadAllComponents();
    // Saving closes the picker by the same path as cancelling, which leaves the stored rows and
    // the field alone.
    cancelPickerView(view);
}

void KRAddBankCardViewController::changeToInputViewFromPickerView(KRSelectPickerView* view) {
    Q_UNUSED(view);
}

void KRAddBankCardViewController::cancelPickerView(KRSelectPickerView* view) {
    Q_UNUSED(view);
    cancelShowPickerView();
}

void KRAddBankCardViewController::cancelShowPickerView() {
    needSaveSelected_ = false;
    const qreal bottom = this->view()->bounds().height();
    // A picker never built or already below the edge needs no animation, so this may be called at
    // any time.
    if (!selectPickerView_ || selectPickerView_->frame().top() >= bottom) {
        return;
    }
    slideCityPicker(bottom, 0.5);
}
