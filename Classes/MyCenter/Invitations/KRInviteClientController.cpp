/*
 * Builds a scrolling screen of reward totals, QR code and campaign rules, with a share sheet laid
 * over it. The views are made once, in viewDidLoad, from top to bottom, because the frames chain
 * downward: one view is placed from the bottom edge of another. The totals start at zero and are
 * filled when the reply to homeInfoRequest reaches interface(). The sheet opens and closes by
 * shifting shareBackView_, whose hidden flag also tells the other methods whether it is in use.
 * The QR code and the shared message both take their address from inviteLink(), so they lead to
 * the same page.
 */
#include "KRInviteClientController.h"

#include "KRInviteLinks.h"
#include "KRInviteRecordController.h"
#include "MyCenter/SocialShareUtils.h"

#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Base/Views/QRCodeGenerator.h"
#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "Network/KRInterface.h"
#include "Network/KRServiceConstants.h"
#include "Store/KRLocalMainParamUtils.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/ImageView.h"
#include "WebImage/WebImage.h"

#include <QPointer>
#include <cmath>

namespace inviteclient {

constexpr int kInviteHome = 0x74;
constexpr qreal kSideMargin = 25;
constexpr double kSheetSeconds = 0.3;
const QColor kGreen(32, 198, 122);
const QColor kRuleGrey(51, 51, 51);

// One paragraph of the rules text, laid out as one label. The two headings carry a gap of 30 or
// 25, and the paragraphs under them 0, so each group reads as a block.
struct Rule {
    QString text;
    QString highlighted;  // shown in green; empty for none
    qreal gapAbove;       // from the bottom of the view above
};

// Gives the paragraphs in display order. The position matters: setLabelWithLabel looks an entry up
// by index, and the downPromptLabel accessors of the header pick labels by the same index, so
// inserting an entry shifts what they return. The award is read from the store on each call and
// put in place of %1.
QList<Rule> rules() {
    const QString award = KRLocalMainParamUtils::getAward();
    return {
        {QStringLiteral("邀请方式："), {}, 30},
        {QStringLiteral("1、用户使用微信扫描二维码在活动页面填写手机号码即算邀请成功。"),
         QStringLiteral("扫描二维码"), 0},
        {QStringLiteral("2、邀请成功后，在Android应用市场或AppStore下载TolvenaAPP并成功下单，您即可"
                        "获得奖励。"),
         QStringLiteral("下载TolvenaAPP并成功下单"), 0},
        {QStringLiteral("活动规则："), {}, 25},
        {QStringLiteral("1、邀请用户加入Tolvena并成功下单，您将获得%1元奖励，用户将获得7元新用户优"
                        "惠券。")
             .arg(award),
         {},
         0},
        {QStringLiteral(
             "2、同一个手机号、微信号、支付账号、银行卡号和设备号视为同一个用户，一个新用户"
             "只能领取一次。"),
         {},
         0},
        {QStringLiteral("3、非正常途径邀请获得的奖励无效，Tolvena保留最终解释权。"), {}, 0},
    };
}

// Turns a rule into styled text. The same attributed text is used for measuring and for display in
// setLabelWithLabel, so a change of font or spacing here changes the label's height with it.
ui::AttributedText ruleText(const Rule& rule) {
    ui::AttributedText text;
    text.text = rule.text;
    text.font = fonts::systemFont(14);
    text.color = kRuleGrey;
    text.paragraph.lineSpacing = 5;
    text.paragraph.lineBreak = ui::LineBreak::CharWrap;
    // Searching for an empty text finds it at 0, so the isEmpty test is what keeps a rule without
    // highlight from getting a range of no length. A highlight that is missing from the text gives
    // -1 and is skipped too.
    if (const qsizetype at = rule.text.indexOf(rule.highlighted);
        !rule.highlighted.isEmpty() && at >= 0) {
        // For the second entry the highlight begins at index 8 and is 5 characters long, so
        // characters 8 to 12 turn green.
        text.ranges << ui::TextRange{int(at), int(rule.highlighted.size()), kGreen};
    }
    return text;
}

// The label comes back without a superview; the caller has to add it.
ui::Label* centredLabel(const QRectF& frame, qreal size, const QString& text) {
    auto* label = new ui::Label(frame);
    label->setFont(fonts::systemFont(size));
    label->setTextColor(QColor(51, 51, 51));
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(text);
    return label;
}

}  // namespace inviteclient

KRInviteClientController::KRInviteClientController() = default;

KRInviteClientController::~KRInviteClientController() = default;

QString KRInviteClientController::inviteLink() {
    return KRInviteLinks::link(KRInviteLinks::Campaign::InviteClient);
}

// The order of the calls counts. createHead needs the scroll view, and addLabels needs
// inviteButton_, which createHead makes. The request goes out after the head exists, because
// interface() writes into awardLabel_ and inviteLabel_ without a null check, even if a reply comes
// within the call.
void KRInviteClientController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    adaptNavBarWithBgTag(2, QStringLiteral("邀请用户"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    const QRectF bounds = view()->bounds();
    backScrollView_ = new ui::ScrollView(
        QRectF(0, kNavBarHeight, bounds.width(), bounds.height() - kNavBarHeight));
    backScrollView_->setBackgroundColor(Qt::white);
    backScrollView_->setBounces(true);
    backScrollView_->setShowsVerticalScrollIndicator(true);
    backScrollView_->setShowsHorizontalScrollIndicator(false);
    view()->addSubview(backScrollView_);
    createHead();
    addLabels();
    homeInfoRequest();
    createShareView();
}

// Stacks the upper part from fixed heights and gaps: the portrait ends at 102, the award line runs
// from 117 to 140, the invitation line from 150 to 166, the details button from 169 to 214, the QR
// code from 224 to 362 and the invite button from 389 to 425. Changing one height moves everything
// below it, the rules included.
void KRInviteClientController::createHead() {
    using inviteclient::centredLabel;
    const qreal w = backScrollView_->bounds().width();
    headImage_ = new ui::ImageView(QRectF((w - 72) / 2, 30, 72, 72));
    // Half of the side of 72, which makes the portrait a circle; the clipping below is needed for
    // the picture itself to be cut to it.
    headImage_->setCornerRadius(36);
    headImage_->setClipsToBounds(true);
    headImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
    const QString avatar = KRValue::textValue(KRLocalUserInfoUtils::getUserAvatar());
    webimage::setImageWithURL(headImage_, QUrl(avatar.isNull() ? QString("") : avatar),
                              ui::Image::named("personal_trueImageIcon"));
    backScrollView_->addSubview(headImage_);

    awardLabel_ = centredLabel(QRectF(0, headImage_->frame().bottom() + 15, w, 23), 24,
                               QStringLiteral("获得奖励：0元"));
    backScrollView_->addSubview(awardLabel_);
    inviteLabel_ = centredLabel(QRectF(0, awardLabel_->frame().bottom() + 10, w, 16), 16,
                                QStringLiteral("已邀请：0人"));
    backScrollView_->addSubview(inviteLabel_);

    contentButton_ =
        new ui::Button(QRectF((w - 100) / 2, inviteLabel_->frame().bottom() + 3, 100, 45));
    contentButton_->setTitle(QStringLiteral("查看详情"));
    contentButton_->setTitleFont(fonts::systemFont(14));
    contentButton_->setTitleColor(QColor(153, 153, 153));
    const ui::Image arrow = ui::Image::named("home_rightarrow");
    contentButton_->setImage(arrow);
    // The arrow after the words: each moves past the other.
    const qreal titleWidth =
        ui::TextLayout::singleLineWidth(contentButton_->title(), contentButton_->titleFont());
    // The title and its font must be set before this point, since the width is measured from the
    // button's own values. A later change of the title would need new insets.
    contentButton_->setImageEdgeInsets(QMarginsF(titleWidth, 0, 0, 0));
    contentButton_->setTitleEdgeInsets(QMarginsF(0, 0, arrow.size().width(), 0));
    contentButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                              [this] { contentButtonClick(); });
    backScrollView_->addSubview(contentButton_);

    barcodeImageView_ = new ui::ImageView(
        QRectF((w - kQRSize) / 2, contentButton_->frame().bottom() + 10, kQRSize, kQRSize));
    // Read once into a local, so the logged address and the encoded one are the same text.
    const QString link = inviteLink();
    console::log(QStringLiteral("imgString %1").arg(link));
    barcodeImageView_->setImage(QRCodeGenerator::qrImageForString(link, kQRSize));
    backScrollView_->addSubview(barcodeImageView_);

    inviteButton_ =
        new ui::Button(QRectF(inviteclient::kSideMargin, barcodeImageView_->frame().bottom() + 27,
                              w - 2 * inviteclient::kSideMargin, 36));
    inviteButton_->setTitle(QStringLiteral("邀请好友 立刻赚钱"));
    inviteButton_->setTitleColor(Qt::white);
    inviteButton_->setTitleFont(fonts::systemFont(18));
    inviteButton_->setBackgroundColor(inviteclient::kGreen);
    inviteButton_->setCornerRadius(18);
    inviteButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { inviteButtonClick(); });
    backScrollView_->addSubview(inviteButton_);
}

void KRInviteClientController::addLabels() {
    const QList<inviteclient::Rule> rules = inviteclient::rules();
    for (int i = 0; i < rules.size(); ++i) {
        auto* label = new ui::Label;
        // Appended before it is laid out: at index i the list already holds i + 1 labels, and the
        // one at i - 1 is the neighbour above.
        labelsArr_ << label;
        setLabelWithLabel(label, rules.at(i).text, i);
        backScrollView_->addSubview(label);
    }
    // The last label's bottom edge is final only after the loop. last() needs a list that is not
    // empty, which holds because rules() returns seven entries.
    backScrollView_->setContentSize(
        QSizeF(backScrollView_->bounds().width(), labelsArr_.last()->frame().bottom() + 30));
}

// Sizes and places one label under its neighbour, so it must run in ascending index order. The gap
// and the highlight come from rules() by index, while the text is the caller's; a highlight not
// found in that text is left out.
void KRInviteClientController::setLabelWithLabel(ui::Label* label, const QString& text, int index) {
    inviteclient::Rule rule = inviteclient::rules().value(index);
    rule.text = text;
    const ui::AttributedText attributed = inviteclient::ruleText(rule);
    const qreal width = backScrollView_->bounds().width() - 2 * inviteclient::kSideMargin;
    // Rounds up to a whole number above the measured height, so the last line is not cut: 33.4
    // gives 34, and an exact 34 gives 35.
    const qreal height = std::floor(ui::TextLayout::boundingSize(attributed, width).height() + 1);
    // The first rule hangs from the invite button, the others from the label before. With the
    // button ending at 425 and a gap of 30, the first label starts at 455.
    const ui::View* above = index == 0 ? static_cast<ui::View*>(inviteButton_)
                                       : static_cast<ui::View*>(labelsArr_.value(index - 1));
    label->setFrame(
        QRectF(inviteclient::kSideMargin, above->frame().bottom() + rule.gapAbove, width, height));
    label->setNumberOfLines(0);
    label->setAttributedText(attributed);
}

// Builds the sheet closed. The panel hangs below the visible area inside a taller backdrop, so
// moving the backdrop alone brings both into place.
void KRInviteClientController::createShareView() {
    const QRectF bounds = view()->bounds();
    // Taller than the screen by the height of the panel, so the backdrop still reaches the bottom
    // edge after it has moved up. On a view 800 high it is 954 high; open, it runs from -154 to
    // 800 and the panel fills 646 to 800.
    shareBackView_ =
        new ui::View(QRectF(0, 0, bounds.width(), bounds.height() + kSharePanelHeight));
    shareBackView_->setBackgroundColor(Qt::transparent);
    shareBackView_->setHidden(true);
    shareBackView_->addGestureRecognizer(
        new ui::TapGestureRecognizer([this](ui::GestureRecognizer* tap) {
            // The panel's buttons answer their own taps.
            const ui::View* hit = shareBackView_->hitTest(tap->locationInView(shareBackView_));
            // A tap that hits no button closes the sheet, whether it lands on the dimmed area or
            // on the white of the panel; the cast of a null hit is null and closes it as well.
            if (!qobject_cast<const ui::Button*>(hit)) {
                shareViewCancelButtonClick();
            }
        }));
    shareView_ = new ui::View(QRectF(0, bounds.height(), bounds.width(), kSharePanelHeight));
    shareView_->setBackgroundColor(Qt::white);
    shareBackView_->addSubview(shareView_);

    const qreal mid = bounds.width() / 2;
    // The two buttons are 100 wide and meet at the middle: on a width of 375 they start at 87.5
    // and 187.5.
    wechatFriendsBtn_ =
        platformButton(QStringLiteral("share_wechat"), QStringLiteral("微信好友"), mid - 100);
    wechatFriendsBtn_->addAction(ui::ControlEvent::TouchUpInside, this,
                                 [this] { wechatFriendsBtnClick(); });
    wechatCircleBtn_ =
        platformButton(QStringLiteral("share_friendzone"), QStringLiteral("朋友圈"), mid);
    wechatCircleBtn_->addAction(ui::ControlEvent::TouchUpInside, this,
                                [this] { wechatCircleBtnClick(); });

    auto* line = new ui::View(QRectF(0, 111, bounds.width(), 0.5));
    line->setBackgroundColor(QColor(235, 235, 235));
    shareView_->addSubview(line);
    // Starts at 112, right below the platform buttons, and its 42 completes the panel height of
    // 154. These numbers have to change together with kSharePanelHeight.
    cancelBtn_ = new ui::Button(QRectF(0, 112, bounds.width(), 42));
    cancelBtn_->setTitle(QStringLiteral("取 消"));
    cancelBtn_->setTitleFont(fonts::systemFont(18));
    cancelBtn_->setTitleColor(QColor(51, 51, 51));
    cancelBtn_->addAction(ui::ControlEvent::TouchUpInside, this,
                          [this] { shareViewCancelButtonClick(); });
    shareView_->addSubview(cancelBtn_);
    view()->addSubview(shareBackView_);
}

// Makes a picture button with its caption and adds it to shareView_, which must exist by then. The
// caller only has to attach the action.
ui::Button* KRInviteClientController::platformButton(const QString& picture, const QString& caption,
                                                     qreal x) {
    auto* button = new ui::Button(QRectF(x, 0, 100, 112));
    button->setImage(ui::Image::named(picture));
    // The margin of 12 is at the bottom and leaves the picture less room there, towards the
    // caption at 77.
    button->setImageEdgeInsets(QMarginsF(0, 0, 0, 12));
    button->setAdjustsImageWhenHighlighted(false);
    auto* label = new ui::Label(QRectF(0, 77, 100, 15));
    label->setText(caption);
    label->setFont(fonts::systemFont(14));
    label->setTextColor(QColor(153, 153, 153));
    label->setTextAlignment(Qt::AlignHCenter);
    // Leaves the tap to the button beneath. If the caption took the hit, the backdrop's recognizer
    // would find a label instead of a button and close the sheet.
    label->setUserInteractionEnabled(false);
    button->addSubview(label);
    shareView_->addSubview(button);
    return button;
}

void KRInviteClientController::homeInfoRequest() {
    // Kept before the call: a failure reported within it reaches the courier too.
    KRInterface::interfaceIn(homeInterface_, this)->interfaceWithType(inviteclient::kInviteHome);
}

void KRInviteClientController::interface(KRInterface* interface, const KRResult& result,
                                         const KRError& error) {
    // Only the request now held in homeInterface_ may change the screen; a reply from another one
    // is dropped.
    if (!homeInterface_ || interface != homeInterface_.get()) {
        return;
    }
    // On failure the two lines keep what they showed before, which is zero until a first reply has
    // come.
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    awardLabel_->setText(
        QStringLiteral("获得奖励：%1元").arg(KRValue::integerValue(result->value("totalGained"))));
    inviteLabel_->setText(
        QStringLiteral("已邀请：%1人").arg(KRValue::integerValue(result->value("totalCount"))));
}

// Opens the sheet. The hidden flag stays false until a close has finished, so a tap during the
// closing slide is ignored too.
void KRInviteClientController::onClickWithDeduction() {
    // Open already: it rests where it is.
    if (!shareBackView_->hidden()) {
        return;
    }
    shareBackView_->setHidden(false);
    view()->bringSubviewToFront(shareBackView_);
    // The move is relative to the present frame, so it is right only from the closed position. The
    // hidden test above ensures that; without it a second tap would lift the sheet by another 154.
    const QRectF open = shareBackView_->frame().translated(0, -kSharePanelHeight);
    ui::View::animate(inviteclient::kSheetSeconds, [this, open] {
        shareBackView_->setBackgroundColor(QColor(0, 0, 0, int(0.3 * 255)));
        shareBackView_->setFrame(open);
    });
}

// Closes the sheet from the cancel button, a tap on the backdrop or after a share. A call while it
// is hidden does nothing.
void KRInviteClientController::shareViewCancelButtonClick() {
    if (shareBackView_->hidden()) {
        return;
    }
    // An absolute origin rather than a shift back by 154, so a second call during the slide aims
    // at the same place.
    const QRectF closed(QPointF(0, 0), shareBackView_->frame().size());
    // The screen may be gone by the end of the close (popped at once to the root).
    QPointer<KRInviteClientController> self(this);
    ui::View::animate(
        inviteclient::kSheetSeconds,
        [this, closed] {
            shareBackView_->setBackgroundColor(Qt::transparent);
            shareBackView_->setFrame(closed);
        },
        [self](bool) {
            // Hiding waits for the end of the animation; done earlier, the panel would vanish
            // instead of sliding out.
            if (self) {
                self->shareBackView_->setHidden(true);
            }
        });
}

void KRInviteClientController::wechatFriendsBtnClick() {
    pushToPlatformFromPlatformType(SocialShareUtils::kChatFriend);
}

void KRInviteClientController::wechatCircleBtnClick() {
    pushToPlatformFromPlatformType(SocialShareUtils::kChatTimeline);
}

// Fills one message for either target, hands it to the share helper and then closes the sheet. The
// link is built anew here, from the user id stored at that moment.
void KRInviteClientController::pushToPlatformFromPlatformType(unsigned platformType) {
    ShareMessageItem item;
    item.title = QStringLiteral("新用户首单免费寄！7元优惠券限时领取");
    item.message = QStringLiteral("Tolvena联合2万快递员欧巴，一起宠爱你");
    item.image = KRResourceServerBase() + QStringLiteral("res/b/imgs/logo_100x100.png");
    item.url = inviteLink();
    SocialShareUtils::shareInstance()->shareMessageWithPlatformType(platformType, item);
    shareViewCancelButtonClick();
}

// Opens a new record screen on each tap, which loads its own list.
void KRInviteClientController::contentButtonClick() {
    navigationController()->pushViewController(new KRInviteRecordController, true);
}
