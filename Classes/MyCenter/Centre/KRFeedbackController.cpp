/*
 * Lets the user type a comment, sends it and leaves the screen after a success. Each edit passes
 * through the text view's delegate calls, which limit the length, end editing on a line break and
 * decide whether the submit button works. Two flags govern that button: one says whether the text
 * allows a submit, the other whether a request is out, and it takes touches only when the first is
 * set and the second is not. A submit creates a request object and keeps it, and the answer is
 * matched against that object before it changes anything.
 */
#include "KRFeedbackController.h"

#include "Account/KRAccountViews.h"
#include "Base/Extensions/ImageExtensions.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "Clock/Clock.h"
#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/TextCut.h"
#include "UI/Views/Image.h"

namespace krfeedback {

QColor green() {
    return QColor(32, 198, 122);
}

}  // namespace krfeedback

KRFeedbackController::KRFeedbackController() = default;

KRFeedbackController::~KRFeedbackController() = default;

void KRFeedbackController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    krCreateForContentView();
    adaptNavBarWithBgTag(2, QStringLiteral("意见反馈"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

void KRFeedbackController::krCreateForContentView() {
    const qreal w = view()->bounds().width();
    // Starts one line high; setLineLimits() below lets it range from one to five lines, and
    // textViewWillChangeHeight() moves what stands beneath it.
    textQuestion_ = new ui::TextView(QRectF(15, 104, w - 30, 15));
    textQuestion_->setBackgroundColor(Qt::transparent);
    textQuestion_->setLineLimits(1, 5);
    textQuestion_->setContentInset(QMarginsF());
    textQuestion_->setPlaceholder(QStringLiteral("请输入您的意见与建议"), QColor(188, 188, 188));
    textQuestion_->setFont(fonts::systemFont(14));
    textQuestion_->setTextColor(QColor(51, 51, 51));
    textQuestion_->setEnablesReturnKeyAutomatically(true);
    textQuestion_->setDelegate(this);

    // The rule and the button are placed from the field's first frame, 3 and 30 below its bottom
    // edge; later growth shifts them by the same amount, so these gaps stay.
    const qreal bottom = textQuestion_->frame().bottom();
    lineText_ = KRAccountViews::rule(QRectF(15, bottom + 3, w - 30, 0.5), QColor(233, 233, 233));
    view()->addSubview(lineText_);
    view()->addSubview(textQuestion_);

    btnSubmit_ =
        KRAccountViews::filledButton(QRectF(15, bottom + 30, w - 30, 36),
                                     QStringLiteral("提交反馈"), 18, krfeedback::green(), 18);
    btnSubmit_->setClipsToBounds(true);
    btnSubmit_->setAdjustsImageWhenHighlighted(false);
    // Matches submitEnabled_, which starts out false: the field is empty, and the first edit that
    // leaves text in it turns touches on.
    btnSubmit_->setUserInteractionEnabled(false);
    btnSubmit_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithSubmit(); });
    view()->addSubview(btnSubmit_);
    // A tap beside the field closes the keyboard.
    KRAccountViews::addBackgroundTap(view(), [this] { view()->endEditing(); });
}

QString KRFeedbackController::cutToLength(const QString& text, int length) {
    return ui::TextCut::left(text, length);
}

// Remembers the text's verdict even while a request is out, because interface() restores the
// button from it. The colour follows the text alone, so the button stays green during a submit
// although it takes no touches.
void KRFeedbackController::setSubmitEnabled(bool enabled) {
    submitEnabled_ = enabled;
    // Held while a submit is out, whatever the text becomes meanwhile.
    btnSubmit_->setUserInteractionEnabled(enabled && !submitOut_);
    btnSubmit_->setBackgroundImage(ImageExtensions::imageWithDrawColor(
        enabled ? krfeedback::green() : QColor(188, 188, 188), btnSubmit_->bounds()));
}

// Decides on an edit before it is made. Returning false means the view must not apply the
// replacement, either because editing ends or because the shortened text has been set here
// already.
bool KRFeedbackController::textViewShouldChangeText(ui::TextView* view, int location, int length,
                                                    const QString& replacement) {
    // The Done key ends the comment; it never breaks a line.
    if (replacement == QStringLiteral("\n")) {
        view->resignFirstResponder();
        return false;
    }
    // Tries the edit on a copy of the text, since the button has to reflect the text as it will
    // be, not as it still is.
    const QString edited = view->text().replace(location, length, replacement);
    setSubmitEnabled(!edited.isEmpty());
    // Pasting 5 units into 158 gives 163, which is cut to 160 and set here, so the view must not
    // insert the paste again. At exactly 160 the same path runs and the cut removes nothing.
    if (edited.size() >= kMaxLength) {
        view->setText(cutToLength(edited, kMaxLength));
        return false;
    }
    return true;
}

void KRFeedbackController::textViewDidChange(ui::TextView* view) {
    // Catches a line break that arrives among other characters, as in pasted text; the check
    // before the edit matches only a lone one. Editing ends, but the text is left as it is.
    if (view->text().contains(QLatin1Char('\n'))) {
        view->resignFirstResponder();
    }
}

void KRFeedbackController::textViewWillChangeHeight(ui::TextView* view, qreal height) {
    // Needs the field's old frame, so it relies on being called before the resize. Growing from 15
    // to 32 moves the rule and the button down by 17; shrinking gives a negative shift and moves
    // them up.
    const qreal by = height - view->frame().height();
    for (ui::View* below : {lineText_, static_cast<ui::View*>(btnSubmit_)}) {
        below->setFrame(below->frame().translated(0, by));
    }
}

void KRFeedbackController::onClickWithSubmit() {
    // Checks the text itself and does not rely on the button's state, so an empty comment is never
    // sent from here.
    if (textQuestion_->text().isEmpty()) {
        MessageHUD::showError(QStringLiteral("内容不能为空"));
        return;
    }
    confirmRequest();
}

void KRFeedbackController::confirmRequest() {
    // One feedback at a time: a second tap while it is out would file it twice. Its outcome,
    // or the time-out, gives the button back.
    submitOut_ = true;
    btnSubmit_->setUserInteractionEnabled(false);
    // Kept before the call, so that an answer given at once is known as this submit's.
    confirmInterface = std::make_unique<KRInterface>(this);
    confirmInterface->interfaceWithType(0x32, {{"feed", textQuestion_->text()}});
}

void KRFeedbackController::interface(KRInterface* interface, const KRResult& result,
                                     const KRError& error) {
    Q_UNUSED(result);
    // Only the request now held may change the button or close the screen; an answer from any
    // other object is dropped.
    if (!interface || interface != confirmInterface.get()) {
        return;
    }
    submitOut_ = false;
    // The text may have been edited while the request was out, so the button returns to what the
    // latest text allows and not simply to enabled.
    btnSubmit_->setUserInteractionEnabled(submitEnabled_);
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    MessageHUD::showSuccess(QStringLiteral("提交成功"));
    // Back from this screen only: a courier who has left it already stays where they went.
    clk::after(kPopDelayMs, this, [this] { ViewControllerUtils::leave(this); });
}
