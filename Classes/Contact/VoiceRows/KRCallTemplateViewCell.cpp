/*
 * Fills and lays out one voice template row and runs the countdown behind its play button; the
 * sound itself is left to the delegate. setCellForTemplate stores the record and sets the labels,
 * then layoutSubviews places the views from top to bottom by the measured texts. messageForHeight
 * measures the same text at the same width, so it needs a filled row too. A tap starts or ends the
 * countdown, and the button's selected flag is what records that it runs.
 */
#include "KRCallTemplateViewCell.h"

#include "Clock/Timer.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <cmath>

namespace calltemplatecell {

// Tabs draw nothing by themselves; the underline added in attributed() makes this stretch visible
// as a line to fill in.
const QString kUnderlined = QStringLiteral("\t\t");

QColor grey(int level) {
    return QColor(level, level, level);
}

}  // namespace calltemplatecell

KRCallTemplateViewCell::KRCallTemplateViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      lblIndex_(new ui::Label),
      lblText_(new ui::Label),
      lblSecond_(new ui::Label),
      lblLine_(new ui::View),
      btnVoice_(new ui::Button),
      voiceImage_(new ui::ImageView),
      screenWidth_(float(ui::Screen::width())) {
    lblIndex_->setTextColor(calltemplatecell::grey(153));
    lblIndex_->setFont(fonts::systemFont(14));
    contentView()->addSubview(lblIndex_);
    lblText_->setTextColor(calltemplatecell::grey(51));
    lblText_->setFont(fonts::systemFont(14));
    lblText_->setNumberOfLines(3);
    contentView()->addSubview(lblText_);

    btnVoice_->setBackgroundColor(QColor(248, 248, 248));
    btnVoice_->setBorder(0.5, calltemplatecell::grey(233));
    btnVoice_->setCornerRadius(6);
    btnVoice_->setClipsToBounds(true);
    btnVoice_->setAdjustsImageWhenHighlighted(false);
    btnVoice_->setContentHorizontalAlignment(Qt::AlignLeft);
    btnVoice_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithVoice(); });
    // The button's picture: still frame "3", or the frames in turn while it plays.
    voiceImage_->setUserInteractionEnabled(false);
    voiceImage_->setImage(ui::Image::named("3"));
    voiceImage_->setAnimationImages(voiceImages());
    // A quarter second for each frame: three frames give 0.75 seconds.
    voiceImage_->setAnimationDuration(voiceImages().size() * 0.25);
    btnVoice_->addSubview(voiceImage_);
    contentView()->addSubview(btnVoice_);

    lblSecond_->setTextColor(calltemplatecell::grey(153));
    lblSecond_->setFont(fonts::systemFont(14));
    lblSecond_->setTextAlignment(Qt::AlignCenter);
    contentView()->addSubview(lblSecond_);
    lblLine_->setBackgroundColor(calltemplatecell::grey(233));
    contentView()->addSubview(lblLine_);
}

KRCallTemplateViewCell::~KRCallTemplateViewCell() = default;

QList<ui::Image> KRCallTemplateViewCell::voiceImages() {
    return {ui::Image::named("1"), ui::Image::named("2"), ui::Image::named("3")};
}

ui::AttributedText KRCallTemplateViewCell::attributeDic() const {
    ui::ParagraphStyle paragraph;
    paragraph.alignment = Qt::AlignLeft;
    paragraph.lineBreak = ui::LineBreak::CharWrap;
    paragraph.lineSpacing = 5.0;
    return {QString(), fonts::systemFont(14), calltemplatecell::grey(51), paragraph};
}

ui::AttributedText KRCallTemplateViewCell::attributed() const {
    ui::AttributedText text = attributeDic();
    text.text = strContent_;
    // Only the first pair is looked for. In "Hi\t\tthere" it is found at 2, so the range covers
    // positions 2 and 3; without a pair indexOf gives -1 and no range is added.
    const qsizetype at = strContent_.indexOf(calltemplatecell::kUnderlined);
    if (at >= 0) {
        ui::TextRange range;
        range.location = int(at);
        range.length = int(calltemplatecell::kUnderlined.size());
        range.underline = true;
        range.underlineColor = calltemplatecell::grey(233);
        text.ranges.append(range);
    }
    return text;
}

// The labels must have their texts before layoutSubviews runs, because the index and seconds
// labels are sized by what they hold and the button by the stored voiceLength.
void KRCallTemplateViewCell::setCellForTemplate(const KRVoiceMould& mould,
                                                const ui::IndexPath& path) {
    cellForTemplate_ = mould;
    cellPath_ = path;
    lblIndex_->setTextColor(mould.isSelected ? QColor(32, 198, 122) : calltemplatecell::grey(153));
    lblIndex_->setText(QStringLiteral("模版%1").arg(mould.indexNumber + 1));
    // A template without text shows none, not a placeholder word.
    strContent_ = mould.content.isNull() ? QString("") : mould.content;
    lblText_->setAttributedText(attributed());
    lblSecond_->setText(QStringLiteral("%1 ’’").arg(mould.voiceLength));
    layoutSubviews();
}

// Gives the text's share of the row height; cellForHeight adds 78 for the rest: 18 above the text,
// 15 below it, the 30 high button and 15 under that. An empty text counts as 16, which makes a row
// of 94.
qreal KRCallTemplateViewCell::messageForHeight() const {
    if (strContent_.isEmpty()) {
        return 16;
    }
    const qreal a = ui::TextLayout::singleLineWidth(lblIndex_->text(), lblIndex_->font());
    // Must stay equal to textWidth in layoutSubviews, or the row height no longer fits the wrapped
    // text. The 40 is the 15 left margin, the gap of 10 and the 15 right margin: on a 375 wide
    // screen an index text of 43.2 takes 44 and leaves 291.
    const float v = screenWidth_ - 40 - float(std::floor(a) + 1);
    const ui::AttributedText text = attributed();
    // A width no text reaches, so the size is that of the text without wrapping.
    const QSizeF single = ui::TextLayout::boundingSize(text, 1e6);
    const qreal h = std::floor(single.width() + 1) > v
                        ? ui::TextLayout::boundingSize(text, v).height()
                        : single.height();
    // Rounded up past the measured height so that the last line is not cut, and never lower than
    // the index label's 18.
    return std::max(std::floor(h + 1), qreal(18));
}

// Grows from 100 by a twentieth of x per second and stops growing at 20 seconds. On a 360 wide
// screen x is 200: 5 seconds give 150, and 20 or more give 300, which leaves 60 for the margin and
// the seconds label.
qreal KRCallTemplateViewCell::buttonVoiceWidth() const {
    const qreal x = screenWidth_ - 60 - 100;
    return std::min(x, x / 20 * qreal(cellForTemplate_.voiceLength)) + 100;
}

bool KRCallTemplateViewCell::isPlaying() const {
    return btnVoice_->isSelected();
}

void KRCallTemplateViewCell::onClickWithVoice() {
    if (btnVoice_->isSelected()) {
        stopPlaying();
    } else if (cellForTemplate_.voiceLength > 0) {
        // A recording without length has nothing to count down.
        tempSecond_ = cellForTemplate_.voiceLength;
        timer_ = std::make_unique<clk::Timer>();
        // Connected before the start. With a length of 3 the ticks bring tempSecond_ to 2, 1 and
        // 0, and the third one stops the animation.
        connect(timer_.get(), &clk::Timer::timeout, this,
                &KRCallTemplateViewCell::toTopAnimationTimer);
        timer_->start(1000);
        voiceImage_->startAnimating();
        btnVoice_->setSelected(true);
    } else {
        return;
    }
    // Reached after a start or a stop, so the flag already holds the new state. A countdown that
    // runs out goes straight to stopPlaying and the delegate hears nothing of it.
    if (delegate_) {
        delegate_->voiceStreamerAnimation(btnVoice_->isSelected(), cellPath_);
    }
}

void KRCallTemplateViewCell::toTopAnimationTimer() {
    if (--tempSecond_ <= 0) {
        stopPlaying();
    }
}

// Shared by the tap and the last tick. Clearing the selected flag is what lets the next tap start
// again.
void KRCallTemplateViewCell::stopPlaying() {
    tempSecond_ = 0;
    if (timer_) {
        timer_->stop();
        timer_.reset();
    }
    voiceImage_->stopAnimating();
    btnVoice_->setSelected(false);
}

void KRCallTemplateViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const qreal w = screenWidth_;
    // The same rounding as in messageForHeight, which has to arrive at the same text width.
    const qreal indexWidth =
        std::floor(ui::TextLayout::singleLineWidth(lblIndex_->text(), lblIndex_->font())) + 1;
    lblIndex_->setFrame(QRectF(15, 18, indexWidth, 18));
    const qreal textX = lblIndex_->frame().right() + 10;
    const qreal textWidth = w - lblIndex_->frame().right() - 25;
    const qreal h = ui::TextLayout::boundingSize(attributed(), textWidth).height();
    lblText_->setFrame(QRectF(textX, lblIndex_->frame().top(), textWidth, std::floor(h + 1)));
    // Each frame is taken from the one set before it, so the order of these calls matters. With a
    // text height of 18 the text spans 18 to 36, the button 51 to 81, and the line ends at 96, the
    // row's full height.
    btnVoice_->setFrame(
        QRectF(lblIndex_->frame().left(), lblText_->frame().bottom() + 15, buttonVoiceWidth(), 30));
    voiceImage_->setFrame(QRectF(10, 7, 16, 16));
    // 30 points hold one digit and the marks; longer recordings get the room they need.
    const qreal secondWidth = std::max(
        qreal(30),
        std::ceil(ui::TextLayout::singleLineWidth(lblSecond_->text(), lblSecond_->font())) + 1);
    lblSecond_->setFrame(QRectF(btnVoice_->frame().right() + 5, btnVoice_->frame().top(),
                                secondWidth, btnVoice_->frame().height()));
    lblLine_->setFrame(QRectF(15, btnVoice_->frame().bottom() + 15 - 0.5, w - 15, 0.5));
}
