/*
 * Lays out the head of the page and fills it. The constructor stacks two titled panels at fixed
 * heights, the personal one under a button that covers it and yesterday's split into three equal
 * columns, and puts dashes in the figures. loadMyCenterHeaderView then takes avatar, name, company
 * and star from the stored record, and the totals and yesterday's figures from the KRMyCenter
 * passed in; it can run repeatedly, since it writes into the same views. A tap on the personal
 * panel goes out through the weakly held delegate.
 */
#include "KRMyCenterHeaderView.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/CustomSizeUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/KRStarGradeView.h"
#include "MyCenter/Centre/KRMyCenter.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "WebImage/WebImage.h"

#include <QUrl>
#include <limits>

namespace krmycenterheader {

constexpr qreal kInset = 15;
constexpr qreal kAvatarSize = 64;
constexpr qreal kNameTop = 15;
constexpr qreal kLineHeight = 16;

QColor captionColor() {
    return QColor(122, 153, 175);
}

// The three figures of yesterday: how each reads before the first answer, and its caption's
// length.
struct Figure {
    // Two lines, figure then caption. captionLength counts the characters after the line break and
    // must change with the wording: 4 for "昨日收入", 2 for "接单".
    const char16_t* empty;
    int captionLength;
};
constexpr Figure kFigures[] = {
    {u"--\n昨日收入", 4},
    {u"--\n在线时间", 4},
    {u"--\n接单", 2},
};

}  // namespace krmycenterheader

// The heights add up downwards: title 15 to 28, panel 38 to 133, title 148 to 161, panel 171 to
// 246, which leaves 10 of kHeight's 256 below. A change to one of them moves whatever is placed
// after it, so kHeight has to follow.
KRMyCenterHeaderView::KRMyCenterHeaderView(const QRectF& frame) : ui::View(frame) {
    using namespace krmycenterheader;
    setBackgroundColor(Qt::transparent);
    const qreal w = frame.width() - 2 * kInset;

    displayPersonalInfo_ = sectionTitle(QStringLiteral("个人信息"), 15);
    displayPersonalInfoView_ = panel(displayPersonalInfo_->frame().bottom() + 10, 95);

    personalImageView_ = new ui::ImageView(QRectF(kInset, kNameTop, kAvatarSize, kAvatarSize));
    personalImageView_->setCornerRadius(kAvatarSize / 2);
    personalImageView_->setClipsToBounds(true);
    personalImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Positions inside the panel are relative to it, so the width left for text is taken from w,
    // not from the frame: with a frame 375 wide, w is 345, textX 91 and textWidth 239.
    const qreal textX = kInset + kAvatarSize + 12;
    const qreal textWidth = w - textX - kInset;
    personalHeaderLabel_ = new ui::Label(QRectF(textX, kNameTop, textWidth, kLineHeight));
    personalHeaderLabel_->setTextColor(Qt::white);
    personalHeaderLabel_->setFont(fonts::systemFont(16));
    personalRateLabel_ = new ui::Label(QRectF(textX, kNameTop + kLineHeight + 8, 100, kLineHeight));
    personalRateLabel_->setTextColor(Qt::white);
    personalRateLabel_->setFont(fonts::systemFont(16));
    // The stars and the number after them start at the title's left edge for now;
    // loadMyCenterHeaderView moves them once it has measured the title.
    gradeView_ = new KRStarGradeView(QRectF(textX, personalRateLabel_->frame().y() + 2, 67, 14));
    personalLastRateLabel_ = new ui::Label(QRectF(textX, personalRateLabel_->frame().y(), 50, 16));
    personalLastRateLabel_->setTextColor(QColor(32, 198, 122));
    personalLastRateLabel_->setFont(fonts::systemFont(16));
    // The three lines fill the avatar's height: the rating starts at 39, this one at 65, and it
    // ends at 79, where the avatar ends too.
    personalOrderLabel_ =
        new ui::Label(QRectF(textX, personalRateLabel_->frame().bottom() + 10, textWidth, 14));
    personalOrderLabel_->setTextColor(Qt::white);
    personalOrderLabel_->setFont(fonts::systemFont(14));
    // Covers the whole panel and is added last in the loop below, so that it lies over the labels
    // and a tap anywhere on the panel reaches it.
    personalInfoBtn_ = new ui::Button(displayPersonalInfoView_->bounds());
    personalInfoBtn_->addAction(ui::ControlEvent::TouchUpInside, this,
                                [this] { onClickShowPersonalInfo(); });
    for (ui::View* v :
         {static_cast<ui::View*>(personalImageView_), static_cast<ui::View*>(personalHeaderLabel_),
          static_cast<ui::View*>(personalRateLabel_), static_cast<ui::View*>(gradeView_),
          static_cast<ui::View*>(personalLastRateLabel_),
          static_cast<ui::View*>(personalOrderLabel_), static_cast<ui::View*>(personalInfoBtn_)}) {
        displayPersonalInfoView_->addSubview(v);
    }

    displayLastDayInfo_ =
        sectionTitle(QStringLiteral("昨日信息"), displayPersonalInfoView_->frame().bottom() + 15);
    displayLastDayInfoView_ = panel(displayLastDayInfo_->frame().bottom() + 10, 75);
    const qreal third = w / 3;
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new ui::Button(QRectF(third * i, 0, third, 75));
        figureLabels_[i] = new ui::Label(buttons_[i]->bounds());
        figureLabels_[i]->setNumberOfLines(2);
        // The label is as large as its button and would otherwise take the touches meant for it.
        figureLabels_[i]->setUserInteractionEnabled(false);
        figureLabels_[i]->setAttributedText(attributedStringWithLastInfo(
            QString::fromUtf16(kFigures[i].empty), kFigures[i].captionLength));
        buttons_[i]->addSubview(figureLabels_[i]);
        displayLastDayInfoView_->addSubview(buttons_[i]);
    }
}

KRMyCenterHeaderView::~KRMyCenterHeaderView() = default;

ui::Label* KRMyCenterHeaderView::sectionTitle(const QString& text, qreal y) {
    auto* title = new ui::Label(
        QRectF(krmycenterheader::kInset, y, frame().width() - 2 * krmycenterheader::kInset, 13));
    title->setFont(fonts::systemFont(13));
    title->setTextColor(krmycenterheader::captionColor());
    title->setText(text);
    addSubview(title);
    return title;
}

ui::View* KRMyCenterHeaderView::panel(qreal y, qreal height) {
    auto* p = new ui::View(QRectF(krmycenterheader::kInset, y,
                                  frame().width() - 2 * krmycenterheader::kInset, height));
    // White at 26 of 255, about a tenth, so the page's background shows through the panel.
    p->setBackgroundColor(QColor(255, 255, 255, 26));
    p->setCornerRadius(5);
    addSubview(p);
    return p;
}

ui::AttributedText KRMyCenterHeaderView::attributedStringWithLastInfo(const QString& lastInfo,
                                                                      int lastInfoLength) {
    // The white 20 point style holds for the whole text; the range appended below overrides it for
    // the caption at the end.
    ui::AttributedText text{lastInfo, fonts::systemFont(20), Qt::white, {}};
    text.paragraph.lineSpacing = 6;
    text.paragraph.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    const int length = int(lastInfo.size());
    // Clamped so that the range stays inside the text. For "--\n接单" the length is 5 and n is 2, so
    // the caption style starts at 3; a caption length above the text's own styles the whole text
    // as caption.
    const int n = qBound(0, lastInfoLength, length);
    text.ranges.append({length - n, n, krmycenterheader::captionColor(), fonts::systemFont(16)});
    return text;
}

void KRMyCenterHeaderView::loadMyCenterHeaderView(const KRMyCenter& myCenter, bool lastDayFigures) {
    // Without a login the head keeps what it shows, including the dashes set by the constructor.
    if (!KRLocalUserInfoUtils::userLoggedIn()) {
        return;
    }
    const QJsonValue avatar = KRLocalUserInfoUtils::getUserAvatar();
    // A blank avatar gets the bundled picture with an empty URL; a stored one is loaded with an
    // empty image in place of that picture.
    if (CustomStringUtils::isBlankString(avatar)) {
        webimage::setImageWithURL(personalImageView_, QUrl(),
                                  ui::Image::named(QStringLiteral("personal_dorven")));
    } else {
        webimage::setImageWithURL(personalImageView_, QUrl(avatar.toString()), ui::Image());
    }

    const QJsonValue name = KRLocalUserInfoUtils::getUserName();
    const QJsonValue company = KRLocalUserInfoUtils::getUserCompany();
    // One of the two is enough to write the line; with both blank the label is left as it was.
    if (!CustomStringUtils::isBlankString(name) || !CustomStringUtils::isBlankString(company)) {
        const QString namePart = KRValue::textValue(name);
        ui::AttributedText line{namePart + QStringLiteral("  ") + KRValue::textValue(company),
                                fonts::systemFont(16),
                                Qt::white,
                                {}};
        // The smaller font starts right after the name and so takes in the two spaces: with a name
        // of 3 characters and a company of 4, the range starts at 3 and is 6 long.
        const int companyFrom = int(namePart.size());
        line.ranges.append(
            {companyFrom, int(line.text.size()) - companyFrom, QColor(), fonts::systemFont(14)});
        personalHeaderLabel_->setAttributedText(line);
    }

    const QJsonValue star = KRLocalUserInfoUtils::getUserStar();
    if (!CustomStringUtils::isBlankString(star)) {
        const QString title = QStringLiteral("综合评分:");
        personalRateLabel_->setText(title);
        const QRectF rate = personalRateLabel_->frame();
        // Measured with no limit on the width, so the title stays on one line and the stars can
        // follow it closely. A title 75 wide puts the stars at 91 + 75 + 10 = 176, their end at
        // 243 and the number at 249.
        const qreal titleWidth =
            CustomSizeUtils::customSizeWithStr(title, fonts::systemFont(16),
                                               QSizeF(std::numeric_limits<qreal>::max(), 16))
                .width();
        gradeView_->setFrame(QRectF(rate.left() + titleWidth + 10, rate.top() + 2, 67, 14));
        gradeView_->setProgress(KRValue::doubleValue(star));
        gradeView_->display();
        personalLastRateLabel_->setFrame(
            QRectF(gradeView_->frame().right() + 6, rate.top(), 50, 16));
        personalLastRateLabel_->setText(KRValue::textValue(star));
    }

    // Running totals, so they are shown whatever lastDayFigures says. Both values go into one arg
    // call, which keeps a "%2" inside the first value from being replaced by the second.
    personalOrderLabel_->setText(QStringLiteral("累计接单：%1  取件率：%2")
                                     .arg(KRValue::textValue(myCenter.totalOrderCount),
                                          KRValue::textValue(myCenter.pickPercent)));
    // In the order of kFigures and figureLabels_, as the loop below pairs them by index. Income
    // takes two decimals; time online is divided by 60 and takes one, so 90 reads "1.5小时".
    const QString figures[] = {
        QStringLiteral("%1元\n昨日收入")
            .arg(QString::number(KRValue::doubleValue(myCenter.lastIncome), 'f', 2)),
        QStringLiteral("%1小时\n在线时间")
            .arg(QString::number(KRValue::doubleValue(myCenter.lastOnline) / 60, 'f', 1)),
        QStringLiteral("%1\n接单").arg(KRValue::textValue(myCenter.lastOrderCount)),
    };
    for (int i = 0; i < 3; ++i) {
        // The caption is the same with or without a figure, so one captionLength serves both
        // texts.
        const krmycenterheader::Figure& figure = krmycenterheader::kFigures[i];
        figureLabels_[i]->setAttributedText(attributedStringWithLastInfo(
            lastDayFigures ? figures[i] : QString::fromUtf16(figure.empty), figure.captionLength));
    }
}

void KRMyCenterHeaderView::onClickShowPersonalInfo() {
    // The delegate is held weakly and may be unset or gone by the time of the tap.
    if (delegate_) {
        delegate_->KRMCHVD_onClickShowPersonalDetailInfo();
    }
}
