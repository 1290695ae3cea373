#pragma once

#include "Account/Certification/KRSampleplateView.h"
#include "Base/BaseViewController.h"
#include "Base/KRLastingCall.h"
#include "Network/KRError.h"
#include "Parcel/Scanning/KRNumScanController.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/TextField.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>

namespace ui {
class Button;
class Label;
}  // namespace ui

// The last screen of the certification, "公司信息": the company and site chosen before, the
// courier's work number and the number of a parcel the courier delivered lately (typed or
// scanned). It submits the whole certification from the shared record; on success the stored
// courier record is under review and the courier goes back to where the flow began.
class KRCompanyInfoController : public BaseViewController,
                                public KRNumScanControllerDelegate,
                                public ui::TextFieldDelegate,
                                public ui::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kExpressNumLength = 24;
    static constexpr qreal kKeyboardGap = 50;

    KRCompanyInfoController();
    ~KRCompanyInfoController() override;

    bool isFromCompleteInfo() const { return isFromCompleteInfo_; }
    void setIsFromCompleteInfo(bool from) { isFromCompleteInfo_ = from; }
    bool isFromPersonalDetailInfo() const { return isFromPersonalDetailInfo_; }
    void setIsFromPersonalDetailInfo(bool from) { isFromPersonalDetailInfo_ = from; }
    QString companyID() const { return companyID_; }

    ui::Label* companyLabel() const { return companyLabel_; }
    ui::Label* networkLabel() const { return networkLabel_; }
    ui::View* companyView() const { return companyView_; }
    ui::View* networkView() const { return networkView_; }
    ui::TextField* workNumField() const { return workNumField_; }
    ui::TextField* expressNumField() const { return expressNumField_; }
    ui::Button* submitButton() const { return submitButton_; }
    ui::Button* scanButton() const { return scanButton_; }
    ui::Button* questionButton() const { return questionButton_; }
    ui::ScrollView* tableView() const { return tableView_; }
    // The work-number and waybill rows, the block of the two hints and its lines, and the
    // question mark after the second (the waybill sample's button).
    ui::View* workNumView() const { return workNumView_; }
    ui::View* expressNumView() const { return expressNumView_; }
    ui::View* titleView() const { return titleView_; }
    ui::Label* firstLabel() const { return firstLabel_; }
    ui::Label* secondLabel() const { return secondLabel_; }
    ui::Button* questionImgView() const { return questionButton_; }
    // The submission while it is out; it answers also after the screen has gone, so that the
    // stored record says the certification is under review.
    KRLastingCall* interfaceSubmit() const { return interfaceSubmit_; }
    KRSampleplateView* sampleplateView();

    void scanButtonDidClicked();
    void expressNumDidClicked();
    void submitButtonDidClicked();
    // Sends the certification of the shared record (paramDicWithRequest()).
    void submitInfoToService();
    // The body of the submission from the shared record and the waybill field.
    QJsonObject paramDicWithRequest() const;

    void numScanController(KRNumScanController* controller, const QString& result) override;
    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& replacement) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    void scrollViewDidScroll(ui::ScrollView* scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void onClickLeftItem() override;

private:
    void createView();
    void textFieldDidChanged(ui::TextField* field);
    void submitButtonBackgroundColorWithSelectedStatus(const QString& workNum,
                                                       const QString& expressNum);
    void keyBoardWillChanged(const QRectF& keyboardEnd, double duration);
    // A view's top in window coordinates.
    static qreal screenViewYValue(ui::View* view);
    void backToCompanySelect();
    void submissionAnswered(const KRError& error);

    bool isFromCompleteInfo_ = false;
    bool isFromPersonalDetailInfo_ = false;
    bool appearedBefore_ = false;
    QString companyID_;
    QPointer<KRSampleplateView> sampleplateView_;
    QPointer<KRLastingCall> interfaceSubmit_;

    ui::ScrollView* tableView_ = nullptr;
    ui::View* companyView_ = nullptr;
    ui::View* networkView_ = nullptr;
    ui::View* workNumView_ = nullptr;
    ui::View* expressNumView_ = nullptr;
    ui::View* titleView_ = nullptr;
    ui::Label* firstLabel_ = nullptr;
    ui::Label* secondLabel_ = nullptr;
    ui::Label* companyLabel_ = nullptr;
    ui::Label* networkLabel_ = nullptr;
    ui::TextField* workNumField_ = nullptr;
    ui::TextField* expressNumField_ = nullptr;
    ui::Button* scanButton_ = nullptr;
    ui::Button* questionButton_ = nullptr;
    ui::Button* submitButton_ = nullptr;
};
