#pragma once

#include "Account/Changes/KRChangeDetailBaseController.h"
#include "Account/KRCompanyModel.h"
#include "Account/KRCompanySelectController.h"

// The change-company form "修改信息": the address, the new courier company, a site of it
// there and the work number, sent with the bar's "提交". Company, company id and site start
// from the stored courier record.
class KRChangeCompanyDetailController : public KRChangeDetailBaseController,
                                        public KRCompanySelestControllerDelegate {
    Q_OBJECT
public:
    static constexpr int kRows = 4;

    const KRCompanyModel& companyInfo() const { return companyInfo_; }
    QString courierWorkId() const { return courierWorkId_; }
    // The address sent as "mainAddr".
    QString mainAddress() const { return selectedAddress_; }
    // The work-number row's field.
    ui::TextField* workIdField();
    // The work-number field changed: its whole text is the work number.
    void workIdValueChanged(ui::TextField* field);
    // A tap beside the rows ends the work-number input.
    void onClickResign();

    void KRCSCD_companySelect(KRCompanySelectController* picker,
                              const KRCompanyModel& company) override;

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void onClickFirstRightItem() override;
    int siteRow() const override { return 2; }
    QJsonObject siteListParam(const KRProvinceList& province, const KRCityList& city,
                              const KRAreaList& area) const override;
    void willOpenAddressPicker() override;

private:
    void presetFromStoredRecord();
    void addResignTap();
    bool checkSubmitInfo();
    void submitRequestWithWorkId();

    KRCompanyModel companyInfo_;
    QString currentSelectedCourierCompanyId_;
    QString courierWorkId_ = QString("");
    // The work number lives in its own row, never handed to another.
    KRChangeBaseCell* workIdCell_ = nullptr;
    // Every row cell made for the table, in the order they were made.
    QList<QPointer<KRChangeBaseCell>> cellList_;
};
