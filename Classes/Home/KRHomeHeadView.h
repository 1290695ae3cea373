#pragma once

#include "Core/WeakDelegate.h"
#include "Home/KRHomeHeadViewDelegate.h"
#include "UI/Views/View.h"

#include <QList>

class KRHomeInfo;
namespace ui {
class Button;
class GradientLayer;
class Label;
}  // namespace ui

// The head of the home page: a state line and a detail line about the courier (the
// certification state, or today's figures once approved), three entry buttons, and the
// red-packet strip with the amount left. It only reports taps; the home screen decides what
// opens.
class KRHomeHeadView : public ui::View {
    Q_OBJECT
public:
    explicit KRHomeHeadView(const QRectF& frame);
    ~KRHomeHeadView() override;

    void setHomeHeadViewDelegate(KRHomeHeadViewDelegate* delegate) { delegate_.reset(delegate); }
    KRHomeHeadViewDelegate* homeHeadViewDelegate() const { return delegate_.get(); }

    // With dayFigures false the figures are another day's: an approved courier's lines, which
    // tell the day's income, orders and time at work, stay as empty as before any figures came.
    void loadHomeHeadViewWithMessage(const KRHomeInfo& info, bool dayFigures = true);
    // Back to the head as it is before any figures came: no lines and no red-packet strip.
    void clearFigures();
    // "剩余 %.f元", its digits in the display font.
    void showLeftRedPacketCount(double amount);

    // Size of the amount's digits on a screen of that height.
    static qreal digitFontSizeForScreenHeight(qreal height);

    ui::Button* headTopBtn() const { return headTopBtn_; }
    ui::Label* headBottomLabel() const { return headBottomLabel_; }
    ui::View* displayHeadInfoView() const { return displayHeadInfoView_; }
    ui::View* displayActivityView() const { return displayActivityView_; }
    ui::Label* activityTipLabel() const { return activityTipLabel_; }
    ui::View* activityView() const { return activityView_; }
    ui::GradientLayer* gradientLayer() const { return gradientLayer_; }
    ui::Label* redPacketCountLabel() const { return redPacketCountLabel_; }
    ui::Button* redPacketEntryButton() const { return redPacketEntryButton_; }
    // Left to right: beginner's guide, reward activities, my orders.
    const QList<ui::Button*>& entryButtons() const { return entryButtons_; }

    static constexpr qreal kHeight = 139;
    static constexpr qreal kHeightWithRedPacket = 238;

private:
    void buildEntryBand(qreal width);
    void buildActivityStrip(qreal width);
    // Neither a state line nor a detail line.
    void clearLines();
    // The state line with or without the arrow after its text.
    void setStateLine(const QString& text, qreal fontSize, bool arrow);
    void onClickShowMoreInfo(qint64 tag);
    void onClickImproveInfomation();
    void onClickGoRedPacket();

    core::WeakDelegate<KRHomeHeadViewDelegate> delegate_;
    ui::GradientLayer* gradientLayer_ = nullptr;
    ui::Button* headTopBtn_ = nullptr;
    ui::Label* headBottomLabel_ = nullptr;
    ui::View* displayHeadInfoView_ = nullptr;
    ui::View* displayActivityView_ = nullptr;
    ui::Label* activityTipLabel_ = nullptr;
    ui::View* activityView_ = nullptr;
    ui::Label* redPacketCountLabel_ = nullptr;
    ui::Button* redPacketEntryButton_ = nullptr;
    QList<ui::Button*> entryButtons_;
};
