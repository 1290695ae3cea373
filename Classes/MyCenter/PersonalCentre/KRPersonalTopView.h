#pragma once

#include "KRPersonalTopViewDelegate.h"

#include "Core/WeakDelegate.h"
#include "UI/Views/Image.h"
#include "UI/Views/View.h"

class KRStarGradeView;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// A profile header on a dark ground: round avatar with a camera button, name, city, work
// number, star bar and rating badge, from the stored courier record.
class KRPersonalTopView : public ui::View {
    Q_OBJECT
public:
    explicit KRPersonalTopView(const QRectF& frame);

    KRPersonalTopViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRPersonalTopViewDelegate* delegate) { delegate_.reset(delegate); }

    void updatePersonalInfo();
    void setAvatarImage(const ui::Image& image);
    // The picture last set, shown in the avatar.
    const ui::Image& avatarImage() const { return avatarImage_; }
    void setStarViewWithEvaluate(qint64 evaluate);
    // A locked or unapproved courier is told why the avatar cannot change.
    void changePhoto();

    ui::View* headBackView() const { return headBackView_; }
    ui::ImageView* headImage() const { return headImage_; }
    ui::Button* cameraButton() const { return cameraButton_; }
    ui::Label* courierName() const { return courierName_; }
    ui::Label* courierCity() const { return courierCity_; }
    ui::Label* courierWorkId() const { return courierWorkId_; }
    ui::Label* courierEvaluate() const { return courierEvaluate_; }
    KRStarGradeView* viewStar() const { return viewStar_; }

private:
    void createView();
    void placeWorkLine();

    core::WeakDelegate<KRPersonalTopViewDelegate> delegate_;
    ui::View* headBackView_ = nullptr;
    ui::ImageView* headImage_ = nullptr;
    ui::Button* cameraButton_ = nullptr;
    ui::Label* courierName_ = nullptr;
    ui::Label* courierCity_ = nullptr;
    ui::Label* courierWorkId_ = nullptr;
    ui::Label* courierEvaluate_ = nullptr;
    KRStarGradeView* viewStar_ = nullptr;
    ui::Image avatarImage_;
};
