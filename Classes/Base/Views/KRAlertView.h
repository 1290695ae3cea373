#pragma once

#include "Core/WeakDelegate.h"
#include "UI/Controllers/ScreenTie.h"
#include "UI/Views/View.h"

#include <QFont>
#include <QPointer>
#include <optional>

namespace ui {
class Button;
class Label;
class Window;
}  // namespace ui

class KRAlertView;

class KRAlertViewDelegate {
public:
    virtual ~KRAlertViewDelegate() = default;
    // index 0: the first button or the backdrop; 1: the second button. Sent once the
    // fade-out has begun.
    virtual void alertView(KRAlertView* alertView, qint64 index) {
        Q_UNUSED(alertView);
        Q_UNUSED(index);
    }
};

// The app's confirmation dialog: a white card with a centred title and one or two buttons
// over a dimmed backdrop on the key window. Once shown, the window owns it; it deletes
// itself when its fade-out ends. The delegate is held weakly: a delegate that is gone by
// the time of the tap is simply not told. It asks for its delegate's screen: when that screen
// leaves, is deleted or is covered by another, the dialog leaves the window at once and tells
// nobody; shown for a screen that has left already, it never shows and deletes itself.
class KRAlertView : public ui::View {
    Q_OBJECT
public:
    static constexpr double kFadeSeconds = 0.35;

    KRAlertView(const QString& title, KRAlertViewDelegate* delegate, const QString& cancelTitle,
                const QString& nextTitle);

    // Take effect on the next show(). An invalid colour and no font stand for the default
    // grey and the system font of 16.
    void setColor_Title(const QColor& color) { colorTitle_ = color; }
    QColor color_Title() const { return colorTitle_; }
    void setFont_Title(const QFont& font) { fontTitle_ = font; }
    std::optional<QFont> font_Title() const { return fontTitle_; }
    void setIsTitle(const QString& title) { title_ = title; }
    void setIsCancelTitle(const QString& title) { cancelTitle_ = title; }
    QString isCancelTitle() const { return cancelTitle_; }
    // Empty for a single button.
    void setIsNextTitle(const QString& title) { nextTitle_ = title; }
    QString isNextTitle() const { return nextTitle_; }
    void setDelegate(KRAlertViewDelegate* delegate) { delegate_.reset(delegate); }
    KRAlertViewDelegate* delegate() const { return delegate_.get(); }

    void show();
    void dismissAlert() { removeSuperview(); }
    void removeSuperview();
    void onClickWithClear();
    void onClickWithNext();

    bool isShowing() const { return isShowing_; }
    QString isTitle() const { return title_; }

    // The parts, built by show(); null before.
    ui::View* viewContent() const { return viewContent_; }
    ui::Button* buttonBlack() const { return buttonBlack_; }
    ui::View* viewCurrent() const { return viewCurrent_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::View* imageBottomLine() const { return imageBottomLine_; }
    ui::Button* btnBack() const { return btnBack_; }
    ui::View* imageCenterLine() const { return imageCenterLine_; }
    ui::Button* btnNext() const { return btnNext_; }

private:
    void buildContent();
    void report(qint64 index);

    QString title_;
    QString cancelTitle_;
    QString nextTitle_;
    QColor colorTitle_;
    std::optional<QFont> fontTitle_;
    core::WeakDelegate<KRAlertViewDelegate> delegate_;
    QPointer<ui::Window> window_;
    bool isShowing_ = false;

    ui::View* viewContent_ = nullptr;
    ui::Button* buttonBlack_ = nullptr;
    ui::View* viewCurrent_ = nullptr;
    ui::Label* titleLabel_ = nullptr;
    ui::View* imageBottomLine_ = nullptr;
    ui::Button* btnBack_ = nullptr;
    ui::View* imageCenterLine_ = nullptr;
    ui::Button* btnNext_ = nullptr;
    ui::ScreenTie screenTie_;
};
