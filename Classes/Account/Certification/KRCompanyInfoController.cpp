/*
 * Builds the form with the chosen company and site, the work number and the parcel number, and
 * sends the whole certification from it. The rows are built once in viewDidLoad; viewWillAppear
 * then refreshes the labels from the shared KRSelfInfomation record. Typing, scanning and
 * prefilling all end in one method that turns the submit button on or off. A tap on submit checks
 * the work number, writes the form back into the record, builds the body and starts a lasting
 * call. Its answer updates the stored user info first and touches the screen only if it is still
 * there.
 */
#include "KRCompanyInfoController.h"

#include "Account/KRAccountRules.h"
#include "Account/KRAccountViews.h"
#include "Account/KRCompanySelectController.h"
#include "Account/KRPersonalDetailReturn.h"
#include "Base/CustomStringUtils.h"
#include "Base/KRLastingCall.h"
#include "Base/Utils/CustomSizeUtils.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Model/KRSelfInfomation.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Core/Presence.h"
#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextCut.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

namespace krcompanyinfo {

// Added to the site name for display in viewWillAppear and taken off in submitButtonDidClicked, so
// both must use this constant. A record holding 城南 shows 城南网点 and gets 城南 back. A name that itself
// ends in the suffix survives too, as only one copy is chopped.
const QString kSiteSuffix = QStringLiteral("网点");
// One or more ASCII letters or digits: A1024 passes, while A-1024 or a number with a space inside
// is refused.
const QString kWorkIdPattern = QStringLiteral("^[a-zA-Z0-9]+$");
// createView stacks the first rows at fixed offsets of 15, 65 and 115 that assume this height, so
// a change here needs those changed too.
constexpr qreal kRowHeight = 50;

bool blank(const QString& text) {
    return CustomStringUtils::isBlankString(text);
}

QColor pageGrey() {
    return QColor(238, 238, 238);
}

ui::Label* rowTitle(const QRectF& frame, const QString& text) {
    auto* label = new ui::Label(frame);
    label->setText(text);
    label->setFont(fonts::systemFont(14));
    label->setTextColor(QColor(153, 153, 153));
    return label;
}

}  // namespace krcompanyinfo

KRCompanyInfoController::KRCompanyInfoController() = default;

KRCompanyInfoController::~KRCompanyInfoController() {
    // The observer's callback captures this, so it must be gone before the object is.
    notes::NotificationCenter::defaultCenter().remove(this);
    // Shown or not, it goes with the screen: it never stays over the screens after it.
    delete sampleplateView_.data();
}

void KRCompanyInfoController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(krcompanyinfo::pageGrey());
    adaptNavBarWithBgTag(2, QStringLiteral("公司信息"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    // Remembers which company the site belongs to when the screen loads; viewWillAppear compares
    // it with the record to notice a change of company.
    companyID_ = KRSelfInfomation::shareSelfInfomation().underCompanyId;
    createView();
    // Must follow createView, which makes the two fields. This action sees the text after an edit,
    // while textFieldShouldChangeCharacters sees it before.
    for (ui::TextField* field : {workNumField_, expressNumField_}) {
        field->addAction(ui::ControlEvent::EditingChanged, this,
                         [this, field] { textFieldDidChanged(field); });
    }
}

// Builds the scrolling form from top to bottom. The rows take y 15, 65 and 115, then 180 for the
// waybill after a gap of 15. The hints start at 230 and are 55 high, and the submit button runs
// from 285 + 34 = 319 to 359, which makes the content 379 high. QRectF::bottom() is y plus height,
// so these sums need no correction by one.
void KRCompanyInfoController::createView() {
    const qreal w = ui::Screen::width();
    const qreal top = kNavBarHeight;
    tableView_ = new ui::ScrollView(QRectF(0, top, w, ui::Screen::height() - top));
    tableView_->setBackgroundColor(krcompanyinfo::pageGrey());
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);

    auto row = [&](qreal y) {
        auto* rowView = new ui::View(QRectF(0, y, w, krcompanyinfo::kRowHeight));
        rowView->setBackgroundColor(Qt::white);
        tableView_->addSubview(rowView);
        return rowView;
    };
    // Makes a row that leads somewhere, with the tap on the whole row. The value label is handed
    // back through the pointer, because the row itself is the return value.
    auto arrowRow = [&](qreal y, const QString& title, ui::Label** value, const QRectF& valueFrame,
                        void (KRCompanyInfoController::*tapped)()) {
        ui::View* rowView = row(y);
        rowView->addSubview(
            krcompanyinfo::rowTitle(QRectF(15, 0, 150, krcompanyinfo::kRowHeight), title));
        *value = new ui::Label(valueFrame);
        (*value)->setFont(fonts::systemFont(14));
        (*value)->setTextColor(KRAccountRules::enteredText());
        (*value)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rowView->addSubview(*value);
        auto* arrow = new ui::ImageView(QRectF(w - 25, 19, 10, 12));
        arrow->setImage(ui::Image::named("personal_rightarrow-1"));
        rowView->addSubview(arrow);
        rowView->addSubview(KRAccountViews::rule(
            QRectF(15, krcompanyinfo::kRowHeight - 0.5, w - 15, 0.5), KRAccountRules::hairline()));
        rowView->addGestureRecognizer(new ui::TapGestureRecognizer(
            [this, tapped](ui::GestureRecognizer*) { (this->*tapped)(); }));
        return rowView;
    };
    // The company row goes back as far as the company picker, while the site row below goes back a
    // single screen through onClickLeftItem.
    companyView_ = arrowRow(15, QStringLiteral("您所在的快递公司"), &companyLabel_,
                            QRectF(165, 0, w - 195, krcompanyinfo::kRowHeight),
                            &KRCompanyInfoController::backToCompanySelect);
    networkView_ = arrowRow(65, QStringLiteral("您所在的快递网点"), &networkLabel_,
                            QRectF(135, 0, w - 163, krcompanyinfo::kRowHeight),
                            &KRCompanyInfoController::onClickLeftItem);

    // The last argument is the space kept free at the right end. The work number leaves 15; the
    // waybill leaves 55, the width of the scan button placed at w - 55, so field and button do not
    // overlap.
    auto fieldRow = [&](qreal y, const QString& title, const QString& placeholder, qreal right) {
        ui::View* rowView = row(y);
        rowView->addSubview(
            krcompanyinfo::rowTitle(QRectF(15, 0, 100, krcompanyinfo::kRowHeight), title));
        ui::TextField* field = KRAccountViews::field(
            QRectF(110, 0, w - 110 - right, krcompanyinfo::kRowHeight), placeholder, 14,
            KRAccountRules::enteredText(), KRAccountRules::hintGrey());
        field->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
        field->setDelegate(this);
        rowView->addSubview(field);
        return std::pair{rowView, field};
    };
    auto [workRow, workField] =
        fieldRow(115, QStringLiteral("我的工号"), QStringLiteral("请输入工号"), 15);
    workNumView_ = workRow;
    workNumField_ = workField;
    auto [expressRow, expressField] =
        fieldRow(workRow->frame().bottom() + 15, QStringLiteral("我派送的快递"),
                 QStringLiteral("请输入单号"), 55);
    expressNumView_ = expressRow;
    expressNumField_ = expressField;
    scanButton_ = new ui::Button(QRectF(w - 55, 3, 55, 44));
    scanButton_->setImage(ui::Image::named("personal_scan_green"));
    scanButton_->setImageEdgeInsets(QMarginsF(15, 0, 15, 0));
    scanButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                           [this] { scanButtonDidClicked(); });
    expressRow->addSubview(scanButton_);

    auto* hints = titleView_ = new ui::View(QRectF(0, expressRow->frame().bottom(), w, 55));
    tableView_->addSubview(hints);
    const QFont hintFont = fonts::systemFont(14);
    auto* first = firstLabel_ = new ui::Label(QRectF(15, 15, w - 30, 16));
    first->setText(QStringLiteral("1.最近三天内，由您本人成功派送的快递"));
    first->setFont(hintFont);
    first->setTextColor(QColor(153, 153, 153));
    hints->addSubview(first);
    const QString secondText = QStringLiteral("2.物流信息中，会出现您的姓名和手机号");
    // The text is measured so that the question mark can sit right behind it. The label gets one
    // point of slack, and the button starts 4 points after the text, so 3 points after the label.
    const qreal secondW =
        CustomSizeUtils::customSizeWithStr(secondText, hintFont, QSizeF(w, 16)).width();
    auto* second = secondLabel_ =
        new ui::Label(QRectF(15, first->frame().bottom() + 8, secondW + 1, 16));
    second->setText(secondText);
    second->setFont(hintFont);
    second->setTextColor(QColor(153, 153, 153));
    hints->addSubview(second);
    questionButton_ =
        new ui::Button(QRectF(second->frame().left() + secondW + 4, second->frame().top(), 50, 16));
    questionButton_->setImage(ui::Image::named("personal_question"));
    questionButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                               [this] { expressNumDidClicked(); });
    hints->addSubview(questionButton_);

    submitButton_ =
        KRAccountViews::filledButton(QRectF(30, hints->frame().bottom() + 34, w - 60, 40),
                                     QStringLiteral("提  交"), 16, KRAccountRules::hintGrey(), 2);
    // Starts disabled to match its grey colour; viewWillAppear works out the real state once the
    // fields are filled.
    submitButton_->setEnabled(false);
    submitButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { submitButtonDidClicked(); });
    tableView_->addSubview(submitButton_);
    tableView_->setContentSize(QSizeF(w, submitButton_->frame().bottom() + 20));
}

void KRCompanyInfoController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto& center = notes::NotificationCenter::defaultCenter();
    // Removed before it is added, so two appearances in a row leave one observer and the form is
    // not lifted twice for one keyboard change.
    center.remove(this, ui::Keyboard::WillChangeFrameNotification);
    center.observe(
        ui::Keyboard::WillChangeFrameNotification, this, [this](const notes::Notification& note) {
            keyBoardWillChanged(note.userInfo.value(ui::Keyboard::FrameEndKey).toRectF(),
                                note.userInfo.value(ui::Keyboard::DurationKey).toDouble());
        });
    const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    const qreal w = ui::Screen::width();
    companyLabel_->setText(record.underCompany);
    // The label is fitted to the text with its right edge at w - 30, clear of the arrow at w - 25.
    // On a screen 375 wide, a text 80 wide starts at 265.
    const qreal companyW = CustomSizeUtils::customSizeWithStr(record.underCompany,
                                                              companyLabel_->font(), QSizeF(w, 16))
                               .width();
    companyLabel_->setFrame(QRectF(w - 30 - companyW, 0, companyW, krcompanyinfo::kRowHeight));
    networkLabel_->setText(record.underSite + krcompanyinfo::kSiteSuffix);
    // The stored numbers are filled in on the first appearance only. Coming back from the scanner
    // runs this method again, and would otherwise replace what the courier has typed or scanned.
    if (!appearedBefore_) {
        appearedBefore_ = true;
        const QJsonValue workId = KRLocalUserInfoUtils::getUserWorkId();
        if (!CustomStringUtils::isBlankString(workId)) {
            workNumField_->setText(workId.toString());
        }
        const QJsonValue expressNum = KRLocalUserInfoUtils::getUserExpressNum();
        if (!CustomStringUtils::isBlankString(expressNum)) {
            expressNumField_->setText(expressNum.toString());
        }
    }
    // Needed here because the fields may just have been filled from the store while the button was
    // built disabled.
    submitButtonBackgroundColorWithSelectedStatus(workNumField_->text(), expressNumField_->text());
    // Must come after the site label is set above, since it empties it again. The second condition
    // covers two empty ids, which would count as equal. submitButtonDidClicked reads the label, so
    // an emptied one also leaves the site name out of the body.
    if (companyID_ != record.underCompanyId || record.underCompanyId.isEmpty()) {
        // The site shown belongs to another company.
        networkLabel_->setText(QString());
        companyID_ = record.underCompanyId;
    }
}

void KRCompanyInfoController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // A keyboard raised on a later screen must not move this form; viewWillAppear puts the
    // observer back.
    notes::NotificationCenter::defaultCenter().remove(this,
                                                      ui::Keyboard::WillChangeFrameNotification);
}

void KRCompanyInfoController::onClickLeftItem() {
    navigationController()->popViewController(true);
}

// Looks through the navigation stack for the company picker and pops to it. If the stack holds
// none, the tap does nothing.
void KRCompanyInfoController::backToCompanySelect() {
    ui::NavigationController* nav = navigationController();
    for (ui::ViewController* screen : nav->viewControllers()) {
        if (qobject_cast<KRCompanySelectController*>(screen)) {
            nav->popToViewController(screen, true);
            return;
        }
    }
}

// Made on first use and kept. The QPointer turns null if the overlay is deleted elsewhere, and the
// next call then makes a new one.
KRSampleplateView* KRCompanyInfoController::sampleplateView() {
    if (!sampleplateView_) {
        sampleplateView_ = new KRSampleplateView(ui::Screen::bounds(), this);
        sampleplateView_->setBackgroundColor(QColor(0, 0, 0, 153));
        sampleplateView_->setSampleCentreY(ui::Screen::height() / 2);
        sampleplateView_->setIsNotNeedAlertView(true);
    }
    return sampleplateView_;
}

void KRCompanyInfoController::expressNumDidClicked() {
    view()->endEditing();
    KRSampleplateView* overlay = sampleplateView();
    overlay->setPhotoName(QStringLiteral("personal_express_num"));
    overlay->setIsNotNeedAlertView(true);
    overlay->show();
}

void KRCompanyInfoController::scanButtonDidClicked() {
    // The answer to the submission out takes this screen away: a scanner opened meanwhile would
    // be left over the screen the certification began on, its code going to nobody.
    if (interfaceSubmit_) {
        return;
    }
    auto* scanner = new KRNumScanController;
    scanner->setDelegate(this);
    navigationController()->pushViewController(scanner, true);
}

void KRCompanyInfoController::numScanController(KRNumScanController* controller,
                                                const QString& result) {
    Q_UNUSED(controller);
    // A blank scan leaves the field and the button as they were.
    if (krcompanyinfo::blank(result)) {
        return;
    }
    // A scanned code goes in whole, also past the typing limit.
    expressNumField_->setText(result);
    submitButtonBackgroundColorWithSelectedStatus(workNumField_->text(), result);
}

// Takes the texts as arguments instead of reading the fields, because
// textFieldShouldChangeCharacters calls it before the field holds the new text. Spaces count as
// text here; a work number made of spaces is caught later, in submitButtonDidClicked.
void KRCompanyInfoController::submitButtonBackgroundColorWithSelectedStatus(
    const QString& workNum, const QString& expressNum) {
    const bool enabled = !workNum.isEmpty() && !expressNum.isEmpty();
    submitButton_->setEnabled(enabled);
    submitButton_->setBackgroundColor(enabled ? KRAccountRules::accentGreen()
                                              : KRAccountRules::hintGrey());
}

// Works out the text the edit would give and sets the button for it. With 1234 in the field,
// location 1, length 2 and replacement 9, the next text is 194. Returning true lets the field make
// the change itself.
bool KRCompanyInfoController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                              int length,
                                                              const QString& replacement) {
    const QString next = field->text().replace(location, length, replacement);
    // Text past the limit is cut instead of refused: the field gets the first 24 characters at
    // once, and false keeps the edit from being applied on top. A scanned code of 30 characters
    // stays whole until it is edited; deleting one character leaves 29, which is then cut to 24.
    if (field == expressNumField_ && next.size() > kExpressNumLength) {
        field->setText(ui::TextCut::left(next, kExpressNumLength));
        submitButtonBackgroundColorWithSelectedStatus(workNumField_->text(), field->text());
        return false;
    }
    const bool isWork = field == workNumField_;
    // The field being edited still holds its old text, so next is used for it while the other
    // field is read as it is.
    submitButtonBackgroundColorWithSelectedStatus(isWork ? next : workNumField_->text(),
                                                  isWork ? expressNumField_->text() : next);
    return true;
}

void KRCompanyInfoController::textFieldDidChanged(ui::TextField* field) {
    // A second guard on the limit, after the change, for text that got into the field without
    // being cut beforehand.
    if (field == expressNumField_ && field->text().size() > kExpressNumLength) {
        field->setText(ui::TextCut::left(field->text(), kExpressNumLength));
    }
    submitButtonBackgroundColorWithSelectedStatus(workNumField_->text(), expressNumField_->text());
    submitButton_->setSelected(submitButton_->isEnabled());
}

bool KRCompanyInfoController::textFieldShouldReturn(ui::TextField* field) {
    Q_UNUSED(field);
    // Either field may have the focus, so both are asked to give it up.
    workNumField_->resignFirstResponder();
    expressNumField_->resignFirstResponder();
    return true;
}

void KRCompanyInfoController::scrollViewDidScroll(ui::ScrollView* scrollView) {
    Q_UNUSED(scrollView);
    workNumField_->resignFirstResponder();
    expressNumField_->resignFirstResponder();
}

qreal KRCompanyInfoController::screenViewYValue(ui::View* view) {
    return KRAccountViews::screenViewYValue(view);
}

// Keeps the submit button above the keyboard. The button's top is measured where it is now, so a
// form already lifted moves only by the overlap that remains. With the button's top at 420 and the
// keyboard's at 400, the overlap is 420 + 50 - 400 = 70 and the form rises by 70. The gap counts
// from the top of the button, which is 40 high, so 10 points stay free below it.
void KRCompanyInfoController::keyBoardWillChanged(const QRectF& keyboardEnd, double duration) {
    const qreal w = ui::Screen::width();
    const qreal h = ui::Screen::height();
    const qreal top = kNavBarHeight;
    ui::ScrollView* table = tableView_;
    // An end frame that starts at the bottom edge of the screen means the keyboard is leaving. The
    // form gets its full frame back, so the amount it was lifted by need not be remembered.
    if (keyboardEnd.top() == h) {
        ui::View::animate(duration,
                          [table, w, h, top] { table->setFrame(QRectF(0, top, w, h - top)); });
        return;
    }
    const qreal buttonTop = screenViewYValue(submitButton_);
    const qreal overlap = buttonTop + kKeyboardGap - keyboardEnd.top();
    // A form already clear of the keyboard is left where it is; it comes down only when the
    // keyboard leaves.
    if (overlap <= 0) {
        return;
    }
    const QRectF lifted = table->frame().translated(0, -overlap);
    ui::View::animate(duration, [table, lifted] { table->setFrame(lifted); });
    // The bar stays in front of the lifted form.
    view()->sendSubviewToBack(table);
}

// The waybill number comes from the field and the other texts from the record, so the record must
// be up to date before this runs.
QJsonObject KRCompanyInfoController::paramDicWithRequest() const {
    const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    QJsonObject body;
    const std::pair<const char*, QString> texts[] = {
        {"expressNum", expressNumField_->text()},
        {"avatar", record.headIcon},
        {"cardImage", record.cardIdImage},
        {"reCardImg", record.reCardImg},
        {"cardId", record.cardId},
        {"name", record.userName},
        {"mainAddr", record.underAddress},
        {"corId", record.underCompanyId},
        {"siteId", record.underSiteId},
        {"siteName", record.underSite},
        {"workId", record.courierWorkId},
    };
    for (const auto& [key, value] : texts) {
        // Blank values are left out rather than sent as empty strings, so code that reads the body
        // must expect missing keys.
        if (!krcompanyinfo::blank(value)) {
            body.insert(QLatin1String(key), value);
        }
    }
    // The region ids are sent in every case, as strings; a region not chosen is a null pointer and
    // gives 0.
    body.insert("provId", QString::number(record.procvince ? record.procvince->provinceId : 0));
    body.insert("townId", QString::number(record.city ? record.city->cityId : 0));
    body.insert("areaId", QString::number(record.area ? record.area->areaId : 0));
    for (const char* corner : {"beginLon", "beginLat", "endLon", "endLat"}) {
        body.insert(QLatin1String(corner), QStringLiteral("0"));
    }
    return body;
}

// Copies the form into the shared record once the work number has passed. The order matters, as
// paramDicWithRequest reads the site and the work number from the record. The waybill is not
// checked here; the button is off while that field is empty.
void KRCompanyInfoController::submitButtonDidClicked() {
    view()->endEditing();
    const QString workNum = workNumField_->text();
    if (krcompanyinfo::blank(workNum)) {
        MessageHUD::showError(QStringLiteral("请输入工号"));
        return;
    }
    if (!KRAccountRules::matchesWhole(workNum, krcompanyinfo::kWorkIdPattern)) {
        MessageHUD::showError(QStringLiteral("请输入正确的工号"));
        return;
    }
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    record.underCompany = companyLabel_->text();
    // The label shows the site with its suffix; the record keeps (and the service gets) the
    // name alone. An emptied label clears it.
    QString site = networkLabel_->text();
    if (site.endsWith(krcompanyinfo::kSiteSuffix)) {
        site.chop(krcompanyinfo::kSiteSuffix.size());
    }
    record.underSite = site;
    record.courierWorkId = workNum;
    record.expressNum = expressNumField_->text();
    submitInfoToService();
}

void KRCompanyInfoController::submitInfoToService() {
    // One certification at a time: a second tap while it is out would send it again, and a
    // refusal of the second would hide the first's success. Its outcome gives the button back.
    if (interfaceSubmit_) {
        return;
    }
    // Blocks taps without touching the enabled state, which keeps following the two fields while
    // the call is out.
    submitButton_->setUserInteractionEnabled(false);
    // The call can outlive the screen, so the callback holds a weak pointer and tests it before
    // use.
    QPointer<KRCompanyInfoController> self(this);
    const QJsonObject body = paramDicWithRequest();
    // The courier may pick another company, or correct the name, while this is out: what the
    // stored record gets is what was sent.
    const QString company = KRSelfInfomation::shareSelfInfomation().underCompany;
    interfaceSubmit_ = KRLastingCall::start(
        this,
        {.kind = QStringLiteral("certification.submit"),
         .type = 0x06,
         .param = body,
         .latestWins = true},
        [self, body, company](const KRResult& result, const KRError& error) {
            Q_UNUSED(result);
            if (!error) {
                // Submitted is submitted: the record says so also when the courier
                // has left the screen before the answer, or home would ask to
                // certify again.
                KRLocalUserInfoUtils::updateUserAuth(QStringLiteral("1"));
                KRLocalUserInfoUtils::updateUserAvatar(body.value(QStringLiteral("avatar")));
                KRLocalUserInfoUtils::updateUserName(body.value(QStringLiteral("name")));
                // The body carries only the company's id, so its name is captured beside it.
                KRLocalUserInfoUtils::updateUserCompany(company);
            }
            // The call pointer and the button are reset whenever the object still exists; the
            // message and the navigation below have a check of their own.
            if (self) {
                self->interfaceSubmit_ = nullptr;
                self->submitButton_->setUserInteractionEnabled(true);
            }
            if (!core::isGone(self.data())) {
                self->submissionAnswered(error);
            }
        });
}

// On an error the courier stays here and can submit again. On success the first flag wins if both
// are set, and with neither set the screen stays open.
void KRCompanyInfoController::submissionAnswered(const KRError& error) {
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    if (isFromCompleteInfo_) {
        ViewControllerUtils::returnTo(this, ViewControllerUtils::rootOf(this));
        return;
    }
    if (isFromPersonalDetailInfo_) {
        KRPersonalDetailReturn::popBack(this);
    }
}
