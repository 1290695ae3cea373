/*
 * Shows a four-row form for one customer, limits what is typed into it and sends the result to the
 * service, either as a new customer or as a change to an existing one. The loading step builds the
 * bar and the fields, and a change also fills them from the record on first showing. Saving strips
 * blanks, checks the fields, copies them into customerModel_ and sends them through one of two
 * request objects. The answer returns to interface(), which tells them apart by pointer, hands the
 * model to the delegate and leaves the screen. From sending to answer, saving_ blocks a second
 * save and the address book.
 */
#include "KRAddCustomerViewController.h"

#include "CoreAddressBookVC.h"
#include "KRCallViews.h"

#include "Account/KRAccountViews.h"
#include "Base/BaseNavController.h"
#include "Base/Utils/KRValue.h"
#include "Base/Utils/StringExtensions.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Network/CustomUtils.h"
#include "Network/KRInterface.h"

#include "Application/Application.h"
#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextCut.h"
#include "UI/Text/TextInputFilter.h"
#include "UI/Views/Image.h"

namespace addcustomer {

constexpr int kAddCustomers = 0x54;
constexpr int kModifyCustomer = 0x68;
constexpr qreal kRowHeight = 44;
constexpr qreal kCaptionWidth = 95;
// A limit on weight, not on characters: with Chinese characters counting twice, five of them fill
// it, as do ten Latin letters.
constexpr int kNameWeight = 10;
constexpr int kPhoneLength = 11;
constexpr int kTextLength = 30;

// One line of the form. The position in kRows decides both where the line stands and which field
// member it becomes.
struct Row {
    const char* caption;
    const char* placeholder;
    ui::KeyboardType keyboard;
    // Has a default so that rows without a special content type can leave it out.
    ui::TextContentType content = ui::TextContentType::Unspecified;
};

// The order must match the fields array in krCreateForTextField, and the loop there runs over
// exactly four entries; a row added here needs changes in both places.
const Row kRows[] = {
    {"姓名", "请输入姓名", ui::KeyboardType::Default},
    {"联系方式", "请输入联系方式", ui::KeyboardType::NumberPad,
     ui::TextContentType::TelephoneNumber},
    {"地址", "请输入详细地址", ui::KeyboardType::Default},
    {"备注", "请输入备注信息", ui::KeyboardType::Default},
};

// Removes the plain space character wherever it stands, not just at the ends, so "12 34" becomes
// "1234". Tabs and full-width spaces stay. The parameter is a copy, so the caller's string is
// unchanged.
QString withoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

int weight(const QString& text) {
    return StringExtensions::countChineseStringLength(text);
}

}  // namespace addcustomer

KRAddCustomerViewController::KRAddCustomerViewController() = default;

// Keeps its own copy of the customer, so edits don't reach the caller's record; they come back
// through the delegate after a successful save.
KRAddCustomerViewController::KRAddCustomerViewController(qint32 style,
                                                         const KRCustomerInfo& customer,
                                                         KRAddCustomerViewDelegate* delegate)
    : customerControlStyle_(style), customerModel_(customer), delegate_(delegate) {}

// Defined here, where KRInterface.h is included, because the header only forward-declares
// KRInterface and the unique_ptr members need the full type to delete it.
KRAddCustomerViewController::~KRAddCustomerViewController() = default;

void KRAddCustomerViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(KRCallViews::gray(238));
    dispositionForNavigationBar();
    krCreateForTextField();
    // A tap on the background closes the keyboard.
    KRAccountViews::addBackgroundTap(view(), [this] { view()->endEditing(); });
}

void KRAddCustomerViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::LightContent);
    // The record fills the fields when the editor first shows; it shows again when the
    // address-book picker closes, and by then the fields hold the pick and the typing.
    if (customerControlStyle_ == kStyleModify && !filledFromRecord_) {
        filledFromRecord_ = true;
        reloadWithTextFiled();
    }
}

// Only kStyleAdd gets the adding title; any other style counts as a change, which is the same
// split the save makes.
void KRAddCustomerViewController::dispositionForNavigationBar() {
    adaptNavBarWithBgTag(2,
                         customerControlStyle_ == kStyleAdd ? QStringLiteral("添加客户")
                                                            : QStringLiteral("修改客户资料"),
                         {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    adaptFirstRightItemWithTitle(QStringLiteral("保存"));
}

void KRAddCustomerViewController::krCreateForTextField() {
    const qreal w = view()->bounds().width();
    // The white panel starts below the navigation bar and is 4 * 44 = 176 high. Rows inside it are
    // placed relative to its own top.
    viewCurrent_ = new ui::View(QRectF(0, kNavBarHeight, w, 4 * addcustomer::kRowHeight));
    viewCurrent_->setBackgroundColor(Qt::white);
    view()->addSubview(viewCurrent_);

    // Holds the addresses of the member pointers, so the loop can store each new field in its
    // member by index.
    ui::TextField** fields[] = {&textNickname_, &textPhone_, &textAddress_, &textMark_};
    for (int i = 0; i < 4; ++i) {
        const addcustomer::Row& row = addcustomer::kRows[i];
        const qreal top = addcustomer::kRowHeight * i;
        // The caption stands where the field's left view would, the address-book button
        // where the name field's right view would.
        auto* caption = new ui::Label(
            QRectF(15, top, addcustomer::kCaptionWidth - 15, addcustomer::kRowHeight));
        caption->setUserInteractionEnabled(false);
        caption->setText(QString::fromUtf8(row.caption));
        caption->setFont(fonts::systemFont(14));
        caption->setTextColor(KRCallViews::gray(153));
        viewCurrent_->addSubview(caption);

        // Only the name row gives up 44 on the right, for the address-book button. At a width of
        // 375 the name field is 375 - 95 - 44 = 236 wide and the other three are 280.
        const qreal rightRoom = i == 0 ? addcustomer::kRowHeight : 0;
        auto* field = new ui::TextField(QRectF(addcustomer::kCaptionWidth, top,
                                               w - addcustomer::kCaptionWidth - rightRoom,
                                               addcustomer::kRowHeight));
        field->setBorderStyle(ui::TextField::BorderStyle::None);
        field->setFont(fonts::systemFont(14));
        field->setTextColor(KRCallViews::gray(51));
        field->setTextAlignment(Qt::AlignLeft);
        field->setPlaceholder(QString::fromUtf8(row.placeholder), KRCallViews::gray(188));
        field->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
        field->setKeyboardType(row.keyboard);
        field->setTextContentType(row.content);
        // The tags run from 7777 for the name to 7780 for the note, in row order.
        field->setTag(kFirstFieldTag + i);
        field->setDelegate(this);
        // Lengths are checked twice: the delegate call judges an edit before it happens, and this
        // event looks at the text after it has changed.
        field->addAction(ui::ControlEvent::EditingChanged, this,
                         [this, field] { onClickWithTextNameChange(field); });
        viewCurrent_->addSubview(field);
        *fields[i] = field;

        // The last row has no line under it. The others have one at top + 43.5 with a thickness of
        // 0.5, so it ends exactly where the next row begins.
        if (i < 3) {
            auto* line = new ui::View(QRectF(15, top + 43.5, w - 15, 0.5));
            line->setBackgroundColor(KRCallViews::gray(233));
            viewCurrent_->addSubview(line);
        }
    }
    // Fills the 44 by 44 square that the name field left free at the right end of the first row.
    bookButton_ = new ui::Button(
        QRectF(w - addcustomer::kRowHeight, 0, addcustomer::kRowHeight, addcustomer::kRowHeight));
    bookButton_->setImage(ui::Image::named(QStringLiteral("delivery_addcustomer")));
    bookButton_->setAdjustsImageWhenHighlighted(false);
    bookButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithBook(); });
    viewCurrent_->addSubview(bookButton_);
}

void KRAddCustomerViewController::reloadWithTextFiled() {
    const std::pair<ui::TextField*, QString> values[] = {
        {textNickname_, customerModel_.customerName},
        {textPhone_, customerModel_.phone},
        {textAddress_, customerModel_.address},
        {textMark_, customerModel_.mark},
    };
    for (const auto& [field, value] : values) {
        // An empty value is skipped, so the field is left as it was and goes on showing its
        // placeholder.
        if (!value.isEmpty()) {
            field->setText(value);
        }
    }
}

// Works out the text the edit would produce, strips its blanks and measures that. When it is too
// long, the method writes the shortened text itself and returns false, so the field doesn't apply
// the edit on top. Ten digits in the phone field plus a pasted "123" make 13 characters: the first
// 11 are kept.
bool KRAddCustomerViewController::textFieldShouldChangeCharacters(ui::TextField* field,
                                                                  int location, int length,
                                                                  const QString& replacement) {
    const QString proposed = addcustomer::withoutBlanks(
        ui::TextInputFilter::applied(field->text(), {location, length, replacement}));
    if (field == textNickname_) {
        if (addcustomer::weight(proposed) > addcustomer::kNameWeight) {
            field->setText(
                StringExtensions::leftWithinChineseLength(proposed, addcustomer::kNameWeight));
            return false;
        }
    } else if (field == textPhone_) {
        if (proposed.size() > addcustomer::kPhoneLength) {
            field->setText(ui::TextCut::left(proposed, addcustomer::kPhoneLength));
            // Focus moves on when input goes past the limit, not when the eleventh digit lands,
            // because 11 > 11 is false.
            textAddress_->becomeFirstResponder();
            return false;
        }
    } else if (proposed.size() > addcustomer::kTextLength) {
        field->setText(ui::TextCut::left(proposed, addcustomer::kTextLength));
        return false;
    }
    // The field now applies the edit as typed, blanks included; they don't count towards the limit
    // here and are removed when saving.
    return true;
}

void KRAddCustomerViewController::onClickWithTextNameChange(ui::TextField* field) {
    // Also text an input method committed, which was not asked about.
    const QString text = field->text();
    if (field == textNickname_) {
        if (addcustomer::weight(text) > addcustomer::kNameWeight) {
            field->setText(
                StringExtensions::leftWithinChineseLength(text, addcustomer::kNameWeight));
        }
    } else if (text.size() > addcustomer::kTextLength) {
        field->setText(ui::TextCut::left(text, addcustomer::kTextLength));
    }
}

// Return leads from name to phone and from address to note. In the other two fields the focus
// stays where it is.
bool KRAddCustomerViewController::textFieldShouldReturn(ui::TextField* field) {
    if (field == textNickname_) {
        textPhone_->becomeFirstResponder();
    } else if (field == textAddress_) {
        textMark_->becomeFirstResponder();
    }
    return true;
}

void KRAddCustomerViewController::onClickWithBook() {
    // A save answered takes the editor away: the book opened meanwhile would be left over the
    // screen below, the person picked in it going to nobody.
    if (saving_) {
        return;
    }
    view()->endEditing();
    auto* picker = new CoreAddressBookVC;
    // The picker holds this screen weakly, and its choice arrives in addressBookVCSelectedContact.
    picker->setDelegate(this);
    presentViewController(new BaseNavController(picker), true);
}

// Replaces whatever was typed as name and number and leaves address and note alone. A null person
// empties both fields. Blanks in the picked number may stay, since saving strips them.
void KRAddCustomerViewController::addressBookVCSelectedContact(const TyPersonInfoRef& person) {
    textNickname_->setText(person ? person->fullName() : QString());
    textPhone_->setText(person ? person->selectedPhoneNO() : QString());
}

QJsonArray KRAddCustomerViewController::arrayByDataToJson(const QJsonValue& value) {
    return QJsonArray{CustomUtils::parseDataToJson(value)};
}

// The checks run in order and the first failure shows its message and stops, before customerModel_
// or saving_ is touched. Name and phone are required; address and note may be empty.
void KRAddCustomerViewController::onClickFirstRightItem() {
    if (saving_) {
        return;
    }
    const QString name = addcustomer::withoutBlanks(textNickname_->text());
    const QString phone = addcustomer::withoutBlanks(textPhone_->text());
    // Inner blanks go as well: "12 Main St" is saved as "12MainSt".
    const QString address = addcustomer::withoutBlanks(textAddress_->text());
    const QString mark = addcustomer::withoutBlanks(textMark_->text());
    if (name.isEmpty()) {
        MessageHUD::showError(QStringLiteral("请输入姓名！"));
        return;
    }
    if (phone.isEmpty()) {
        MessageHUD::showError(QStringLiteral("请输入联系方式！"));
        return;
    }
    if (!StringExtensions::isPhoneValid(phone)) {
        MessageHUD::showError(QStringLiteral("手机号格式有误！"));
        return;
    }
    QJsonObject param{
        {"name", name}, {"phone", phone}, {"addr", address}, {"mark", mark}, {"avatar", QString()}};
    // The model takes the new values before the answer is known, because interface() passes this
    // same model to the delegate. After a failed save it still holds them, and the next attempt
    // overwrites them.
    customerModel_.customerName = name;
    customerModel_.phone = phone;
    customerModel_.address = address;
    customerModel_.mark = mark;
    customerModel_.avatar = QString();
    // Must be set before the request is sent: if the answer came during the call, setting it
    // afterwards would undo the reset in interface() and block further saves.
    saving_ = true;
    if (customerControlStyle_ == kStyleAdd) {
        // Adding sends the customer wrapped in a one-element list, while a change sends the fields
        // directly at the top level.
        addCustomerWithRequest({{"cusList", arrayByDataToJson(param)}});
    } else {
        updateCustomerWithRequest(param);
    }
}

void KRAddCustomerViewController::addCustomerWithRequest(const QJsonObject& param) {
    // Created on the first save and then kept, so a retry uses the same object and interface() can
    // recognise it by its address.
    if (!interfaceAddCustomer_) {
        interfaceAddCustomer_ = KRInterface::interfaceWithDelegate(this);
    }
    interfaceAddCustomer_->interfaceWithType(addcustomer::kAddCustomers, param);
}

// Takes the object by value, so inserting the id doesn't alter the caller's copy. The id comes
// from the record the editor was opened with, as the form has no field for it.
void KRAddCustomerViewController::updateCustomerWithRequest(QJsonObject param) {
    param.insert(QStringLiteral("cusId"), customerModel_.customerId);
    if (!interfaceUpdateCustomer_) {
        interfaceUpdateCustomer_ = KRInterface::interfaceWithDelegate(this);
    }
    interfaceUpdateCustomer_->interfaceWithType(addcustomer::kModifyCustomer, param);
}

void KRAddCustomerViewController::interface(KRInterface* interface, const KRResult& result,
                                            const KRError& error) {
    // The null test comes first so that a request object never created cannot match a null
    // argument.
    const bool adding = interfaceAddCustomer_ && interface == interfaceAddCustomer_.get();
    const bool modifying = interfaceUpdateCustomer_ && interface == interfaceUpdateCustomer_.get();
    if (!adding && !modifying) {
        return;
    }
    // Reset before the error is looked at, so a failed save leaves the editor open with its fields
    // and can be tried again.
    saving_ = false;
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    if (adding) {
        MessageHUD::showSuccess(QStringLiteral("添加成功"));
        // A new customer gets its id from the answer, and the delegate needs it in the model. With
        // no result, a null JSON value is converted instead of reading through an empty result.
        customerModel_.customerId =
            KRValue::textValue(result ? result->value(QStringLiteral("cusId")) : QJsonValue());
    } else {
        MessageHUD::showSuccess(QStringLiteral("修改成功"));
    }
    // The delegate is held weakly and may be gone by the time the answer arrives.
    if (delegate_) {
        delegate_->addCustomeWithModelInfo(customerModel_);
    }
    // Back from the editor only: a courier who went on meanwhile stays where they went.
    ViewControllerUtils::leave(this);
}
