/*
 * Runs a two-row form for an address and a site, and sends the choice with the proof of the phone
 * check as a request of type 0x26. A tap on the first row opens the address picker and a tap on
 * the second asks for the site list, which is narrowed by region and the stored company.
 * Submitting first checks that both rows are filled, then adds the region ids if a region can be
 * found. The phone, captcha and signature must be set before the form is submitted.
 */
#include "KRChangeSiteDetailController.h"

#include "Account/Changes/KRChangeBaseCell.h"
#include "Account/KRAccountRules.h"
#include "Account/KRAccountViews.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"

void KRChangeSiteDetailController::viewDidLoad() {
    KRChangeDetailBaseController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("修改网点信息"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    createTableView();
    // A form on its way out takes no late answer. One that stays (a swipe back given up) or
    // that the courier comes back to (a screen opened over it) shows where the courier is.
    connect(this, &ui::ViewController::left, this, [this] { searcher()->setDelegate(nullptr); });
}

int KRChangeSiteDetailController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 2;
}

ui::TableViewCell* KRChangeSiteDetailController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                       const ui::IndexPath& path) {
    KRChangeBaseCell* cell = dequeueCell(tableView);
    cell->setSelectionStyle(ui::CellSelectionStyle::None);
    // Row 0 is the address and row 1 the site. The tap handler and siteRow() use the same numbers,
    // so a new row order has to change all three.
    const bool address = path.row == 0;
    cell->setUpPlaceHolderText(
        address ? QStringLiteral("选择寄件地址") : QStringLiteral("选择网点"),
        KRAccountRules::hintGrey());
    cell->setUpTextFieldText(address ? addressRowText() : siteRowText());
    return cell;
}

void KRChangeSiteDetailController::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                           const ui::IndexPath& path) {
    tableView->deselectRowAtIndexPath(path);
    if (path.row == 0) {
        openAddressPicker();
    } else if (path.row == 1) {
        requestSiteList();
    }
}

void KRChangeSiteDetailController::addFooterContent(ui::View* footer) {
    // The button's width is taken from the footer, so the footer must have its size before this
    // call. A footer 375 wide gives a button of 285 with 45 on each side.
    auto* submit =
        KRAccountViews::filledButton(QRectF(45, 56, footer->frame().width() - 90, 41),
                                     QStringLiteral("提交"), 18, KRAccountRules::accentGreen(), 20);
    submit->addAction(ui::ControlEvent::TouchUpInside, this, [this] { submitButtonClick(); });
    footer->addSubview(submit);
    // Kept in a QPointer, which turns null if the button is destroyed along with its footer.
    submitButton_ = submit;
}

// The site list and the submission both use this helper, so a site is looked up and submitted with
// the same keys and the same decimal form of the ids.
void KRChangeSiteDetailController::insertRegion(QJsonObject& param, const KRProvinceList& province,
                                                const KRCityList& city, const KRAreaList& area) {
    param.insert(QStringLiteral("provId"), QString::number(quint64(province.provinceId)));
    param.insert(QStringLiteral("townId"), QString::number(quint64(city.cityId)));
    param.insert(QStringLiteral("areaId"), QString::number(quint64(area.areaId)));
}

QJsonObject KRChangeSiteDetailController::siteListParam(const KRProvinceList& province,
                                                        const KRCityList& city,
                                                        const KRAreaList& area) const {
    QJsonObject param;
    insertRegion(param, province, city, area);
    // The courier's own company, as stored; always sent, empty when none is stored.
    param.insert(QStringLiteral("corId"),
                 KRValue::textValue(KRLocalUserInfoUtils::getUserCompanyId()));
    return param;
}

bool KRChangeSiteDetailController::checkSubmitRequest() {
    if (selectedAddress_.isEmpty()) {
        MessageHUD::showError(QStringLiteral("请输入地址"));
        return false;
    }
    // Only the site's name is required. An empty siteId passes this check and is left out of the
    // request.
    if (siteModel_.siteName.isEmpty()) {
        MessageHUD::showError(QStringLiteral("请输入网点名"));
        return false;
    }
    return true;
}

void KRChangeSiteDetailController::submitButtonClick() {
    if (!checkSubmitRequest()) {
        return;
    }
    QJsonObject region;
    KRProvinceList p;
    KRCityList c;
    KRAreaList a;
    // Without a region the object stays empty, the three lookups below give empty texts, and the
    // request goes out without region ids instead of being stopped.
    if (regionAtIndexes(&p, &c, &a)) {
        insertRegion(region, p, c, a);
    }
    submitRequestWithPvId(region.value(QStringLiteral("provId")).toString(),
                          region.value(QStringLiteral("townId")).toString(),
                          region.value(QStringLiteral("areaId")).toString());
}

void KRChangeSiteDetailController::submitRequestWithPvId(const QString& pvId, const QString& ctId,
                                                         const QString& arId) {
    QJsonObject param;
    insertFilled(param, QStringLiteral("phone"), phoneNumber_);
    insertFilled(param, QStringLiteral("captcha"), authCodeNumber_);
    insertFilled(param, QStringLiteral("capSign"), authSignature_);
    // The address and the site name are known to be filled here, because submitButtonClick has run
    // checkSubmitRequest first. The other values have not been checked and are dropped when empty.
    insertFilled(param, QStringLiteral("mainAddr"), selectedAddress_);
    insertFilled(param, QStringLiteral("siteId"), siteModel_.siteId);
    insertFilled(param, QStringLiteral("siteName"), siteModel_.siteName);
    insertFilled(param, QStringLiteral("provId"), pvId);
    insertFilled(param, QStringLiteral("townId"), ctId);
    insertFilled(param, QStringLiteral("areaId"), arId);
    sendSubmission(0x26, param);
}
