#pragma once

#include "Account/KRCheckPhoneBaseController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Network/KRInterfaceDelegate.h"

#include <memory>

class KRInterface;

// The pick-up range change: a captcha (kind 3) to the stored phone proves the courier holds
// it, and the passed check sends the new range's corners at once. No form follows.
class KRChangeLocationCheckController : public KRCheckPhoneBaseController,
                                        public KRInterfaceDelegate {
    Q_OBJECT
public:
    using Coordinate = KRCenterCoordinate::Coordinate;
    static constexpr int kCapSignLength = 32;

    KRChangeLocationCheckController();
    ~KRChangeLocationCheckController() override;

    // The new range, set by the opener before the push.
    void setLeftTopCoor(const Coordinate& corner) { leftTopCoor_ = corner; }
    void setRightBottomCoor(const Coordinate& corner) { rightBottomCoor_ = corner; }

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void getAuthCodeBtnClick() override;
    void onClickFirstRightItem() override;

private:
    void getAuthCodeRequest();
    void authCaptchatWithPhone(const QString& phone, const QString& code);
    void scopeWithRequstWithAuthCode(const QString& code, const QString& sign);
    static QString withoutBlanks(QString text);

    Coordinate leftTopCoor_{0, 0};
    Coordinate rightBottomCoor_{0, 0};
    std::unique_ptr<KRInterface> interfaceGetAuth_;
    std::unique_ptr<KRInterface> interfaceNext_;
    std::unique_ptr<KRInterface> interfaceScope_;
    // The check, and the change it leads to, are out.
    bool stepOut_ = false;
    // The captcha the check carried: the change goes with it, whatever the field holds when
    // the check is answered.
    QString checkedCode_;
};
