/*
 * Builds the wallet screen as a header, an income strip and two rows in one scroll view, and draws
 * its figures from a single shared record. Each appearance first draws the record as it stands and
 * then asks the service; the answer goes into that same record and is drawn again, unless the app
 * changed the record in the meantime. A tap on a row passes the account gate first and then opens
 * a screen chosen by the record's binding and the row's tag. The labels exist only once
 * viewDidLoad has run, so drawing waits for it.
 */
#include "KRMyWalletViewController.h"

#include "Base/Extensions/ImageExtensions.h"
#include "Base/KRWebViewController.h"
#include "Base/Views/KRLineView.h"
#include "Base/Views/MessageHUD.h"
#include "Fonts/Fonts.h"
#include "MyCenter/Wallet/KRAccountDetailController.h"
#include "MyCenter/Wallet/KRAddBankCardViewController.h"
#include "MyCenter/Wallet/KRMyBankCardViewController.h"
#include "MyCenter/Wallet/KRWithdrawViewController.h"
#include "Network/KRInterface.h"
#include "Network/KRServiceConstants.h"
#include "Store/KRAccountGate.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

#include <cmath>

namespace krmywallet {

constexpr int kWalletInfo = 0x16;
const QColor kPageGrey(238, 238, 238);
const QColor kHeaderBlue(37, 82, 114);
const QColor kStripGrey(248, 248, 248);
const QColor kLine(233, 233, 233);
const QColor kText(51, 51, 51);
const QColor kValueGrey(188, 188, 188);
const QColor kGreen(32, 198, 122);
const QColor kOrange(255, 91, 17);
const QString kRulePath = QStringLiteral("res/b/act/withdraw_rule.html");
const QString kExplainPath = QStringLiteral("res/b/act/tixian.html");

QString amount(double value) {
    return QString::asprintf("%.2f", value);
}

// "figure\ncaption": the figure's line in its own size and colour, the whole centred.
ui::AttributedText incomeText(double value, const QString& caption, const QColor& figureColor) {
    // The line break is counted into the figure's range. For 12.5 the range covers 6 characters,
    // "12.50" and the break, and the caption after it keeps the 14-point font and the text colour.
    const QString figure = amount(value) + QLatin1Char('\n');
    ui::AttributedText text;
    text.text = figure + caption;
    text.font = fonts::systemFont(14);
    text.color = kText;
    text.paragraph.lineSpacing = 10;
    text.paragraph.alignment = Qt::AlignCenter;
    text.ranges = {ui::TextRange{0, int(figure.size()), figureColor, fonts::systemFont(18)}};
    return text;
}

}  // namespace krmywallet

KRMyWalletViewController::KRMyWalletViewController() = default;

KRMyWalletViewController::~KRMyWalletViewController() = default;

void KRMyWalletViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(krmywallet::kPageGrey);
    adaptNavBarWithBgTag(3, QStringLiteral("我的钱包"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    adaptLeftItemWithNormalImage(back, back);
    adaptFirstRightItemWithTitle(QStringLiteral("账户明细"));

    const QRectF area = view()->bounds();
    detailScroll_ =
        new ui::ScrollView(QRectF(0, kNavBarHeight, area.width(), area.height() - kNavBarHeight));
    // Pulling the content down uncovers this background above the header, so it has the header's
    // blue and the two look like one surface.
    detailScroll_->setBackgroundColor(krmywallet::kHeaderBlue);
    detailScroll_->setBounces(true);
    detailScroll_->setShowsHorizontalScrollIndicator(false);
    detailScroll_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(detailScroll_);
    // The scroll view has to exist before these three, which take their width from it and add
    // themselves to it. The content height below needs viewBank_, which the last of them makes.
    createHeader();
    createIncomeStrip();
    createBankRows();
    // The rows end at 200 + 70 + 15 + 2 * 50 = 385, so the content is at least 400 points high.
    // Where the scroll area is taller than that, its own height is used.
    const qreal contentHeight =
        std::max(detailScroll_->frame().height(), viewBank_->frame().bottom() + 15);
    detailScroll_->setContentSize(QSizeF(area.width(), contentHeight));
    // Grey under the rows, also where the content is pulled up past its end.
    auto* below = new ui::View(QRectF(0, viewBank_->frame().bottom(), area.width(),
                                      contentHeight - viewBank_->frame().bottom() + area.height()));
    // The scroll view behind is blue, which would show below the white rows. This view reaches a
    // whole view height beyond the content's end to cover the pull, and lies beneath viewBank_.
    below->setBackgroundColor(krmywallet::kPageGrey);
    detailScroll_->insertSubviewBelow(below, viewBank_);
}

// Each line takes its place from the bottom of the one above: the balance runs from 48 to 96, the
// caption from 111 to 130 and the fee split from 140 to 155. A taller balance line pushes the
// other two down, and all must stay within the 200 points of kHeaderHeight, where the strip
// begins.
void KRMyWalletViewController::createHeader() {
    const qreal w = detailScroll_->frame().width();
    viewCurrent_ = new ui::View(QRectF(0, 0, w, kHeaderHeight));
    viewCurrent_->setBackgroundColor(krmywallet::kHeaderBlue);
    detailScroll_->addSubview(viewCurrent_);

    lblMoney_ = new ui::Label(QRectF(15, 48, w - 30, 48));
    lblMoney_->setFont(fonts::fontWithName(QStringLiteral("Helvetica Light"), 48));
    lblMoney_->setTextColor(Qt::white);
    lblMoney_->setTextAlignment(Qt::AlignCenter);
    viewCurrent_->addSubview(lblMoney_);

    // The caption's first line is the wallet icon before " 余额(元)"; the fee split follows
    // in the smaller font, 10 points lower.
    captionTitle_ = new ui::Button(QRectF(15, lblMoney_->frame().bottom() + 15, w - 30, 19));
    captionTitle_->setImage(ui::Image::named(QStringLiteral("personal_mywallet")));
    captionTitle_->setTitle(QStringLiteral(" 余额(元)"));
    captionTitle_->setTitleFont(fonts::systemFont(16));
    captionTitle_->setTitleColor(Qt::white);
    // A button is used only to set the icon and the title side by side, so it takes no touches.
    captionTitle_->setUserInteractionEnabled(false);
    viewCurrent_->addSubview(captionTitle_);
    lblAmountOfDetail_ =
        new ui::Label(QRectF(15, captionTitle_->frame().bottom() + 10, w - 30, 15));
    lblAmountOfDetail_->setFont(fonts::systemFont(12));
    lblAmountOfDetail_->setTextColor(Qt::white);
    lblAmountOfDetail_->setTextAlignment(Qt::AlignCenter);
    lblAmountOfDetail_->setLineBreakMode(ui::LineBreak::CharWrap);
    viewCurrent_->addSubview(lblAmountOfDetail_);
}

void KRMyWalletViewController::createIncomeStrip() {
    const qreal w = detailScroll_->frame().width();
    viewGray_ = new ui::View(QRectF(0, kHeaderHeight, w, kIncomeHeight));
    viewGray_->setBackgroundColor(krmywallet::kStripGrey);
    detailScroll_->addSubview(viewGray_);
    // Rounded down so that the second half starts on a whole point: a width of 375 gives 187.
    const qreal half = std::floor(w / 2);
    // Makes one half of the strip and hands its label back through the reference, so the caller
    // passes the member that reloadWithViewLoad later fills. The label covers the whole button and
    // therefore takes no touches, which leaves the tap to the button.
    auto makeButton = [&](qreal x, ui::Label*& label) {
        auto* button = new ui::Button(QRectF(x, 0, half, kIncomeHeight));
        button->setTitleFont(fonts::systemFont(14));
        label = new ui::Label(button->bounds());
        // Zero lifts the limit on lines; the text is a figure and a caption on two lines.
        label->setNumberOfLines(0);
        label->setUserInteractionEnabled(false);
        button->addSubview(label);
        button->addAction(ui::ControlEvent::TouchUpInside, this,
                          [this, button] { waitAwardButtonClcik(button); });
        viewGray_->addSubview(button);
        return button;
    };
    btnTotalRevenue_ = makeButton(0, totalRevenueLabel_);
    btnReflect_ = makeButton(half, reflectLabel_);
    // The explain mark stands after the pending caption, on its line.
    const qreal captionWidth =
        ui::TextLayout::singleLineWidth(QStringLiteral(" 待结算收益(元)"), fonts::systemFont(14));
    auto* explain = new ui::ImageView(ui::Image::named(QStringLiteral("personal_explain_gray")));
    // The caption is centred in its half, so its right end is at half / 2 + captionWidth / 2, and
    // the mark follows 3 points later. With a half of 187 and a caption 100 wide that is 146.5.
    // The text and font measured above must stay the same as those reloadWithViewLoad and
    // incomeText use, leading space included, or the mark drifts off the caption.
    explain->setFrame(QRectF(half / 2 + captionWidth / 2 + 3, 43, 14, 14));
    explain->setUserInteractionEnabled(false);
    btnReflect_->addSubview(explain);
    // Added after the buttons so that it is drawn over them. It is 35 points high in a strip of
    // 70, which leaves 17.5 above and below.
    viewGray_->addSubview(KRLineView::lineWithFrame(
        QRectF(w / 2 - 0.25, (kIncomeHeight - 35) / 2, 0.5, 35), krmywallet::kLine));
}

void KRMyWalletViewController::createBankRows() {
    const qreal w = detailScroll_->frame().width();
    viewBank_ = new ui::View(QRectF(0, kHeaderHeight + kIncomeHeight + 15, w, 2 * kRowHeight));
    viewBank_->setBackgroundColor(Qt::white);
    // The 15-point band between the strip and the rows.
    auto* band = new ui::View(QRectF(0, kHeaderHeight + kIncomeHeight, w, 15));
    band->setBackgroundColor(krmywallet::kPageGrey);
    detailScroll_->addSubview(band);
    detailScroll_->addSubview(viewBank_);
    // createRow reads the width of viewBank_ and adds the row to it, so viewBank_ is made first.
    // The dividing line comes after both rows, as their white backgrounds would cover it.
    withdrawRow_ = createRow(0, QStringLiteral("提现"), kWithdrawTag);
    bankRow_ = createRow(kRowHeight, QStringLiteral("银行卡"), kBankCardTag);
    viewBank_->addSubview(
        KRLineView::lineWithFrame(QRectF(15, kRowHeight - 0.5, w - 15, 0.5), krmywallet::kLine));

    auto makeValue = [&](ui::Button* row, qreal x, qreal width) {
        auto* label = new ui::Label(QRectF(x, 0, width, kRowHeight));
        label->setFont(fonts::systemFont(14));
        label->setTextColor(krmywallet::kValueGrey);
        label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setUserInteractionEnabled(false);
        row->addSubview(label);
        return label;
    };
    // Both values end 25 points from the right edge (200 - 175 and 150 - 125), exactly where the
    // row's arrow of 10 points with its margin of 15 begins. A change to one of these numbers
    // needs the others changed too.
    withDrawLabel_ = makeValue(withdrawRow_, w - 200, 175);
    bankLabel_ = makeValue(bankRow_, w - 150, 125);
}

ui::Button* KRMyWalletViewController::createRow(qreal y, const QString& title, qint64 tag) {
    const qreal w = viewBank_->frame().width();
    auto* row = new ui::Button(QRectF(0, y, w, kRowHeight));
    // The tag is how onClickWithItem tells the rows apart.
    row->setTag(tag);
    row->setTitle(title);
    row->setTitleFont(fonts::systemFont(16));
    row->setTitleColor(krmywallet::kText);
    row->setContentHorizontalAlignment(Qt::AlignLeft);
    row->setTitleEdgeInsets(QMarginsF(15, 0, 0, 0));
    row->setBackgroundColor(Qt::white);
    row->setBackgroundImage(
        ImageExtensions::imageWithDrawColor(krmywallet::kStripGrey, QRectF(0, 0, 1, 1)),
        ui::StateHighlighted);
    auto* arrow = new ui::ImageView(ui::Image::named(QStringLiteral("personal_rightarrow")));
    arrow->setFrame(QRectF(w - 15 - 10, (kRowHeight - 12) / 2, 10, 12));
    arrow->setUserInteractionEnabled(false);
    row->addSubview(arrow);
    row->addAction(ui::ControlEvent::TouchUpInside, this, [this, row] { onClickWithItem(row); });
    viewBank_->addSubview(row);
    return row;
}

void KRMyWalletViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // A record of zeros stands in until the first answer, so the labels show 0.00 instead of
    // staying empty. A record given through setMyWallet beforehand is kept.
    if (!myWallet_) {
        myWallet_ = std::make_shared<KRMyWallet>();
    }
    // The record as the screens it opened left it (a cash-out lowers what is left to cash out)
    // until the service's new figures come.
    reloadWithViewLoad();
    startRequestWalletInfo();
}

void KRMyWalletViewController::startRequestWalletInfo() {
    // Noted before the request goes out, for takeAnswer to compare with later. If the count is 2
    // here and a cash-out makes it 3, the answer is dropped; if it is still 2, the answer is
    // taken.
    walletAskedAt_ = myWallet_ ? myWallet_->ownChanges() : 0;
    KRInterface::interfaceIn(walletInterface_, this)->interfaceWithType(krmywallet::kWalletInfo);
}

void KRMyWalletViewController::interface(KRInterface* interface, const KRResult& result,
                                         const KRError& error) {
    // Only the wallet's own request is answered here; a call from any other interface, or from
    // none, changes nothing.
    if (!interface || interface != walletInterface_.get()) {
        return;
    }
    // On an error the record and the figures on screen stay as they were.
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // Into the record the cash-out screen holds too: one opened before this answer lowers
    // what the service says now, not what it said before. An answer asked before a cash-out or
    // a binding changed the record tells what there was before it, and goes.
    const KRMyWallet answered = KRMyWallet::modelWithDict(result.value_or(QJsonObject()));
    // Without a record there is no change of the app's to protect, so the answer becomes the
    // record.
    if (!myWallet_) {
        myWallet_ = std::make_shared<KRMyWallet>(answered);
    } else if (!myWallet_->takeAnswer(answered, walletAskedAt_)) {
        return;
    }
    reloadWithViewLoad();
}

void KRMyWalletViewController::reloadWithViewLoad() {
    // The labels are null until the view has loaded, and a record may be set before that;
    // viewWillAppear draws it later.
    if (!myWallet_ || !isViewLoaded()) {
        return;
    }
    const KRMyWallet& wallet = *myWallet_;
    lblMoney_->setText(krmywallet::amount(wallet.balanceMoney));
    // QString::asprintf reads its format as UTF-8, which lets the Chinese text stand in a plain
    // literal.
    lblAmountOfDetail_->setText(QString::asprintf("（快递费：%.2f 元，奖励费：%.2f元）",
                                                  wallet.expressMoney, wallet.benifitMoney));
    totalRevenueLabel_->setAttributedText(krmywallet::incomeText(
        wallet.amountMoney, QStringLiteral("累计收入(元)"), krmywallet::kGreen));
    reflectLabel_->setAttributedText(krmywallet::incomeText(
        wallet.waitAward, QStringLiteral(" 待结算收益(元)"), krmywallet::kOrange));
    withDrawLabel_->setText(QString::asprintf("最高可提现%.2f元", wallet.cashAbleMoney));
    bankLabel_->setText(wallet.binding != 0 ? QStringLiteral("已绑定") : QStringLiteral("未绑定"));
}

QString KRMyWalletViewController::captionText() const {
    return captionTitle_->title() + QLatin1Char('\n') + lblAmountOfDetail_->text();
}

void KRMyWalletViewController::waitAwardButtonClcik(ui::Button* sender) {
    // Both halves of the strip report their taps here, but only the pending income has a page to
    // open; a tap on the accumulated income does nothing.
    if (sender == btnReflect_) {
        openWebPage(krmywallet::kRulePath, QStringLiteral("待结算奖励"));
    }
}

void KRMyWalletViewController::onClickWithExplain() {
    openWebPage(krmywallet::kExplainPath, QStringLiteral("提现规则"));
}

void KRMyWalletViewController::openWebPage(const QString& path, const QString& title) {
    auto* page = new KRWebViewController;
    // The two parts are joined as they stand, with no slash put between them, and the paths above
    // begin without one.
    page->setURLString(KRResourceServerBase() + path);
    page->setNavTitle(title);
    navigationController()->pushViewController(page, true);
}

void KRMyWalletViewController::onClickWithItem(ui::Button* sender) {
    if (!KRAccountGate::passes()) {
        return;
    }
    ui::NavigationController* nav = navigationController();
    // Without a bound card both rows lead to adding one, the cash-out row included, so the tag
    // matters only after this point.
    if (!myWallet_ || myWallet_->binding == 0) {
        nav->pushViewController(new KRAddBankCardViewController, true);
        return;
    }
    // 7777 % 7777 is 0 and 7778 % 7777 is 1, so only the cash-out row enters here. A new row's tag
    // must not be a multiple of 7777, nor 0, which would pass as well.
    if (sender->tag() % kWithdrawTag == 0) {
        auto* withdraw = new KRWithdrawViewController;
        // The record is shared, so what the cash-out screen changes in it is drawn when this
        // screen next appears.
        withdraw->setMyWallet(myWallet_);
        nav->pushViewController(withdraw, true);
        return;
    }
    nav->pushViewController(new KRMyBankCardViewController, true);
}

void KRMyWalletViewController::onClickFirstRightItem() {
    if (KRAccountGate::passes()) {
        navigationController()->pushViewController(new KRAccountDetailController, true);
    }
}

void KRMyWalletViewController::onClickLeftItem() {
    navigationController()->popViewController(true);
}

// Gives null when the screen is null, is on no navigation stack or has no wallet on its stack, so
// callers must check the result.
KRMyWalletViewController* KRMyWalletViewController::firstInStack(ui::ViewController* screen) {
    ui::NavigationController* nav = screen ? screen->navigationController() : nullptr;
    if (!nav) {
        return nullptr;
    }
    for (ui::ViewController* below : nav->viewControllers()) {
        if (auto* wallet = qobject_cast<KRMyWalletViewController*>(below)) {
            return wallet;
        }
    }
    return nullptr;
}
