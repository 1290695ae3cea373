/*
 * Lays out and fills the head of the home page. The constructor builds the subviews once from the
 * frame's width, and loadHomeHeadViewWithMessage() later changes what they show, so it can run
 * again whenever new figures come or the day turns. Its content has two sources: the figures come
 * from the KRHomeInfo passed in, while name, phone, lock and certification state are read from
 * KRLocalUserInfoUtils at the moment of the call. Taps go through private handlers to the weakly
 * held delegate and do nothing when there is none.
 */
#include "KRHomeHeadView.h"

#include "Base/Utils/KRValue.h"
#include "Fonts/Fonts.h"
#include "Home/KRHomeInfo.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/GradientLayer.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

namespace krhomehead {

// Also the background of the red-packet strip, so that the strip continues the left half of the
// gradient above it.
const QColor kDark(37, 82, 114);
const QColor kLight(44, 97, 135);
const QColor kDetailGrey(122, 153, 175);
const QColor kBandLine(64, 93, 115);
const QColor kRedPacketRed(253, 96, 81);

// One button of the entry band. The tag is what onClickShowMoreInfo() maps to the delegate's
// number, so a changed or added tag needs a change there too.
struct Entry {
    qint64 tag;
    const char* image;
    const char* title;
};
// Each title begins with a blank that keeps it apart from its image.
const Entry kEntries[] = {
    {100, "home_teach", " 新手指南"},
    {101, "home_reward", " 奖励活动"},
    {102, "home_myorder", " 我的订单"},
};

// The lines are laid over the entry buttons, so they take no touches; a tap on a line would
// otherwise not reach the button beneath.
ui::View* line(const QRectF& frame) {
    auto* view = new ui::View(frame);
    view->setBackgroundColor(kBandLine);
    view->setUserInteractionEnabled(false);
    return view;
}

// A text figure as it is written into a line; a missing one stays empty.
QString figure(const QString& text) {
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QString storedText(const QJsonValue& value) {
    return figure(KRValue::textValue(value));
}

}  // namespace krhomehead

KRHomeHeadView::KRHomeHeadView(const QRectF& frame) : ui::View(frame) {
    const qreal width = frame.width();
    gradientLayer_ = new ui::GradientLayer(QRectF(0, 0, width, kHeight));
    // The darker colour holds to the middle, then turns lighter towards the right.
    gradientLayer_->setColors({krhomehead::kDark, krhomehead::kDark, krhomehead::kLight});
    gradientLayer_->setStartPoint(QPointF(0, 0.5));
    gradientLayer_->setEndPoint(QPointF(1, 0.5));
    addSubview(gradientLayer_);

    headTopBtn_ = new ui::Button(QRectF(15, 20, width - 30, 20));
    headTopBtn_->setTitleColor(Qt::white);
    headTopBtn_->setContentHorizontalAlignment(Qt::AlignLeft);
    headTopBtn_->setTitleFont(fonts::systemFont(16));
    headTopBtn_->addAction(ui::ControlEvent::TouchUpInside, this,
                           [this] { onClickImproveInfomation(); });
    addSubview(headTopBtn_);

    headBottomLabel_ = new ui::Label(QRectF(15, 50, width - 30, 14));
    headBottomLabel_->setFont(fonts::systemFont(14));
    headBottomLabel_->setTextColor(krhomehead::kDetailGrey);
    addSubview(headBottomLabel_);

    buildEntryBand(width);
    buildActivityStrip(width);
}

KRHomeHeadView::~KRHomeHeadView() = default;

void KRHomeHeadView::buildEntryBand(qreal width) {
    // The band closes the head without the strip: 79 + 60 = 139, which is kHeight.
    displayHeadInfoView_ = new ui::View(QRectF(0, 79, width, 60));
    displayHeadInfoView_->setBackgroundColor(QColor(25, 63, 90));
    const qreal third = width / 3;
    int index = 0;
    for (const krhomehead::Entry& entry : krhomehead::kEntries) {
        auto* button = new ui::Button(QRectF(third * index, 0, third, 60));
        button->setTag(entry.tag);
        button->setImage(ui::Image::named(QString::fromLatin1(entry.image)));
        button->setTitle(QString::fromUtf8(entry.title));
        button->setTitleColor(Qt::white);
        button->setTitleFont(fonts::systemFont(14));
        const qint64 tag = entry.tag;
        button->addAction(ui::ControlEvent::TouchUpInside, this,
                          [this, tag] { onClickShowMoreInfo(tag); });
        displayHeadInfoView_->addSubview(button);
        entryButtons_ << button;
        ++index;
    }
    displayHeadInfoView_->addSubview(krhomehead::line(QRectF(0, 0, width, 0.5)));
    displayHeadInfoView_->addSubview(krhomehead::line(QRectF(0, 59.5, width, 0.5)));
    // Dividers stand between the three buttons; at a width of 375 they are at 125 and 250.
    for (int i = 1; i < 3; ++i) {
        displayHeadInfoView_->addSubview(krhomehead::line(QRectF(third * i, 0, 0.5, 60)));
    }
    addSubview(displayHeadInfoView_);
}

void KRHomeHeadView::buildActivityStrip(qreal width) {
    // The strip starts below the plain head and reaches 139 + 99 = 238, which is
    // kHeightWithRedPacket. The owner has to give the view that height when the strip shows;
    // nothing here resizes the frame. It stays hidden until a load brings an amount of zero or
    // more.
    displayActivityView_ = new ui::View(QRectF(0, kHeight, width, 99));
    displayActivityView_->setBackgroundColor(krhomehead::kDark);
    displayActivityView_->setHidden(true);

    activityTipLabel_ = new ui::Label(QRectF(0, 11, width, 12));
    activityTipLabel_->setFont(fonts::systemFont(12));
    activityTipLabel_->setTextColor(krhomehead::kRedPacketRed);
    activityTipLabel_->setTextAlignment(Qt::AlignHCenter);
    activityTipLabel_->setText(QStringLiteral("【注册豪礼】人人有份+百万现金，双重礼"));
    displayActivityView_->addSubview(activityTipLabel_);

    const qreal cardWidth = width - 30;
    activityView_ = new ui::View(QRectF(15, 34, cardWidth, 65));
    activityView_->setBackgroundColor(QColor(253, 249, 238));
    activityView_->setCornerRadius(2);
    displayActivityView_->addSubview(activityView_);

    // The label ends at cardWidth - 125 and the button starts at cardWidth - 110, which leaves 15
    // between them.
    redPacketCountLabel_ = new ui::Label(QRectF(15, 18, cardWidth - 140, 36));
    redPacketCountLabel_->setTextColor(QColor(51, 51, 51));
    redPacketCountLabel_->setFont(fonts::systemFont(15));
    activityView_->addSubview(redPacketCountLabel_);

    redPacketEntryButton_ = new ui::Button(QRectF(cardWidth - 15 - 95, 17, 95, 30));
    redPacketEntryButton_->setBackgroundColor(krhomehead::kRedPacketRed);
    redPacketEntryButton_->setCornerRadius(2);
    redPacketEntryButton_->setTitle(QStringLiteral("点击刮奖"));
    redPacketEntryButton_->setTitleColor(Qt::white);
    redPacketEntryButton_->setTitleFont(fonts::systemFont(14));
    redPacketEntryButton_->setImage(ui::Image::named(QStringLiteral("home_activity_redpacket")));
    // Opposite left insets move the image left and the title right, widening the gap between them.
    redPacketEntryButton_->setImageEdgeInsets(QMarginsF(-5, 0, 0, 0));
    redPacketEntryButton_->setTitleEdgeInsets(QMarginsF(5, 0, 0, 0));
    redPacketEntryButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                     [this] { onClickGoRedPacket(); });
    activityView_->addSubview(redPacketEntryButton_);

    addSubview(displayActivityView_);
}

void KRHomeHeadView::loadHomeHeadViewWithMessage(const KRHomeInfo& info, bool dayFigures) {
    // A negative amount means no strip, while zero still shows it, as "剩余 0元".
    const double redPacket = KRValue::doubleValue(info.redpacket);
    displayActivityView_->setHidden(redPacket < 0);
    if (redPacket >= 0) {
        showLeftRedPacketCount(redPacket);
    }
    // Both texts go into a single arg() call, which replaces the places in one pass: a "%1" or
    // "%2" within a name is left as it is. Chained calls would replace it.
    const QString nameAndCompany = QStringLiteral("%1  %2").arg(
        krhomehead::storedText(KRLocalUserInfoUtils::getUserName()),
        krhomehead::storedText(KRLocalUserInfoUtils::getUserCompany()));
    // The lock outranks the certification state: a locked courier sees neither figures nor the
    // arrow, whatever the state is.
    if (KRLocalUserInfoUtils::userLocked()) {
        setStateLine(QStringLiteral("您的账号暂时被冻结"), 16, false);
        headBottomLabel_->setText(nameAndCompany);
        return;
    }
    const QString phone = krhomehead::storedText(KRLocalUserInfoUtils::getUserPhone());
    // States 0 and 4 are the ones the courier can act on, so they get the arrow;
    // onClickImproveInfomation() lets the same two through, and the two places must agree. A state
    // not listed leaves both lines as they were.
    switch (KRValue::integerValue(KRLocalUserInfoUtils::getUserAuth())) {
        case 0:
            setStateLine(QStringLiteral("当前您还无法接单，请完善个人资料"), 16, true);
            headBottomLabel_->setText(phone);
            break;
        case 1:
        case 2:
            setStateLine(QStringLiteral("您的账号正在审核中，通过后可接单"), 16, false);
            headBottomLabel_->setText(nameAndCompany);
            break;
        case 3:
            // The lines are cleared rather than left alone, since they may still hold the figures
            // shown before midnight when the day turns.
            if (!dayFigures) {
                clearLines();
                break;
            }
            setStateLine(
                QStringLiteral("今日收入: %1元  接单: %2")
                    .arg(KRHomeInfo::printed("%.2f", KRValue::doubleValue(info.todayincome)),
                         krhomehead::figure(info.todayOrderCount)),
                20, false);
            // The time online is divided by 60 to be shown in hours: 90 becomes "1.5".
            headBottomLabel_->setText(
                QStringLiteral("在线时间: %1小时  累计接单: %2  取件率: %3")
                    .arg(KRHomeInfo::printed("%.1f", KRValue::doubleValue(info.todayOnline) / 60),
                         krhomehead::figure(info.totalOrderCount),
                         krhomehead::figure(info.pickPercent)));
            break;
        case 4:
            setStateLine(QStringLiteral("审核未通过，修改后重新提交审核"), 16, true);
            headBottomLabel_->setText(phone);
            break;
        default:
            break;
    }
}

void KRHomeHeadView::clearFigures() {
    clearLines();
    // Text and ranges are emptied together, because the ranges point into the text.
    ui::AttributedText amount = redPacketCountLabel_->attributedText();
    amount.text.clear();
    amount.ranges.clear();
    redPacketCountLabel_->setAttributedText(amount);
    displayActivityView_->setHidden(true);
}

// Goes through setStateLine() so that an arrow left from an earlier state disappears along with
// the text.
void KRHomeHeadView::clearLines() {
    setStateLine(QString(), 16, false);
    headBottomLabel_->setText(QString());
}

// The same button serves every state, so the call without an arrow must also undo the image and
// the insets of an earlier one. With the arrow, the text is measured at size 16 whatever fontSize
// says; both callers that ask for the arrow pass 16, and another size would misplace it.
void KRHomeHeadView::setStateLine(const QString& text, qreal fontSize, bool arrow) {
    headTopBtn_->setTitle(text);
    headTopBtn_->setTitleFont(fonts::systemFont(fontSize));
    if (!arrow) {
        headTopBtn_->setImage(ui::Image());
        headTopBtn_->setImageEdgeInsets(QMarginsF());
        headTopBtn_->setTitleEdgeInsets(QMarginsF());
        return;
    }
    const ui::Image image = ui::Image::named(QStringLiteral("home_rightarrow"));
    headTopBtn_->setImage(image);
    // The arrow stands after the text: the title moves left over the image's place and the
    // image right past the text.
    const qreal textWidth = ui::TextLayout::singleLineWidth(text, fonts::systemFont(16));
    headTopBtn_->setTitleEdgeInsets(QMarginsF(-image.size().width(), 0, 0, 0));
    // For a text 200 wide the left inset is 210, which leaves a gap of 10 before the arrow.
    headTopBtn_->setImageEdgeInsets(QMarginsF(textWidth + 10, 0, 0, 0));
}

// Compares for exactly these two heights: 480 and 568 give 25, any other height, such as 667,
// gives 36.
qreal KRHomeHeadView::digitFontSizeForScreenHeight(qreal height) {
    return height == 568 || height == 480 ? 25 : 36;
}

void KRHomeHeadView::showLeftRedPacketCount(double amount) {
    const QString text = QStringLiteral("剩余 %1元").arg(KRHomeInfo::printed("%.f", amount));
    const QFont digits = fonts::fontWithName(QStringLiteral("DBLCDTempBlack"),
                                             digitFontSizeForScreenHeight(ui::Screen::height()));
    ui::AttributedText styled = redPacketCountLabel_->attributedText();
    styled.text = text;
    // The range leaves out the three characters of "剩余 " in front and the one of "元" behind. For
    // 1000 the text has 8 characters, so the range starts at 3 and is 8 - 4 = 4 long. A change to
    // the wording must change both numbers.
    styled.ranges = {ui::TextRange{3, int(text.size()) - 4, {}, digits}};
    redPacketCountLabel_->setAttributedText(styled);
}

// Tag 100 becomes 1, 101 becomes 2 and anything else, here 102, becomes 3.
void KRHomeHeadView::onClickShowMoreInfo(qint64 tag) {
    if (KRHomeHeadViewDelegate* delegate = delegate_.get()) {
        delegate->KRHHVD_onClickShowMoreWithTag(tag == 100 ? 1 : tag == 101 ? 2 : 3);
    }
}

// The state line is a button in every state, with or without the arrow, so the handler itself
// decides whether a tap counts. It reads the stored user data anew, as that may have changed since
// the line was written.
void KRHomeHeadView::onClickImproveInfomation() {
    if (!KRLocalUserInfoUtils::userLoggedIn() || KRLocalUserInfoUtils::userLocked()) {
        return;
    }
    const qint64 auth = KRValue::integerValue(KRLocalUserInfoUtils::getUserAuth());
    if (auth != 0 && auth != 4) {
        return;
    }
    if (KRHomeHeadViewDelegate* delegate = delegate_.get()) {
        delegate->KRHHVD_onClickImproveInfomation();
    }
}

void KRHomeHeadView::onClickGoRedPacket() {
    if (KRHomeHeadViewDelegate* delegate = delegate_.get()) {
        delegate->KRHHVD_onClickGoRedPacket();
    }
}
