#pragma once

#include "KRPersonalListHeadDelegate.h"

#include "Core/WeakDelegate.h"
#include "UI/Views/View.h"

class KRStarGradeView;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The courier header of the personal centre: avatar, name and company, and by the stored
// account state a frozen, under-review or refused tag, the resubmit button or the score area
// (stars, rating, finished orders).
class KRPersonalListHeadView : public ui::View {
    Q_OBJECT
public:
    explicit KRPersonalListHeadView(const QRectF& frame);

    KRPersonalListHeadDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRPersonalListHeadDelegate* delegate) { delegate_.reset(delegate); }

    // Shows the stored courier record.
    void updatePersonCenterHeadView();
    void setUpInitializeCheckUpInfo();
    void createEvaluateWithFinishOrder(const QString& finishOrder, bool hidden, bool pass);
    void createStarView(qint64 star);
    // True: under review; false: refused.
    void setStatusWithCheck(bool check);
    void setStatusToFrozen();
    void setUpResubmitButton(bool hidden);
    void hiddenAllViews();
    void clickHead();
    void reSubmitBtnClick();
    static QSizeF sizeOfString(const QString& text, const QFont& font);

    ui::ImageView* headIcon() const { return headIcon_; }
    ui::Label* nameLabel() const { return nameLabel_; }
    ui::Label* companyLabel() const { return companyLabel_; }
    // Made on first need; null until then.
    ui::Button* reviewingLabel() const { return reviewingLabel_; }
    ui::Button* reSubmitBtn() const { return reSubmitBtn_; }
    ui::View* underLine() const { return underLine_; }
    ui::View* scoreView() const { return scoreView_; }
    KRStarGradeView* viewStar() const { return viewStar_; }
    ui::Label* scoreLabel() const { return scoreLabel_; }
    ui::Label* numLabel() const { return numLabel_; }
    ui::Button* arrowbutton() const { return arrowbutton_; }
    ui::View* grayLine() const { return grayLine_; }
    ui::Button* backButton() const { return backButton_; }

private:
    void setItems();
    void showStateTag(const QString& title, const QColor& color);
    void placeScoreParts();

    core::WeakDelegate<KRPersonalListHeadDelegate> delegate_;
    ui::ImageView* headIcon_ = nullptr;
    ui::Label* nameLabel_ = nullptr;
    ui::Label* companyLabel_ = nullptr;
    ui::Button* reviewingLabel_ = nullptr;
    ui::Button* reSubmitBtn_ = nullptr;
    ui::View* underLine_ = nullptr;
    ui::View* scoreView_ = nullptr;
    KRStarGradeView* viewStar_ = nullptr;
    ui::Label* scoreLabel_ = nullptr;
    ui::Label* numLabel_ = nullptr;
    ui::Button* arrowbutton_ = nullptr;
    ui::View* grayLine_ = nullptr;
    ui::Button* backButton_ = nullptr;
};
