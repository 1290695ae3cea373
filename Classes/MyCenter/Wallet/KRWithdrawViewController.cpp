/*
 * Runs a money form whose button follows two things: a readiness rule worked out as the amount is
 * edited, and a flag that is set while a cash-out is out. viewDidLoad() takes the maximum from the
 * wallet's record and then builds the form, which prints it. Answers for the card list and for the
 * cash-out both arrive in interface(), told apart by the holder they belong to. A tap passes the
 * checks in onClickWithSubmit() before cashOut() sends; cashOutAnswered() then clears the flag
 * and, on success, lowers the maximum and empties the field.
 */
#include "KRWithdrawViewController.h"

#include "Base/Utils/KRValue.h"
#include "Base/Views/KRLineView.h"
#include "Base/Views/MessageHUD.h"
#include "Fonts/Fonts.h"
#include "MyCenter/Wallet/KRBankSucceeView.h"
#include "MyCenter/Wallet/KRMoneyForm.h"
#include "MyCenter/Wallet/KRWithdrawListController.h"
#include "Network/KRInterface.h"
#include "Network/KRNumberText.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"

#include <cmath>

namespace krwithdraw {

constexpr int kBankCards = 0x17;
constexpr int kCashOut = 0x21;
const QColor kPlaceholder(188, 188, 188);
const QColor kLine(233, 233, 233);
const QColor kGreen(32, 198, 122);
const QColor kGrey(188, 188, 188);
const QColor kRules(102, 102, 102);
// Kept apart from the other rules because its single-line width sets the width of the whole rules
// label.
const QString kFirstRule = QStringLiteral("1. 提现帐号请确保与系统实名认证信息一致 ");
const QString kRulesText = kFirstRule + QStringLiteral(
                                            "\n2.申请提现金额不能低于100元 \n3. "
                                            "提现受理时间为每天8:00~23:00 \n4. "
                                            "提现后申请成功后预计2个工作日到账");

// The amount as a text's leading decimal number reads it, kept in single precision.
float floatValue(const QString& text) {
    return float(KRValue::doubleValue(QJsonValue(text)));
}

}  // namespace krwithdraw

KRWithdrawViewController::KRWithdrawViewController() = default;

KRWithdrawViewController::~KRWithdrawViewController() = default;

// Never returns null: without a record from setMyWallet() it makes one and keeps it, so later
// calls read and change the same object.
KRMyWalletPtr KRWithdrawViewController::myWallet() {
    if (!myWallet_) {
        myWallet_ = std::make_shared<KRMyWallet>();
    }
    return myWallet_;
}

// With the minimum of 100, 250 less 100 leaves 150, while 150 less 100 leaves 50 and so gives 0.
// Exactly 100 left stays 100, since the comparison is strict.
double KRWithdrawViewController::leftAfter(double maximum, float amount) {
    const double left = maximum - double(amount);
    return left < kMinimumCashOut ? 0 : left;
}

double KRWithdrawViewController::moneyOf(const QString& amountText) {
    return KRNumberText::serviceDouble(krwithdraw::floatValue(amountText));
}

void KRWithdrawViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Has to come before krCreateForScrollView(), which prints this amount in the placeholder.
    withdrayMoney_ = myWallet()->cashAbleMoney;
    view()->setBackgroundColor(QColor(238, 238, 238));
    dispositionForNavigationBar();
    krCreateForScrollView();
}

void KRWithdrawViewController::dispositionForNavigationBar() {
    adaptNavBarWithBgTag(2, QStringLiteral("提现"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);
    adaptFirstRightItemWithTitle(QStringLiteral("提现记录"));
}

void KRWithdrawViewController::krCreateForScrollView() {
    const QRectF area = view()->bounds();
    detailScroll_ = KRMoneyForm::formScroll(view());

    bankCardTextField_ = createRow(0, QStringLiteral("银行卡"));
    bankCardTextField_->setUserInteractionEnabled(false);
    detailScroll_->addSubview(KRLineView::lineWithFrame(
        QRectF(15, kRowHeight - 0.5, area.width() - 15, 0.5), krwithdraw::kLine));
    textMoney_ = createRow(1, QStringLiteral("金额"));
    textMoney_->setKeyboardType(ui::KeyboardType::DecimalPad);
    textMoney_->setPlaceholder(placeholderText(), krwithdraw::kPlaceholder);
    textMoney_->setDelegate(this);

    const qreal w = detailScroll_->frame().width();
    btnSubmit_ = new ui::Button(QRectF(45, 2 * kRowHeight + 30, w - 90, 40));
    btnSubmit_->setTitle(QStringLiteral("确定"));
    btnSubmit_->setTitleFont(fonts::systemFont(16));
    btnSubmit_->setTitleColor(Qt::white);
    btnSubmit_->setCornerRadius(20);
    btnSubmit_->setAdjustsImageWhenHighlighted(false);
    btnSubmit_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithSubmit(); });
    detailScroll_->addSubview(btnSubmit_);
    // The amount field starts empty, so the button starts grey; the call needs btnSubmit_ to exist
    // already.
    setSubmitReady(false);

    ui::AttributedText rules;
    rules.text = krwithdraw::kRulesText;
    rules.font = fonts::systemFont(12);
    rules.color = krwithdraw::kRules;
    rules.paragraph.lineSpacing = 5;
    rules.paragraph.lineBreak = ui::LineBreak::CharWrap;
    // Dropping the fraction and adding 1 keeps the label wider than the first rule, which then
    // fits on one line: 230.4 becomes 231. The height is rounded the same way so that the last
    // line is not cut.
    const qreal width =
        std::floor(ui::TextLayout::singleLineWidth(krwithdraw::kFirstRule, rules.font)) + 1;
    const qreal height = std::floor(ui::TextLayout::boundingSize(rules, width).height()) + 1;
    lblMessage_ =
        new ui::Label(QRectF((w - width) / 2, btnSubmit_->frame().bottom() + 50, width, height));
    lblMessage_->setNumberOfLines(0);
    lblMessage_->setAttributedText(rules);
    detailScroll_->addSubview(lblMessage_);
    // Placed from the rules label upwards: 16 for the title and a gap of 25 put its top 41 above
    // the rules, which is 9 below the button.
    lblTitle_ = new ui::Label(
        QRectF(lblMessage_->frame().x(), lblMessage_->frame().y() - 25 - 16, width, 16));
    lblTitle_->setText(QStringLiteral("提现说明"));
    lblTitle_->setFont(fonts::systemFont(14));
    lblTitle_->setTextColor(krwithdraw::kRules);
    lblTitle_->setTextAlignment(Qt::AlignCenter);
    detailScroll_->addSubview(lblTitle_);
    // At least as tall as the scroll view itself, and taller when the rules reach further down,
    // with 15 left under them.
    detailScroll_->setContentSize(
        QSizeF(w, std::max(detailScroll_->frame().height(), lblMessage_->frame().bottom() + 15)));
}

ui::TextField* KRWithdrawViewController::createRow(int index, const QString& title) {
    return KRMoneyForm::formField(KRMoneyForm::formRow(detailScroll_, index, title, 14), 85,
                                  QString());
}

QString KRWithdrawViewController::placeholderText() const {
    return QString::asprintf("最高可提现%.2f元", withdrayMoney_);
}

// The button shows the ready rule, except while a cash-out is out: then it is grey and takes
// no taps whatever the amount becomes, and the rule's state comes back with the answer.
void KRWithdrawViewController::setSubmitReady(bool ready) {
    submitReady_ = ready;
    const bool usable = ready && !cashOutPending_;
    btnSubmit_->setBackgroundColor(usable ? krwithdraw::kGreen : krwithdraw::kGrey);
    btnSubmit_->setUserInteractionEnabled(usable);
}

bool KRWithdrawViewController::submitEnabled() const {
    return btnSubmit_->userInteractionEnabled();
}

void KRWithdrawViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    getBankCards();
}

void KRWithdrawViewController::getBankCards() {
    KRInterface::interfaceIn(cardInterface_, this)->interfaceWithType(krwithdraw::kBankCards);
}

// Judges the text as it would be after the edit. True lets the field apply the edit itself; false
// leaves the field with its old text, or with the one set here.
bool KRWithdrawViewController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                               int length,
                                                               const QString& replacement) {
    if (field != textMoney_) {
        return true;
    }
    const QString t = field->text().replace(location, length, replacement);
    if (t.count(QLatin1Char('.')) > 1) {
        return false;
    }
    const float v = krwithdraw::floatValue(t);
    // An amount over the maximum is replaced by the maximum: with 300 allowed, typing a 0 after
    // "50" gives 500 and the field shows "300.00". False is needed then, or the refused edit would
    // still be applied on top.
    if (double(v) > withdrayMoney_) {
        field->setText(QString::asprintf("%.2f", withdrayMoney_));
        return false;
    }
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0) {
        // An empty text or "0" turns the button grey, "5" turns it green.
        setSubmitReady(v > 0);
        return true;
    }
    // With a point the button keeps its state: it follows only texts without one.
    return t.length() - point - 1 <= 2;
}

void KRWithdrawViewController::onClickWithTap() {
    view()->endEditing();
}

void KRWithdrawViewController::onClickWithSubmit() {
    // The id stays empty until a card list with a card has been answered, so an early tap ends
    // here with the message.
    if (bankCard_.cardId.isEmpty()) {
        MessageHUD::showError(QStringLiteral("银行卡不存在"));
        return;
    }
    // Nothing of 0 or less goes out, whatever way the field came to hold it.
    if (!(krwithdraw::floatValue(textMoney_->text()) > 0)) {
        return;
    }
    view()->endEditing();
    cashOut();
}

// Does not check the card or the amount itself; onClickWithSubmit() does that first, and any other
// caller has to do the same.
void KRWithdrawViewController::cashOut() {
    // One cash-out at a time: a second tap before the answer would send the money twice.
    if (cashOutPending_) {
        return;
    }
    cashOutPending_ = true;
    // Passes the stored rule in again only to repaint the button: with the flag now set it turns
    // grey, and submitReady_ keeps its value for the answer.
    setSubmitReady(submitReady_);
    cashOutAmount_ = krwithdraw::floatValue(textMoney_->text());
    const QJsonObject param{
        {QStringLiteral("money"), moneyOf(textMoney_->text())},
        {QStringLiteral("cardId"),
         bankCard_.cardId.isNull() ? QString(QLatin1String("")) : bankCard_.cardId},
    };
    KRInterface::interfaceIn(cashInterface_, this)->interfaceWithType(krwithdraw::kCashOut, param);
}

void KRWithdrawViewController::interface(KRInterface* interface, const KRResult& result,
                                         const KRError& error) {
    // A holder is null before its first request, so a null argument would match an unused
    // cashInterface_ and pass for the answer to a cash-out.
    if (!interface) {
        return;
    }
    // Comes before the error check below because a failed cash-out must also reach
    // cashOutAnswered(); otherwise the flag would stay set and block further cash-outs.
    if (interface == cashInterface_.get()) {
        cashOutAnswered(error);
        return;
    }
    if (interface != cardInterface_.get()) {
        return;
    }
    // A failed card request leaves the list and the card from an earlier answer in place.
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    bankCardList_ = KRBankCard::cardsOf(result.value_or(QJsonObject()));
    // The last card of the list is the one paid to.
    if (!bankCardList_.isEmpty()) {
        bankCard_ = bankCardList_.last();
        bankCardTextField_->setText(bankCard_.bankName.isNull() ? QString(QLatin1String(""))
                                                                : bankCard_.bankName);
    }
}

void KRWithdrawViewController::cashOutAnswered(const KRError& error) {
    // Cleared on success and failure alike, and before setSubmitReady(), which would otherwise
    // keep the button grey. After a failure the field is left as it is, so the amount can be sent
    // again.
    cashOutPending_ = false;
    setSubmitReady(submitReady_);
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    withdrayMoney_ = leftAfter(withdrayMoney_, cashOutAmount_);
    // The wallet's record too: the wallet shows it until its next answer, and a form opened
    // from it before then allows what is left, not what there was before this cash-out.
    const KRMyWalletPtr wallet = myWallet();
    // Worked out from the record's own amount, not copied from withdrayMoney_, since the record is
    // shared and may have changed since this screen read it.
    wallet->cashAbleMoney = leftAfter(wallet->cashAbleMoney, cashOutAmount_);
    wallet->changedHere();
    textMoney_->setText(QString());
    textMoney_->setPlaceholder(placeholderText(), krwithdraw::kPlaceholder);
    // The amount was just emptied from code, so the button is set to match it here.
    setSubmitReady(false);
    (new KRBankSucceeView(QStringLiteral("提现成功")))->show();
}

void KRWithdrawViewController::onClickFirstRightItem() {
    navigationController()->pushViewController(new KRWithdrawListController, true);
}

void KRWithdrawViewController::onClickLeftItem() {
    navigationController()->popViewController(true);
}
