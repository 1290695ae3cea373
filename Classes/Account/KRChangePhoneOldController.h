#pragma once

#include "Account/KRCheckPhoneBaseController.h"
#include "Network/KRInterfaceDelegate.h"

#include <memory>

class KRInterface;

// The check of the courier's current phone before a change: a change of phone goes on to
// the new phone with the proof of this check; a change of courier company goes on to the
// company picker.
class KRChangePhoneOldController : public KRCheckPhoneBaseController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    KRChangePhoneOldController();
    ~KRChangePhoneOldController() override;

    // Set by the opener before the push.
    void setOldPhoneNumber(const QString& phone) { oldPhoneNumber = phone; }
    void setIsModifyPhone(bool modifyPhone) { isModifyPhone = modifyPhone; }
    QString oldCaptchaSignature() const { return oldCaptchaSign; }

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getAuthCodeBtnClick() override;
    void onClickFirstRightItem() override;

private:
    void createView();
    void authCodeRequest();
    void checkRequest();

    bool isModifyPhone = false;
    QString oldPhoneNumber;
    QString oldCaptchaSign;
    std::unique_ptr<KRInterface> getCodeInterface;
    std::unique_ptr<KRInterface> nextStepInterface;
};
