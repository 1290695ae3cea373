#pragma once

#include "Core/WeakDelegate.h"
#include "UI/Controllers/ScreenTie.h"
#include "UI/Views/View.h"

#include <QPointer>

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class KRSampleplateView;

class KRSampleplateViewDelegate {
public:
    virtual ~KRSampleplateViewDelegate() = default;
    virtual void KRSV_sampleplateViewDidSelectPhoto(KRSampleplateView* view) { Q_UNUSED(view); }
    virtual void KRSV_sampleplateViewDidSelectCamera(KRSampleplateView* view) { Q_UNUSED(view); }
};

// A sample photo with a prompt over the whole window: what a good photo of the avatar, the
// identity card or a waybill looks like. Beside an action sheet it lets every touch through to
// the sheet; shown alone (isNotNeedAlertView) it takes touches, and a tap takes it down at
// once. While shown the window holds it; taken down, it belongs to its creator again. It is
// its screen's own: it leaves the window as soon as another screen covers that screen, or the
// screen leaves.
class KRSampleplateView : public ui::View {
    Q_OBJECT
public:
    static constexpr double kFadeSeconds = 0.25;

    // screen: the one it shows for, or a view inside it.
    KRSampleplateView(const QRectF& frame, QObject* screen);

    QString photoName() const { return photoName_; }
    void setPhotoName(const QString& name);
    QString prompt() const { return prompt_; }
    void setPrompt(const QString& prompt);
    bool isNotNeedAlertView() const { return isNotNeedAlertView_; }
    void setIsNotNeedAlertView(bool alone) { isNotNeedAlertView_ = alone; }
    void setDelegate(KRSampleplateViewDelegate* delegate) { delegate_.reset(delegate); }
    KRSampleplateViewDelegate* delegate() const { return delegate_.get(); }
    // Where the sample's centre stands (the waybill sample stands in the middle).
    void setSampleCentreY(qreal y);

    ui::ImageView* photoView() const { return photoView_; }
    ui::Label* promptLabel() const { return promptLabel_; }
    ui::View* backView() const { return backView_; }
    bool isShown() const { return superview() != nullptr; }

    void show();
    // The sheet beside it was answered: it fades out over what the answer opens.
    void dismiss();
    // The tap on an overlay shown alone.
    void sampleplateViewDidTap();
    // The answer of a sheet it would stand for: 0 the camera, 1 the photo album.
    void actionSheetClickedButtonAtIndex(int index);

private:
    void takeDown();

    QPointer<QObject> screen_;
    ui::ScreenTie screenTie_;
    QString photoName_;
    QString prompt_;
    bool isNotNeedAlertView_ = false;
    core::WeakDelegate<KRSampleplateViewDelegate> delegate_;
    ui::ImageView* photoView_;
    ui::Label* promptLabel_;
    ui::View* backView_ = nullptr;
};
