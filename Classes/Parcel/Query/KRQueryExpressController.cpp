#include "KRQueryExpressController.h"

#include "KRQueryResultController.h"

#include "Account/KRAccountViews.h"
#include "Account/KRCompanyModel.h"
#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/Utils/StringExtensions.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"
#include "Store/KRGlobalVariables.h"

#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/TextCut.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

namespace krqueryexpress {

const QColor kGreen(32, 198, 122);
const QColor kGrey(188, 188, 188);

QString textOrEmpty(const QJsonValue& value) {
    return CustomStringUtils::isBlankString(value) ? QStringLiteral("") : KRValue::textValue(value);
}

}  // namespace krqueryexpress

KRQueryExpressController::KRQueryExpressController() = default;
KRQueryExpressController::~KRQueryExpressController() = default;

const std::shared_ptr<KRCompanyModel>& KRQueryExpressController::companyModel() {
    if (!companyModel_) {
        companyModel_ = std::make_shared<KRCompanyModel>();
        companyModel_->setCompanyID(QStringLiteral(""));
    }
    return companyModel_;
}

ui::Button* KRQueryExpressController::rowButton(int row) const {
    return rows_.value(row);
}

void KRQueryExpressController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    adaptNavBarWithBgTag(2, QStringLiteral("快递查询"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    krCreateForTextField();
    getCompany();
}

void KRQueryExpressController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (pendingResult_) {
        const KRMyExpress express = *pendingResult_;
        pendingResult_.reset();
        showResult(express);
    }
}

void KRQueryExpressController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    view()->endEditing();
}

void KRQueryExpressController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    if (!toDetailControl_) {
        return;
    }
    // The courier comes back from the result to an empty form. A guess still out was for the
    // number just queried: its answer must not fill the emptied form.
    toDetailControl_ = false;
    textNumbers_->setText(QString());
    textCourier_->setText(QString());
    companyModel_.reset();
    companyModel();
    interfaceMay_.reset();
    isQuerying_ = false;
    guessedNumber_.clear();
    nextGuess_.clear();
    pickedSinceGuessAsked_ = false;
}

void KRQueryExpressController::onClickLeftItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

void KRQueryExpressController::krCreateForTextField() {
    const qreal w = view()->bounds().width();
    const qreal h = 44;
    const QString placeholders[] = {QStringLiteral("请输入快递单号"),
                                    QStringLiteral("请选择快递公司")};
    const QString icons[] = {QStringLiteral("query_number"), QStringLiteral("query_courier")};
    const QString rights[] = {QStringLiteral("query_greencode"),
                              QStringLiteral("order_rightarrow")};
    const qreal rightSizes[] = {26, 13};
    for (int i = 0; i < 2; ++i) {
        auto* row = new ui::Button(QRectF(0, 84 + h * i, w, h));
        row->setBackgroundColor(Qt::white);
        const qreal fieldWidth = w - 30;
        // The field's left and right views: squares as high as the row at its two ends.
        auto* left = new ui::ImageView(QRectF(15 + (h - 19) / 2, (h - 19) / 2, 19, 19));
        left->setImage(ui::Image::named(icons[i]));
        row->addSubview(left);
        auto* field = new ui::TextField(QRectF(15 + h, 0, fieldWidth - 2 * h, h));
        field->setBackgroundColor(Qt::transparent);
        field->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        field->setTextColor(QColor(51, 51, 51));
        field->setFont(fonts::systemFont(14));
        field->setTag(kFirstFieldTag + i);
        field->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
        field->setPlaceholder(placeholders[i], krqueryexpress::kGrey);
        field->setDelegate(this);
        row->addSubview(field);
        auto* right = new ui::Button(QRectF(15 + fieldWidth - h, 0, h, h));
        right->setTag(kFirstRightTag + i);
        const qreal side = rightSizes[i];
        auto* icon = new ui::ImageView(QRectF((h - side) / 2, (h - side) / 2, side, side));
        icon->setImage(ui::Image::named(rights[i]));
        icon->setUserInteractionEnabled(false);
        right->addSubview(icon);
        row->addSubview(right);
        auto* line = new ui::View(QRectF(15, h - 1.5, w - 15, 0.5));
        line->setBackgroundColor(QColor(233, 233, 233));
        row->addSubview(line);
        view()->addSubview(row);
        rows_ << row;
        if (i == 0) {
            field->setKeyboardType(ui::KeyboardType::NumberPad);
            textNumbers_ = field;
            btnScan_ = right;
            right->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithItem(); });
        } else {
            // The company is only shown here; a tap anywhere on the row opens the picker.
            field->setUserInteractionEnabled(false);
            textCourier_ = field;
            right->setUserInteractionEnabled(false);
            row->addAction(ui::ControlEvent::TouchUpInside, this, [this] { clickWithCompany(); });
        }
    }
    btnSubmit_ = new ui::Button(QRectF(15, 202, w - 30, 36));
    btnSubmit_->setCornerRadius(18);
    btnSubmit_->setBackgroundColor(krqueryexpress::kGreen);
    btnSubmit_->setTitle(QStringLiteral("开始查询"));
    btnSubmit_->setTitleColor(Qt::white);
    btnSubmit_->setTitleFont(fonts::systemFont(16));
    btnSubmit_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithSubmit(); });
    view()->addSubview(btnSubmit_);
    // A tap beside the fields puts the keyboard away; one on the number field is the field's,
    // or the keyboard would close as it opens.
    KRAccountViews::addBackgroundTap(view(), [this] { view()->endEditing(); });
}

void KRQueryExpressController::getCompany() {
    const auto& cache = KRGlobalVariables::sharedInstance().arrayCourierCompany;
    if (cache && !cache->isEmpty()) {
        return;
    }
    if (!interfaceCompany_) {
        interfaceCompany_ = KRInterface::interfaceWithDelegate(this);
    }
    interfaceCompany_->interfaceWithType(kAllCompanies, QJsonObject());
}

bool KRQueryExpressController::validWith(const QString& number) {
    const bool valid = number.size() >= kMinNumber && !companyModel()->companyID().isEmpty();
    btnSubmit_->setBackgroundColor(valid ? krqueryexpress::kGreen : krqueryexpress::kGrey);
    btnSubmit_->setUserInteractionEnabled(valid);
    return valid;
}

bool KRQueryExpressController::clickWithSubmitButton() {
    return validWith(textNumbers_->text());
}

bool KRQueryExpressController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                               int length,
                                                               const QString& replacement) {
    if (field != textNumbers_) {
        return true;
    }
    const QString changed = QString(field->text()).replace(location, length, replacement);
    if (changed.size() > kMaxTyped) {
        field->setText(ui::TextCut::left(changed, kMaxTyped));
        return false;
    }
    validWith(changed);
    return true;
}

bool KRQueryExpressController::textFieldShouldEndEditing(ui::TextField* field) {
    if (field == textNumbers_) {
        queryCompanyWithRequest(field->text());
    }
    clickWithSubmitButton();
    return true;
}

void KRQueryExpressController::onClickWithItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->pushViewController(new KRQueryScanController(this), true);
    }
}

void KRQueryExpressController::clickWithCompany() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->pushViewController(new KRQueryCCListViewController(this), true);
    }
}

void KRQueryExpressController::queryCompanyWithRequest(const QString& text) {
    if (CustomStringUtils::isBlankString(text)) {
        return;
    }
    // One guess at a time; a number asked for meanwhile has its guess once this one answers.
    nextGuess_ = text;
    if (isQuerying_) {
        return;
    }
    if (!interfaceMay_) {
        interfaceMay_ = KRInterface::interfaceWithDelegate(this);
    }
    // Set first: a call without a connection answers before it returns.
    isQuerying_ = true;
    guessedNumber_ = text;
    pickedSinceGuessAsked_ = false;
    interfaceMay_->interfaceWithType(kGuessCompany, {{"odd", text}});
}

void KRQueryExpressController::queryCCListViewWithCompany(
    const std::shared_ptr<KRCompanyModel>& company) {
    if (!company || CustomStringUtils::isBlankString(company->companyID()) ||
        CustomStringUtils::isBlankString(company->companyName)) {
        return;
    }
    companyModel_ = company;
    textCourier_->setText(company->companyName);
    pickedSinceGuessAsked_ = isQuerying_;
    clickWithSubmitButton();
}

void KRQueryExpressController::scanViewWithMachineReadableCodeObject(const QString& text) {
    if (CustomStringUtils::isBlankString(text) && !StringExtensions::isNumberValid(text)) {
        return;
    }
    queryCompanyWithRequest(text);
    textNumbers_->setText(text);
    clickWithSubmitButton();
}

void KRQueryExpressController::onClickWithSubmit() {
    if (!clickWithSubmitButton()) {
        return;
    }
    btnSubmit_->setUserInteractionEnabled(false);
    queryLogisticWithRequest();
}

void KRQueryExpressController::queryLogisticWithRequest() {
    if (!interfaceQuery_) {
        interfaceQuery_ = KRInterface::interfaceWithDelegate(this);
    }
    // The answer heard is the latest query's (the facade drops those it replaced); the form
    // may have another number or company by then, and the result is named by what was asked.
    queriedNumber_ = textNumbers_->text();
    queriedCompany_ = *companyModel();
    interfaceQuery_->interfaceWithType(
        kLogistics, {{"corId", queriedCompany_.companyID()}, {"odd", queriedNumber_}});
}

void KRQueryExpressController::interface(KRInterface* interface, const KRResult& result,
                                         const KRError& error) {
    if (interfaceQuery_ && interface == interfaceQuery_.get()) {
        queryReply(result, error);
    } else if (interfaceMay_ && interface == interfaceMay_.get()) {
        guessReply(result, error);
    } else if (interfaceCompany_ && interface == interfaceCompany_.get()) {
        if (error) {
            MessageHUD::showError(error.domain());
            return;
        }
        KRGlobalVariables::sharedInstance().arrayCourierCompany =
            KRQueryCCListViewController::companiesOf(result);
    }
}

void KRQueryExpressController::guessReply(const KRResult& result, const KRError& error) {
    isQuerying_ = false;
    const QString asked = guessedNumber_;
    if (nextGuess_ != asked) {
        // The courier asked for another number since: its own guess goes now, and this
        // company is the earlier number's.
        queryCompanyWithRequest(nextGuess_);
        return;
    }
    // A field that no longer holds the number asked about (edited, its end of editing still to
    // come, or emptied) is another parcel's: the company named is not its company.
    // Nor does it replace a company the courier picked once it was asked: the courier's word
    // is the later one.
    if (error || textNumbers_->text() != asked || pickedSinceGuessAsked_) {
        return;
    }
    auto company = std::make_shared<KRCompanyModel>();
    company->setCompanyID(krqueryexpress::textOrEmpty(result->value(QStringLiteral("corId"))));
    company->companyName = krqueryexpress::textOrEmpty(result->value(QStringLiteral("name")));
    companyModel_ = company;
    textCourier_->setText(company->companyName);
    clickWithSubmitButton();
    // A guess that comes while the scanner or the picker is on top names the company and no
    // more: a result pushed now would land on top of that screen.
    if (!company->companyName.isEmpty() && ViewControllerUtils::isOnTop(this)) {
        onClickWithSubmit();
    }
}

void KRQueryExpressController::queryReply(const KRResult& result, const KRError& error) {
    btnSubmit_->setUserInteractionEnabled(true);
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // A success that carries nothing beyond its code and message has no parcel in it.
    QJsonObject body = *result;
    body.remove(QStringLiteral("code"));
    body.remove(QStringLiteral("msg"));
    if (body.isEmpty()) {
        MessageHUD::showError(QStringLiteral("查无结果，请确定单号或快递公司是否正确！"));
        return;
    }
    KRMyExpress express;
    express.setDetailExpressResult(*result);
    express.companyId = queriedCompany_.companyID();
    express.companyName = queriedCompany_.companyName;
    express.companyLogo = queriedCompany_.companyLogo();
    express.expressNumber = queriedNumber_;
    express.companyPhone = krqueryexpress::textOrEmpty(result->value(QStringLiteral("htel")));
    express.expressDate = krqueryexpress::textOrEmpty(result->value(QStringLiteral("date")));
    express.expressStatus = result->contains(QStringLiteral("status"))
                                ? KRValue::integerValue(result->value(QStringLiteral("status")))
                                : 2;
    if (express.processList.isEmpty()) {
        MessageHUD::showError(QStringLiteral("抱歉，无法查询到该快递物流信息"));
        return;
    }
    // The picker or the scanner may have been opened while the query was out: the result
    // goes on top of the form, not of them, so it waits until the form is shown again.
    if (!isAppeared()) {
        pendingResult_ = express;
        return;
    }
    showResult(express);
}

void KRQueryExpressController::showResult(const KRMyExpress& express) {
    ui::NavigationController* nav = navigationController();
    if (!nav) {
        return;
    }
    // Only a result actually shown empties the form when the courier leaves it.
    toDetailControl_ = true;
    nav->pushViewController(new KRQueryResultController(express), true);
}
