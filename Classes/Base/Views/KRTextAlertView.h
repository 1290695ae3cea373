#pragma once

#include "Core/WeakDelegate.h"
#include "UI/Controllers/ScreenTie.h"
#include "UI/Text/TextView.h"
#include "UI/Views/View.h"

#include <QPointer>

namespace notes {
struct Notification;
}
namespace ui {
class Button;
class Label;
class Window;
}  // namespace ui

class KRTextAlertView;

class KRTextAlertViewDelegate {
public:
    virtual ~KRTextAlertViewDelegate() = default;
    // flag 0: cancel, 1: confirm. The text is the input as it stands, blank or not.
    virtual void textAlertView(KRTextAlertView* view, const QString& text, qint64 flag) {
        Q_UNUSED(view);
        Q_UNUSED(text);
        Q_UNUSED(flag);
    }
};

// A dialog asking for one short text: title, a growing input on a green underline, cancel
// and confirm, over a dimmed backdrop on the key window. It keeps its card above the
// keyboard and its text within the length limit. While shown the window holds it; removed
// again, it belongs to its creator, who may show it once more. The delegate is held weakly.
// It asks for its delegate's screen: when that screen leaves, is deleted or is covered by
// another, the dialog leaves the window at once, keeping its text, and tells nobody.
class KRTextAlertView : public ui::View, public ui::TextViewDelegate {
    Q_OBJECT
public:
    static constexpr double kFadeSeconds = 0.35;
    static constexpr qint64 kMaxContentCount = 60;

    KRTextAlertView(const QString& title, KRTextAlertViewDelegate* delegate,
                    const QString& cancelTitle, const QString& nextTitle);
    ~KRTextAlertView() override;

    void setPlaceholder(const QString& placeholder);
    void setKeyboardTypeNumber(qint64 type);
    void setContentCount(qint64 count) { contentCount_ = count; }
    // 60 when never set, or set to 0 or less.
    qint64 contentCount();
    void setDelegate(KRTextAlertViewDelegate* delegate) { delegate_.reset(delegate); }
    KRTextAlertViewDelegate* delegate() const { return delegate_.get(); }

    void show();
    void dismissAlert();
    void onClickWithClear();
    void onClickWithNext();

    bool isShowing() const { return isShowing_; }
    // From show() until a button, dismissAlert() or its screen's leaving closes it: while the
    // courier may still type in it.
    bool isOpen() const { return open_; }
    ui::Button* buttonBlack() const { return buttonBlack_; }
    ui::View* viewCurrent() const { return viewCurrent_; }
    ui::Label* lblTitle() const { return lblTitle_; }
    ui::TextView* textQuestion() const { return textQuestion_; }
    ui::View* lineText() const { return lineText_; }
    ui::View* viewBottom() const { return viewBottom_; }
    ui::Button* btnBack() const { return btnBack_; }
    ui::Button* btnNext() const { return btnNext_; }

    bool textViewShouldChangeText(ui::TextView* view, int location, int length,
                                  const QString& replacement) override;
    void textViewWillChangeHeight(ui::TextView* view, qreal height) override;

private:
    void build(const QString& title, const QString& cancelTitle, const QString& nextTitle);
    void keyBoardWillShow(const notes::Notification& note);
    void keyBoardWillHide(const notes::Notification& note);
    void report(qint64 flag);
    void takeDown();

    QPointer<ui::Window> window_;
    core::WeakDelegate<KRTextAlertViewDelegate> delegate_;
    qint64 contentCount_ = 0;
    bool isShowing_ = false;
    // Between show() and the end of its fade-in: a tap then closes it all the same.
    bool appearing_ = false;
    bool open_ = false;
    // Counts the fades begun; a fade's end acts only while no newer one has begun, so a
    // fade-out cut short by a new show() leaves the dialog up.
    quint64 fade_ = 0;

    ui::Button* buttonBlack_ = nullptr;
    ui::View* viewCurrent_ = nullptr;
    ui::Label* lblTitle_ = nullptr;
    ui::TextView* textQuestion_ = nullptr;
    ui::View* lineText_ = nullptr;
    ui::View* viewBottom_ = nullptr;
    ui::Button* btnBack_ = nullptr;
    ui::Button* btnNext_ = nullptr;
    ui::ScreenTie screenTie_;
};
