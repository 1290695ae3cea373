#pragma once

#include "Base/BaseViewController.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Model/KRAreaList.h"
#include "Model/KRCityList.h"
#include "Model/KRProvinceList.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/PickerView.h"
#include "UI/Text/TextField.h"

#include <QJsonObject>
#include <QList>
#include <memory>
#include <optional>

class KRInterface;
namespace ui {
class Button;
class ScrollView;
class View;
}  // namespace ui

// Binding a debit card ("添加银行卡"): the holder is the courier's stored name, the bank comes
// from the service's list, the number is typed and the card city is chosen from the region
// tree. The city goes to the service as two row positions in that tree. A binding that
// succeeds returns to the wallet.
class KRAddBankCardViewController : public BaseViewController,
                                    public ui::TextFieldDelegate,
                                    public ui::PickerViewDataSource,
                                    public ui::PickerViewDelegate,
                                    public KRSelectPickerViewDelegate,
                                    public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 44;
    static constexpr int kCardNumberLimit = 20;  // a number is shorter than this
    static constexpr qreal kPanelHeight = 256;
    static constexpr int kHolderNameLimit = 10;  // weighted units, a Chinese character two

    KRAddBankCardViewController();
    ~KRAddBankCardViewController() override;

    ui::TextField* textUserName() const { return textUserName_; }
    ui::TextField* textBankName() const { return textBankName_; }
    ui::TextField* textBankNumber() const { return textBankNumber_; }
    ui::TextField* textCardCity() const { return textCardCity_; }
    ui::Button* bankButton() const { return bankButton_; }
    ui::Button* cityButton() const { return cityButton_; }
    ui::Button* btnSubmit() const { return btnSubmit_; }
    ui::View* viewBlack() const { return viewBlack_; }
    ui::View* viewSuperPicker() const { return viewSuperPicker_; }
    ui::PickerView* bankPickerView() const { return bankPickerView_; }
    KRSelectPickerView* selectPickerView() const { return selectPickerView_; }
    ui::Button* pickerCancelButton() const { return pickerCancel_; }
    ui::Button* pickerSaveButton() const { return pickerSave_; }
    const QList<QJsonObject>& arrayBankCard() const { return arrayBankCard_; }
    QJsonObject dictCard() const { return dictCard_; }
    QJsonObject dict_card() const { return dictCard_; }
    int selectedProvince() const { return selectedProvince_; }
    int selectedCity() const { return selectedCity_; }
    bool addCardPending() const { return addCardPending_; }
    const QList<KRAreaList>& areaArray() const { return areaArray_; }
    const QList<KRProvinceList>& provinceArray() const { return provinceArray_; }
    const QList<KRCityList>& cityArray() const { return cityArray_; }
    bool needSaveSelected() const { return needSaveSelected_; }
    bool isBankPicker() const { return isBankPicker_; }
    ui::ScrollView* detailScroll() const { return detailScroll_; }
    KRInterface* interfaceBanks() const { return interfaceBanks_.get(); }
    KRInterface* interfaceAddCard() const { return interfaceAddCard_.get(); }
    // Nothing makes it: the card city is chosen in the bottom picker.
    ui::PickerView* cityPickerView() const { return cityPickerView_; }
    const std::optional<KRProvinceList>& selectedPv() const { return selectedPv_; }
    const std::optional<KRCityList>& selectedCt() const { return selectedCt_; }

    void queryByCards();
    void addCard();
    void onClickWithSubmit();
    void createPickerView(ui::Button* sender);
    void pickerCancelClick();
    void pickerSaveClick();
    void onClickWithTap();
    void clickWithCards();
    // Back to the wallet when it is in the stack, else one level back.
    void onClickWithBarBack();
    // "绑定" green and touchable once a city is held and the number, bank and holder are
    // there; grey and untouchable otherwise.
    void setBankButtonStatusWithInfoInput();
    void cancelShowPickerView();
    // Keeps the holder's name within its limit after an edit made past the delegate.
    void clickWithTextNameChange(ui::TextField* field);

    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    int numberOfComponentsInPickerView(ui::PickerView* picker) override;
    int numberOfRowsInComponent(ui::PickerView* picker, int component) override;
    QString titleForRow(ui::PickerView* picker, int row, int component) override;
    QFont fontForRow(ui::PickerView* picker, int row, int component) override;
    QColor colorForRow(ui::PickerView* picker, int row, int component) override;
    void didSelectRow(ui::PickerView* picker, int row, int component) override;
    void cancelPickerView(KRSelectPickerView* view) override;
    void savePickerView(KRSelectPickerView* view) override;
    void changeToInputViewFromPickerView(KRSelectPickerView* view) override;
    // The service's bank list (or its failure).
    void banksAnswered(const KRResult& result, const KRError& error);
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void onClickLeftItem() override;

private:
    void setBindHeld(bool held);
    void krCreateForViewControl();
    ui::Button* createRow(int index, const QString& title, qreal titleSize);
    ui::TextField* createField(ui::Button* row, const QString& placeholder);
    void createBlackBackView();
    void createBankPanel();
    void showPicker();
    void removePicker();
    void slideCityPicker(qreal top, double seconds);
    // The first failed check's message, or an empty text when the form may be sent.
    QString firstFailure() const;

    QList<QJsonObject> arrayBankCard_;
    QJsonObject dictCard_;
    QList<KRProvinceList> provinceArray_;
    QList<KRCityList> cityArray_;
    // The districts of the tree's first city, kept from the city picker's first building.
    QList<KRAreaList> areaArray_;
    // The region nodes of the panel's own city choice: the file's provinces and the cities of
    // the province at selectedPvIndex_, and the nodes last saved from them.
    QList<KRProvinceList> provinceModelArr_;
    QList<KRCityList> cityModelArr_;
    int selectedPvIndex_ = 0;
    int selectedCtIndex_ = 0;
    std::optional<KRProvinceList> selectedPv_;
    std::optional<KRCityList> selectedCt_;
    // The saved city, the one the card-city field shows: set by "保存" alone.
    int selectedProvince_ = 0;
    int selectedCity_ = 0;
    bool needSaveSelected_ = false;
    bool isBankPicker_ = false;
    bool addCardPending_ = false;
    std::unique_ptr<KRInterface> interfaceBanks_;
    std::unique_ptr<KRInterface> interfaceAddCard_;
    ui::ScrollView* detailScroll_ = nullptr;
    ui::TextField* textUserName_ = nullptr;
    ui::TextField* textBankName_ = nullptr;
    ui::TextField* textBankNumber_ = nullptr;
    ui::TextField* textCardCity_ = nullptr;
    ui::Button* bankButton_ = nullptr;
    ui::Button* cityButton_ = nullptr;
    ui::Button* btnSubmit_ = nullptr;
    ui::View* viewBlack_ = nullptr;
    ui::View* viewSuperPicker_ = nullptr;
    ui::Button* pickerCancel_ = nullptr;
    ui::Button* pickerSave_ = nullptr;
    ui::PickerView* bankPickerView_ = nullptr;
    KRSelectPickerView* selectPickerView_ = nullptr;
    ui::PickerView* cityPickerView_ = nullptr;
};
