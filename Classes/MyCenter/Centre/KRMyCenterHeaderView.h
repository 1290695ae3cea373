#pragma once

#include "Core/WeakDelegate.h"
#include "MyCenter/Centre/KRMyCenterHeaderViewDelegate.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/View.h"

#include <QPointer>

class KRMyCenter;
class KRStarGradeView;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The head of the "my" page: the courier's avatar, name, company, rating and totals from the
// stored courier record, and yesterday's three figures from the page's answer.
class KRMyCenterHeaderView : public ui::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 256;

    explicit KRMyCenterHeaderView(const QRectF& frame);
    ~KRMyCenterHeaderView() override;

    void setMyCenterHeadViewDelegate(KRMyCenterHeaderViewDelegate* delegate) {
        delegate_.reset(delegate);
    }
    KRMyCenterHeaderViewDelegate* myCenterHeadViewDelegate() const { return delegate_.get(); }
    // Fills the head, only while a courier is logged in. With lastDayFigures false the figures
    // came on another day, whose yesterday is not the courier's: the three of yesterday read
    // "--", as before any came.
    void loadMyCenterHeaderView(const KRMyCenter& myCenter, bool lastDayFigures = true);
    // The figure (all but the last n characters and the line break) large and white over its
    // caption (the last n characters), centred.
    static ui::AttributedText attributedStringWithLastInfo(const QString& lastInfo,
                                                           int lastInfoLength);

    ui::Label* displayPersonalInfo() const { return displayPersonalInfo_; }
    ui::View* displayPersonalInfoView() const { return displayPersonalInfoView_; }
    ui::ImageView* personalImageView() const { return personalImageView_; }
    ui::Label* personalHeaderLabel() const { return personalHeaderLabel_; }
    ui::Label* personalRateLabel() const { return personalRateLabel_; }
    KRStarGradeView* gradeView() const { return gradeView_; }
    ui::Label* personalLastRateLabel() const { return personalLastRateLabel_; }
    ui::Label* personalOrderLabel() const { return personalOrderLabel_; }
    ui::Button* personalInfoBtn() const { return personalInfoBtn_; }
    ui::Label* displayLastDayInfo() const { return displayLastDayInfo_; }
    ui::View* displayLastDayInfoView() const { return displayLastDayInfoView_; }
    // Yesterday's income, time online and orders, left to right, and their titles.
    ui::Button* incomeBtn() const { return buttons_[0]; }
    ui::Button* onlineBtn() const { return buttons_[1]; }
    ui::Button* orderBtn() const { return buttons_[2]; }
    ui::Label* incomeLabel() const { return figureLabels_[0]; }
    ui::Label* onlineLabel() const { return figureLabels_[1]; }
    ui::Label* orderLabel() const { return figureLabels_[2]; }

    // Nothing sets it: the head holds no such view.
    ui::View* headerView() const { return headerView_; }
    void setHeaderView(ui::View* view) { headerView_ = view; }

private:
    void onClickShowPersonalInfo();
    ui::Label* sectionTitle(const QString& text, qreal y);
    ui::View* panel(qreal y, qreal height);

    core::WeakDelegate<KRMyCenterHeaderViewDelegate> delegate_;
    ui::Label* displayPersonalInfo_ = nullptr;
    ui::View* displayPersonalInfoView_ = nullptr;
    ui::ImageView* personalImageView_ = nullptr;
    ui::Label* personalHeaderLabel_ = nullptr;
    ui::Label* personalRateLabel_ = nullptr;
    KRStarGradeView* gradeView_ = nullptr;
    ui::Label* personalLastRateLabel_ = nullptr;
    ui::Label* personalOrderLabel_ = nullptr;
    ui::Button* personalInfoBtn_ = nullptr;
    ui::Label* displayLastDayInfo_ = nullptr;
    ui::View* displayLastDayInfoView_ = nullptr;
    ui::Button* buttons_[3] = {};
    ui::Label* figureLabels_[3] = {};
    QPointer<ui::View> headerView_;
};
