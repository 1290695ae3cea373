#pragma once

#include "Base/BaseViewController.h"
#include "Order/Detail/KRCompletedTakeView.h"
#include "Order/KRPickUp.h"
#include "Parcel/Scanning/KRQueryScanController.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/TextField.h"

#include <QPointer>
#include <memory>

namespace notes {
struct Notification;
}
namespace ui {
class Button;
}

// The pick-up form: the parcel's waybill number (typed or scanned) and the courier fee, a
// confirm alert, the confirm request and its outcome for 1.5 s; then the order's detail
// leaves the stack and the form pops, back to the screen the detail was opened from. The
// confirm outlasts the form (KRPickUp): left while it is out, its outcome is told all the same.
class KRIdentifyPayController : public BaseViewController,
                                public ui::TextFieldDelegate,
                                public KRQueryScanDelegate,
                                public KRCompletedTakeViewDelegate,
                                public ui::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kNumberMaxLength = 24;
    static constexpr int kNumberMinLength = 9;
    static constexpr double kOutcomeSeconds = KRPickUp::kOutcomeSeconds;

    KRIdentifyPayController(const QString& orderId, qint64 paymentStyle, double orderTip);
    ~KRIdentifyPayController() override;

    QString orderId() const { return orderId_; }
    qint64 paymentStyle() const { return paymentStyle_; }
    double orderTip() const { return orderTip_; }
    // The fee as the service receives it: its single-precision value, written as the service
    // writes numbers, so the body and its signature agree.
    static double outlayOf(const QString& feeText);
    // Ready: a number of at least 9 characters and a fee above 0.
    static bool isReady(const QString& number, const QString& fee);

    ui::TextField* orderNumberText() const { return orderNumberText_; }
    ui::TextField* totalCostText() const { return totalCostText_; }
    ui::Button* btnSubmit() const { return btnSubmit_; }
    ui::Button* scanButton() const { return scanButton_; }
    ui::ScrollView* scrollView() const { return scrollView_; }
    // The alert on screen (confirm or outcome), while it is up.
    KRCompletedTakeView* takeView() const { return takeView_.data(); }
    bool confirmPending() const { return confirmPending_; }

    void onClickWithScan();
    void onClickWithSubmit();
    bool checkSubmit();
    bool clickWithSubmitButton();
    void confirmOrder();
    // Every change the courier makes to a field, and the keyboard going down, check the
    // button again.
    void textFieldDidTextChanged(ui::TextField* field);
    void keyBoardWillHide(const notes::Notification& note);

    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;
    void scanViewWithMachineReadableCodeObject(const QString& text) override;
    void completedTakeView(KRCompletedTakeView* view, int buttonIndex) override;
    // The confirm's outcome, while the form is there: its alert for 1.5 s, then the pick-up
    // screens are left.
    void confirmAnswered(const KRError& error);
    void scrollViewDidScroll(ui::ScrollView* scrollView) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void createContentView();
    void createConfirmButton();
    ui::TextField* createField(const QRectF& frame, qint64 tag, const QString& placeholder,
                               const QString& iconName);
    void setSubmitReady(bool ready);
    void registerFirst();
    void leavePickUpScreens();

    QString orderId_;
    qint64 paymentStyle_ = 0;
    double orderTip_ = 0;
    bool isCompletedStyle_ = false;
    bool confirmPending_ = false;
    // The confirm's outcome alert is up; the pick-up screens leave as it closes.
    bool outcomeShowing_ = false;
    QPointer<KRCompletedTakeView> takeView_;

    ui::ScrollView* scrollView_ = nullptr;
    ui::TextField* orderNumberText_ = nullptr;
    ui::TextField* totalCostText_ = nullptr;
    ui::Button* scanButton_ = nullptr;
    ui::Button* btnSubmit_ = nullptr;
};
