/*
 * Runs the change-company form: it starts from the stored courier record, lets the courier replace
 * address, company and site, takes the work number from an editable row, and sends the lot in one
 * submission. The base class runs the address wheels, the site overlays and the request; this
 * class supplies the rows, the site-list parameters and the final checks. Address and company
 * together decide which sites are asked for, so a new company drops the site chosen before.
 */
#include "KRChangeCompanyDetailController.h"

#include "Account/Changes/KRChangeBaseCell.h"
#include "Account/KRAccountRules.h"
#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "UI/Controllers/NavigationController.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Image.h"

namespace krchangecompany {

// Its own reuse identifier keeps this cell out of dequeueCell(), which asks for
// KRChangeBaseCell::kIdentifier.
const QString kWorkIdentifier = QStringLiteral("KRChangeBaseCell.workId");

}  // namespace krchangecompany

void KRChangeCompanyDetailController::viewDidLoad() {
    siteSaveMarksSaved_ = true;
    KRChangeDetailBaseController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("修改信息"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    adaptFirstRightItemWithTitle(QStringLiteral("提交"));
    // Runs after the base's viewDidLoad(), whose createData() puts selectedSiteIndex_ back to -1
    // and would hide the stored site, and before the table is built, so the first rows already
    // show the record.
    presetFromStoredRecord();
    createTableView();
    addResignTap();
}

void KRChangeCompanyDetailController::presetFromStoredRecord() {
    const QJsonValue company = KRLocalUserInfoUtils::getUserCompany();
    if (!CustomStringUtils::isBlankString(company)) {
        companyInfo_.companyName = company.toString();
    }
    // The service writes the company id as a number or as text; either is the courier's own.
    const QString companyId = KRValue::textValue(KRLocalUserInfoUtils::getUserCompanyId());
    if (!CustomStringUtils::isBlankString(companyId)) {
        currentSelectedCourierCompanyId_ = companyId;
        // The id is kept twice: currentSelectedCourierCompanyId_ goes into the site-list request,
        // companyInfo_ into the submission.
        companyInfo_.setCompanyID(companyId);
    }
    const QJsonValue site = KRLocalUserInfoUtils::getUserSite();
    if (!CustomStringUtils::isBlankString(site)) {
        siteModel_.siteName = site.toString();
        // The courier's present site shows in its row until something replaces it.
        selectedSiteIndex_ = 0;
    }
}

// A tap away from the rows ends the work-number input; a tap on a row is the table's.
void KRChangeCompanyDetailController::addResignTap() {
    auto* tap = new ui::TapGestureRecognizer([this](ui::GestureRecognizer*) { onClickResign(); });
    // The recognizer watches without taking the touch away, so what lies under the tap still gets
    // it.
    tap->setCancelsTouchesInView(false);
    // A tap on the footer lies inside the table's bounds but on no row, so it ends the input as
    // well; one on row 3 does not.
    tap->setBeginCondition([this, tap] {
        const QPointF point = tap->locationInView(tableView_);
        return !tableView_->bounds().contains(point) ||
               tableView_->indexPathForRowAtPoint(point).row < 0;
    });
    view()->addGestureRecognizer(tap);
}

// Made on the first call and then kept: row 3 hands back the same cell however often the table
// asks, so the typed number stays in its field.
ui::TextField* KRChangeCompanyDetailController::workIdField() {
    if (!workIdCell_) {
        workIdCell_ =
            new KRChangeBaseCell(ui::TableViewCellStyle::Default, krchangecompany::kWorkIdentifier);
        workIdCell_->setBackgroundColor(Qt::white);
        workIdCell_->setSelectionStyle(ui::CellSelectionStyle::None);
        workIdCell_->setTextFieldActionEnabledAndHideArrowImage(true);
        workIdCell_->setUpPlaceHolderText(QStringLiteral("输入工号"), KRAccountRules::hintGrey());
        workIdCell_->textField()->addAction(ui::ControlEvent::EditingChanged, this, [this] {
            workIdValueChanged(workIdCell_->textField());
        });
        cellList_.append(workIdCell_);
    }
    return workIdCell_->textField();
}

void KRChangeCompanyDetailController::workIdValueChanged(ui::TextField* field) {
    courierWorkId_ = field->text();
}

void KRChangeCompanyDetailController::onClickResign() {
    workIdField()->resignFirstResponder();
}

int KRChangeCompanyDetailController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return kRows;
}

ui::TableViewCell* KRChangeCompanyDetailController::cellForRowAtIndexPath(
    ui::TableView* tableView, const ui::IndexPath& path) {
    if (path.row == 3) {
        workIdField();
        return workIdCell_;
    }
    // A reused cell may come from another row, so each case below sets both the placeholder and
    // the text, an empty text included.
    KRChangeBaseCell* cell = dequeueCell(tableView);
    if (!cellList_.contains(cell)) {
        cellList_.append(cell);
    }
    switch (path.row) {
        case 0:
            cell->setUpPlaceHolderText(QStringLiteral("选择寄件地址"), KRAccountRules::hintGrey());
            cell->setUpTextFieldText(addressRowText());
            break;
        case 1:
            cell->setUpPlaceHolderText(QStringLiteral("选择快递公司"), KRAccountRules::hintGrey());
            cell->setUpTextFieldText(companyInfo_.companyName);
            break;
        default:
            cell->setUpPlaceHolderText(QStringLiteral("选择网点"), KRAccountRules::hintGrey());
            cell->setUpTextFieldText(siteRowText());
            break;
    }
    return cell;
}

// The section has no header: its height counts as none.
qreal KRChangeCompanyDetailController::heightForHeaderInSection(ui::TableView* tableView,
                                                                int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 0;
}

void KRChangeCompanyDetailController::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                              const ui::IndexPath& path) {
    tableView->deselectRowAtIndexPath(path);
    if (path.row > 2) {
        return;
    }
    // Ends the work-number input first, so no keyboard is left up under a picker.
    view()->endEditing();
    if (path.row == 0) {
        openAddressPicker();
    } else if (path.row == 1) {
        // The answer to a change filed takes this screen away: a picker opened meanwhile would
        // be left over the personal details, its company going to nobody.
        if (submissionOut()) {
            return;
        }
        auto* picker = new KRCompanySelectController;
        picker->setDelegate(this);
        navigationController()->pushViewController(picker, true);
    } else {
        requestSiteList();
    }
}

void KRChangeCompanyDetailController::KRCSCD_companySelect(KRCompanySelectController* picker,
                                                           const KRCompanyModel& company) {
    Q_UNUSED(picker);
    companyInfo_ = company;
    // Has to change before closeSitesListedForAnother(): siteListParam() reads it, and that is how
    // an open list shows up as another company's. Picking the same company again leaves the open
    // list standing.
    currentSelectedCourierCompanyId_ = company.companyID();
    // Another company's site is not this one's, nor is a wheel of its sites left up under the
    // company picker.
    siteModel_.siteName = QString("");
    closeSitesListedForAnother();
    reloadRows({1, 2});
}

// The wheels open on the located address, not on one saved before.
void KRChangeCompanyDetailController::willOpenAddressPicker() {
    // openAddressPicker() has noted the earlier positions before this call, so a cancel undoes the
    // move.
    createDataInLocationName(locProvince_, locCity_, locDistrict_);
}

// The object doubles as the key that says which sites belong together: the base class compares it
// whole, so the same district under another company counts as a different choice.
QJsonObject KRChangeCompanyDetailController::siteListParam(const KRProvinceList& province,
                                                           const KRCityList& city,
                                                           const KRAreaList& area) const {
    QJsonObject param{{"provId", QString::number(province.provinceId)},
                      {"townId", QString::number(city.cityId)},
                      {"areaId", QString::number(area.areaId)}};
    if (!CustomStringUtils::isBlankString(currentSelectedCourierCompanyId_)) {
        param.insert(QStringLiteral("corId"), currentSelectedCourierCompanyId_);
    }
    return param;
}

void KRChangeCompanyDetailController::onClickFirstRightItem() {
    if (checkSubmitInfo()) {
        submitRequestWithWorkId();
    }
}

// The first empty value decides the message: with a company but neither address nor site, only the
// address is asked for.
bool KRChangeCompanyDetailController::checkSubmitInfo() {
    const std::pair<QString, const char*> checks[] = {
        {companyInfo_.companyName, "请选择您所属快递公司"},
        {mainAddress(), "请选择您的所在地址"},
        {siteModel_.siteName, "请选择或输入您的网点"},
        {courierWorkId_, "请输入您的工号"},
    };
    for (const auto& [value, message] : checks) {
        if (value.isEmpty()) {
            MessageHUD::showError(QString::fromUtf8(message));
            return false;
        }
    }
    return true;
}

void KRChangeCompanyDetailController::submitRequestWithWorkId() {
    QJsonObject param;
    insertFilled(param, QStringLiteral("phone"), phoneNumber_);
    insertFilled(param, QStringLiteral("captcha"), authCodeNumber_);
    insertFilled(param, QStringLiteral("capSign"), authSignature_);
    insertFilled(param, QStringLiteral("corId"), companyInfo_.companyID());
    insertFilled(param, QStringLiteral("mainAddr"), mainAddress());
    // A site typed by hand has an empty siteId, so it goes out by name alone.
    insertFilled(param, QStringLiteral("siteId"), siteModel_.siteId);
    insertFilled(param, QStringLiteral("siteName"), siteModel_.siteName);
    insertFilled(param, QStringLiteral("workId"), courierWorkId_);
    sendSubmission(0x25, param);
}
