#pragma once

#include "CoreAddressBookVCDelegate.h"
#include "KRAddCustomerViewDelegate.h"
#include "KRCustomerInfo.h"

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Text/TextField.h"

#include "Core/WeakDelegate.h"

#include <QJsonArray>
#include <memory>

class KRInterface;
namespace ui {
class Button;
}

// Adds a customer to the courier's customer list on the service (style 0), or changes one
// (any other style): name, mobile number, address and note, the first two also from the
// phone's address book. A saved customer goes to the delegate and the screen pops.
class KRAddCustomerViewController : public BaseViewController,
                                    public ui::TextFieldDelegate,
                                    public KRInterfaceDelegate,
                                    public CoreAddressBookVCDelegate {
    Q_OBJECT
public:
    static constexpr qint32 kStyleAdd = 0;
    static constexpr qint32 kStyleModify = 1;
    static constexpr qint64 kFirstFieldTag = 7777;

    KRAddCustomerViewController();
    KRAddCustomerViewController(qint32 style, const KRCustomerInfo& customer,
                                KRAddCustomerViewDelegate* delegate);
    ~KRAddCustomerViewController() override;

    qint32 customerControlStyle() const { return customerControlStyle_; }
    const KRCustomerInfo& customerModel() const { return customerModel_; }
    KRAddCustomerViewDelegate* delegate() const { return delegate_.get(); }

    ui::View* viewCurrent() const { return viewCurrent_; }
    ui::TextField* textNickname() const { return textNickname_; }
    ui::TextField* textPhone() const { return textPhone_; }
    ui::TextField* textAddress() const { return textAddress_; }
    ui::TextField* textMark() const { return textMark_; }
    ui::Button* addressBookButton() const { return bookButton_; }
    ui::Label* titleLabel() const { return navTitleLabel; }
    ui::Button* rightItem() const { return navFirstRightBarBtn; }

    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    void addressBookVCSelectedContact(const TyPersonInfoRef& person) override;

    // The longest leading part of the text whose weight (Chinese characters count twice) is
    // at most the limit.
    // A list holding the JSON text of the value.
    static QJsonArray arrayByDataToJson(const QJsonValue& value);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onClickFirstRightItem() override;

private:
    void dispositionForNavigationBar();
    void krCreateForTextField();
    void reloadWithTextFiled();
    void onClickWithTextNameChange(ui::TextField* field);
    void onClickWithBook();
    void addCustomerWithRequest(const QJsonObject& param);
    void updateCustomerWithRequest(QJsonObject param);

    qint32 customerControlStyle_ = kStyleAdd;
    KRCustomerInfo customerModel_;
    core::WeakDelegate<KRAddCustomerViewDelegate> delegate_;
    std::unique_ptr<KRInterface> interfaceAddCustomer_;
    std::unique_ptr<KRInterface> interfaceUpdateCustomer_;
    // A save waits for its answer; another "保存" meanwhile would add the customer twice.
    bool saving_ = false;
    bool filledFromRecord_ = false;

    ui::View* viewCurrent_ = nullptr;
    ui::TextField* textNickname_ = nullptr;
    ui::TextField* textPhone_ = nullptr;
    ui::TextField* textAddress_ = nullptr;
    ui::TextField* textMark_ = nullptr;
    ui::Button* bookButton_ = nullptr;
};
