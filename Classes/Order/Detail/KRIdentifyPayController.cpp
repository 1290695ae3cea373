#include "KRIdentifyPayController.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/KRLineView.h"
#include "Base/Views/MessageHUD.h"
#include "Fonts/Fonts.h"
#include "Network/KRNumberText.h"
#include "Notifications/NotificationCenter.h"
#include "Order/Detail/KRCompletedTakeView.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Order/KROrderChanges.h"
#include "Order/KRPickUp.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Text/Keyboard.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

namespace kridentifypay {

const QColor kBackground(238, 238, 238);
const QColor kText(51, 51, 51);
const QColor kPlaceholder(188, 188, 188);
const QColor kLine(233, 233, 233);
const QColor kGreen(32, 198, 122);
const QColor kGrey(188, 188, 188);
constexpr qreal kRowHeight = 44;
constexpr qreal kScanWidth = 56;
constexpr qint64 kNumberTag = 7777;
constexpr qint64 kFeeTag = 7778;
constexpr qint64 kScanTag = 7787;

// The fee as a text's leading decimal number reads (".5" is 0.5, "1.2." is 1.2), kept in
// single precision.
float floatValue(const QString& text) {
    return float(KRValue::doubleValue(QJsonValue(text)));
}

}  // namespace kridentifypay

KRIdentifyPayController::KRIdentifyPayController(const QString& orderId, qint64 paymentStyle,
                                                 double orderTip)
    : orderId_(orderId), paymentStyle_(paymentStyle), orderTip_(orderTip) {}

KRIdentifyPayController::~KRIdentifyPayController() {
    notes::NotificationCenter::defaultCenter().remove(this);
}

double KRIdentifyPayController::outlayOf(const QString& feeText) {
    return KRNumberText::serviceDouble(kridentifypay::floatValue(feeText));
}

bool KRIdentifyPayController::isReady(const QString& number, const QString& fee) {
    return number.length() >= kNumberMinLength && !fee.isEmpty() &&
           kridentifypay::floatValue(fee) > 0;
}

void KRIdentifyPayController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(kridentifypay::kBackground);
    adaptNavBarWithBgTag(2, QStringLiteral("确认取件"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);
    createContentView();
    createConfirmButton();
}

void KRIdentifyPayController::createContentView() {
    const qreal w = view()->bounds().width();
    auto* banner = new ui::Button(QRectF(0, kNavBarHeight, w, 35));
    banner->setBackgroundColor(QColor(255, 240, 227));
    banner->setImage(ui::Image::named(QStringLiteral("delivery_warning")));
    banner->setTitle(QStringLiteral("虚假单号我们将予以处罚"));
    banner->setTitleFont(fonts::systemFont(12));
    banner->setTitleColor(QColor(102, 102, 102));
    banner->setContentHorizontalAlignment(Qt::AlignLeft);
    banner->setImageEdgeInsets(QMarginsF(15, 0, 0, 0));
    banner->setTitleEdgeInsets(QMarginsF(20, 0, 0, 0));
    view()->addSubview(banner);

    scrollView_ = new ui::ScrollView(QRectF(0, banner->frame().bottom(), w,
                                            view()->bounds().height() - banner->frame().bottom()));
    scrollView_->setBackgroundColor(kridentifypay::kBackground);
    scrollView_->setDelegate(this);
    // A tap beside the fields ends editing; one on a field is the field's own.
    scrollView_->addGestureRecognizer(
        new ui::TapGestureRecognizer([this](ui::GestureRecognizer* tap) {
            for (ui::TextField* field : {orderNumberText_, totalCostText_}) {
                if (field->bounds().contains(tap->locationInView(field))) {
                    return;
                }
            }
            registerFirst();
        }));
    view()->addSubview(scrollView_);

    orderNumberText_ =
        createField(QRectF(0, 0, w, kridentifypay::kRowHeight), kridentifypay::kNumberTag,
                    QStringLiteral("请输入面单号"), QStringLiteral("delivery_surface"));
    totalCostText_ = createField(QRectF(0, kridentifypay::kRowHeight, w, kridentifypay::kRowHeight),
                                 kridentifypay::kFeeTag, QStringLiteral("请输入快递费用"),
                                 QStringLiteral("delivery_walletPrice"));
    orderNumberText_->setKeyboardType(ui::KeyboardType::ASCIICapable);
    totalCostText_->setKeyboardType(ui::KeyboardType::DecimalPad);

    // The number's row ends in the scan button.
    orderNumberText_->setFrame(QRectF(kridentifypay::kRowHeight, 0,
                                      w - kridentifypay::kRowHeight - kridentifypay::kScanWidth,
                                      kridentifypay::kRowHeight));
    scanButton_ = new ui::Button(QRectF(w - kridentifypay::kScanWidth, 0, kridentifypay::kScanWidth,
                                        kridentifypay::kRowHeight));
    scanButton_->setBackgroundColor(Qt::white);
    scanButton_->setTag(kridentifypay::kScanTag);
    scanButton_->setAdjustsImageWhenHighlighted(false);
    scanButton_->setImage(ui::Image::named(QStringLiteral("delivery_scan_green")));
    scanButton_->addSubview(
        KRLineView::lineWithFrame(QRectF(0, 12, 0.5, 20), kridentifypay::kLine));
    scanButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithScan(); });
    scrollView_->addSubview(scanButton_);
    scrollView_->addSubview(
        KRLineView::lineWithFrame(QRectF(15, 43.5, w - 15, 0.5), kridentifypay::kLine));
}

// A white row: the field's icon in a 44-point square at its left, the field after it.
ui::TextField* KRIdentifyPayController::createField(const QRectF& frame, qint64 tag,
                                                    const QString& placeholder,
                                                    const QString& iconName) {
    auto* row = new ui::View(frame);
    row->setBackgroundColor(Qt::white);
    scrollView_->addSubview(row);
    auto* icon = new ui::ImageView(ui::Image::named(iconName));
    icon->setFrame(QRectF(15, (kridentifypay::kRowHeight - 19) / 2, 19, 19));
    row->addSubview(icon);

    auto* field =
        new ui::TextField(QRectF(frame.x() + kridentifypay::kRowHeight, frame.y(),
                                 frame.width() - kridentifypay::kRowHeight, frame.height()));
    field->setTag(tag);
    field->setBackgroundColor(Qt::white);
    field->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setFont(fonts::systemFont(14));
    field->setTextColor(kridentifypay::kText);
    field->setPlaceholder(placeholder, kridentifypay::kPlaceholder);
    field->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
    field->setDelegate(this);
    field->addAction(ui::ControlEvent::EditingChanged, this,
                     [this, field] { textFieldDidTextChanged(field); });
    scrollView_->addSubview(field);
    return field;
}

void KRIdentifyPayController::createConfirmButton() {
    const qreal w = view()->bounds().width();
    btnSubmit_ = new ui::Button(QRectF(30, totalCostText_->frame().bottom() + 24, w - 60, 40));
    btnSubmit_->setTitle(QStringLiteral("提交"));
    btnSubmit_->setTitleFont(fonts::systemFont(18));
    btnSubmit_->setTitleColor(Qt::white);
    btnSubmit_->setCornerRadius(2);
    btnSubmit_->setAdjustsImageWhenHighlighted(false);
    btnSubmit_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithSubmit(); });
    scrollView_->addSubview(btnSubmit_);
    setSubmitReady(false);
}

void KRIdentifyPayController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    orderNumberText_->becomeFirstResponder();
    // Once: a swipe back given up shows the form again without its having gone.
    notes::NotificationCenter& center = notes::NotificationCenter::defaultCenter();
    center.remove(this, ui::Keyboard::WillHideNotification);
    center.observe(ui::Keyboard::WillHideNotification, this,
                   [this](const notes::Notification& note) { keyBoardWillHide(note); });
}

void KRIdentifyPayController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    notes::NotificationCenter::defaultCenter().remove(this);
}

// While a confirm is out the button stays grey and takes no taps, however the fields change:
// a second confirm could not go out until the first is answered.
void KRIdentifyPayController::setSubmitReady(bool ready) {
    const bool usable = ready && !confirmPending_;
    btnSubmit_->setBackgroundColor(usable ? kridentifypay::kGreen : kridentifypay::kGrey);
    btnSubmit_->setUserInteractionEnabled(usable);
}

bool KRIdentifyPayController::clickWithSubmitButton() {
    const bool ready = isReady(orderNumberText_->text(), totalCostText_->text());
    setSubmitReady(ready);
    return ready;
}

void KRIdentifyPayController::textFieldDidTextChanged(ui::TextField* field) {
    Q_UNUSED(field);
    clickWithSubmitButton();
}

void KRIdentifyPayController::keyBoardWillHide(const notes::Notification& note) {
    Q_UNUSED(note);
    clickWithSubmitButton();
}

bool KRIdentifyPayController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                              int length,
                                                              const QString& replacement) {
    const QString p = field->text().replace(location, length, replacement);
    if (field == orderNumberText_) {
        // A scanned code is put in whole, past the limit: such a number may still be
        // corrected, only not lengthened.
        if (p.length() > kNumberMaxLength && p.length() > field->text().length()) {
            return false;
        }
        setSubmitReady(isReady(p, totalCostText_->text()));
        return true;
    }
    if (field == totalCostText_) {
        if (kridentifypay::floatValue(p) > 1000) {
            field->setText(QStringLiteral("1000.00"));
            return false;
        }
        if (p.split(QLatin1Char('.')).size() > 2) {
            return false;
        }
        const qsizetype point = p.indexOf(QLatin1Char('.'));
        if (point >= 0 && p.length() - point - 1 > 2) {
            return false;
        }
        setSubmitReady(isReady(orderNumberText_->text(), p));
        return true;
    }
    return true;
}

// Once a confirm is out the form waits for its outcome, which takes the form away (after the
// alert, failure or not): a scanner opened meanwhile would be left over a form that has gone,
// and the number it read would go nowhere, after a confirm that carried another.
void KRIdentifyPayController::onClickWithScan() {
    if (confirmPending_ || outcomeShowing_) {
        return;
    }
    auto* scanner = new KRQueryScanController;
    scanner->setDelegate(this);
    if (ui::NavigationController* nav = navigationController()) {
        KROrderChanges::leaveWith(scanner, orderId_);
        nav->pushViewController(scanner, true);
    } else {
        delete scanner;
    }
}

void KRIdentifyPayController::scanViewWithMachineReadableCodeObject(const QString& text) {
    if (CustomStringUtils::isBlankString(text)) {
        return;
    }
    // A scanned code is taken whole, past the typing limit.
    orderNumberText_->setText(text);
    clickWithSubmitButton();
}

bool KRIdentifyPayController::checkSubmit() {
    const QString fee = totalCostText_->text();
    if (fee.isEmpty() || kridentifypay::floatValue(fee) <= 0) {
        MessageHUD::showError(QStringLiteral("金额不能为0"));
        return false;
    }
    return true;
}

void KRIdentifyPayController::onClickWithSubmit() {
    if (confirmPending_ || !checkSubmit()) {
        return;
    }
    registerFirst();
    const QString message =
        QStringLiteral("快递单号：%1\n快递费：%2元")
            .arg(orderNumberText_->text(),
                 QString::asprintf("%.2f",
                                   double(kridentifypay::floatValue(totalCostText_->text()))));
    auto* alert = new KRCompletedTakeView(QStringLiteral("取件信息确认"), message, this,
                                          QStringLiteral("修改"), QStringLiteral("确认取件"));
    takeView_ = alert;
    alert->show();
    isCompletedStyle_ = true;
}

void KRIdentifyPayController::completedTakeView(KRCompletedTakeView* view, int buttonIndex) {
    Q_UNUSED(view);
    if (isCompletedStyle_) {
        if (buttonIndex == 1) {
            confirmOrder();
        }
        return;
    }
    outcomeShowing_ = false;
    leavePickUpScreens();
}

void KRIdentifyPayController::confirmOrder() {
    // One confirm at a time: a repeat would replace the pending call, whose answer the facade
    // then drops, and the service refuses the repeat of a pick-up it has taken.
    if (confirmPending_) {
        return;
    }
    confirmPending_ = true;
    clickWithSubmitButton();
    const QString orderId = orderId_.isNull() ? QString(QLatin1String("")) : orderId_;
    const QJsonObject param{
        {QStringLiteral("orderId"), orderId},
        {QStringLiteral("number"), orderNumberText_->text()},
        {QStringLiteral("outlay"), outlayOf(totalCostText_->text())},
        {QStringLiteral("ePay"), 0},
    };
    // The pick-up outlasts the form: a courier who goes back while it is out is told its
    // outcome all the same (KRPickUp); here, while the form is there.
    QPointer<KRIdentifyPayController> self(this);
    KRPickUp::start(this, orderId, param, [self](const KRError& error) {
        if (self) {
            self->confirmAnswered(error);
        }
    });
}

void KRIdentifyPayController::confirmAnswered(const KRError& error) {
    confirmPending_ = false;
    clickWithSubmitButton();
    isCompletedStyle_ = false;
    outcomeShowing_ = true;
    KRCompletedTakeView* alert = KRPickUp::outcomeView(error, this);
    takeView_ = alert;
    alert->showDelay(kOutcomeSeconds);
}

// Back to the screen the order's detail was opened from: the detail leaves the stack, then
// the form pops. Only the form and the detail it came from go: a screen pushed over the form
// meanwhile (the detail of another order, from an order's pop-up) stays where it is.
void KRIdentifyPayController::leavePickUpScreens() {
    ui::NavigationController* nav = navigationController();
    if (!nav) {
        return;
    }
    const QList<ui::ViewController*> stack = nav->viewControllers();
    KRUnfinishedDetailController* detail = nullptr;
    for (qsizetype i = stack.indexOf(this) - 1; i >= 0 && !detail; --i) {
        detail = qobject_cast<KRUnfinishedDetailController*>(stack[i]);
    }
    if (!detail) {
        return;
    }
    detail->removeFromParentViewController();
    detail->deleteLater();
    if (nav->topViewController() == this) {
        nav->popViewController(true);
        return;
    }
    removeFromParentViewController();
    deleteLater();
}

void KRIdentifyPayController::scrollViewDidScroll(ui::ScrollView* scrollView) {
    Q_UNUSED(scrollView);
    registerFirst();
}

void KRIdentifyPayController::registerFirst() {
    view()->endEditing();
}
