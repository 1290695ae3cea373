#pragma once

#include "KRMyExpress.h"
#include "KRQueryCCListViewController.h"
#include "Parcel/Scanning/KRQueryScanController.h"

#include "Account/KRCompanyModel.h"
#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Text/TextField.h"

#include <memory>
#include <optional>

class KRInterface;
namespace ui {
class Button;
}

// "快递查询": a waybill number, typed or scanned, and a courier company, picked or guessed
// by the service from the number; "开始查询" opens the parcel's trace. No screen opens it yet.
// Loading it fills the shared company cache that the picker shows.
class KRQueryExpressController : public BaseViewController,
                                 public ui::TextFieldDelegate,
                                 public KRInterfaceDelegate,
                                 public KRQueryScanDelegate,
                                 public KRQueryCCListViewDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kFirstFieldTag = 7777;
    static constexpr qint64 kFirstRightTag = 7787;
    static constexpr int kMaxTyped = 24;
    static constexpr int kMinNumber = 9;
    static constexpr int kLogistics = 0x56;
    static constexpr int kGuessCompany = 0x72;
    static constexpr int kAllCompanies = 0x71;

    KRQueryExpressController();
    ~KRQueryExpressController() override;

    ui::TextField* textNumbers() const { return textNumbers_; }
    ui::TextField* textCourier() const { return textCourier_; }
    ui::Button* btnSubmit() const { return btnSubmit_; }
    ui::Button* rowButton(int row) const;
    ui::Button* btnScan() const { return btnScan_; }
    // The chosen company; an empty one (id "") until one is chosen.
    const std::shared_ptr<KRCompanyModel>& companyModel();
    bool isQuerying() const { return isQuerying_; }
    // The result screen was pushed: the form empties itself once it has gone.
    bool toDetailControl() const { return toDetailControl_; }
    KRInterface* interfaceQuery() const { return interfaceQuery_.get(); }
    KRInterface* interfaceMay() const { return interfaceMay_.get(); }
    KRInterface* interfaceCompany() const { return interfaceCompany_.get(); }

    // The validity test: 9 characters or more and a company id; it also colours the button
    // and lets it take touches only when valid.
    bool clickWithSubmitButton();
    void onClickWithSubmit();
    void onClickWithItem();
    void clickWithCompany();
    void queryCompanyWithRequest(const QString& text);

    void queryCCListViewWithCompany(const std::shared_ptr<KRCompanyModel>& company) override;
    void scanViewWithMachineReadableCodeObject(const QString& text) override;
    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;
    bool textFieldShouldEndEditing(ui::TextField* field) override;
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void onClickLeftItem() override;

private:
    void krCreateForTextField();
    void getCompany();
    void queryLogisticWithRequest();
    void queryReply(const KRResult& result, const KRError& error);
    void guessReply(const KRResult& result, const KRError& error);
    void showResult(const KRMyExpress& express);
    bool validWith(const QString& number);

    ui::TextField* textNumbers_ = nullptr;
    ui::TextField* textCourier_ = nullptr;
    ui::Button* btnSubmit_ = nullptr;
    ui::Button* btnScan_ = nullptr;
    QList<ui::Button*> rows_;
    std::shared_ptr<KRCompanyModel> companyModel_;
    // What the query out (or last answered) asked for.
    QString queriedNumber_;
    KRCompanyModel queriedCompany_;
    std::unique_ptr<KRInterface> interfaceQuery_;
    std::unique_ptr<KRInterface> interfaceMay_;
    std::unique_ptr<KRInterface> interfaceCompany_;
    bool isQuerying_ = false;
    // The number the guess out was asked for, and the latest number a guess was asked for
    // (the same, unless the courier changed the number while the guess was out).
    QString guessedNumber_;
    QString nextGuess_;
    // The courier picked a company while the guess out now was on its way: theirs stands.
    bool pickedSinceGuessAsked_ = false;
    bool toDetailControl_ = false;
    // A result that came while another screen covered the form; shown when the form is back.
    std::optional<KRMyExpress> pendingResult_;
};
