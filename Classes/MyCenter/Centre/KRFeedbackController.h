#pragma once

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Text/TextView.h"

#include <memory>

class KRInterface;
namespace ui {
class Button;
}

// A comment of at most 160 characters to the service. After a successful submit the screen
// goes back by itself 0.7 seconds later, unless the courier has left it already.
class KRFeedbackController : public BaseViewController,
                             public KRInterfaceDelegate,
                             public ui::TextViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 160;
    static constexpr int kPopDelayMs = 700;

    KRFeedbackController();
    ~KRFeedbackController() override;

    ui::TextView* textQuestion() const { return textQuestion_; }
    ui::View* lineText() const { return lineText_; }
    ui::Button* btnSubmit() const { return btnSubmit_; }

    // The first length UTF-16 units of text, one fewer where the cut would split a
    // character made of two units.
    static QString cutToLength(const QString& text, int length);

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    bool textViewShouldChangeText(ui::TextView* view, int location, int length,
                                  const QString& replacement) override;
    void textViewDidChange(ui::TextView* view) override;
    void textViewWillChangeHeight(ui::TextView* view, qreal height) override;

protected:
    void viewDidLoad() override;

private:
    void krCreateForContentView();
    void onClickWithSubmit();
    void confirmRequest();
    void setSubmitEnabled(bool enabled);

    ui::TextView* textQuestion_ = nullptr;
    ui::View* lineText_ = nullptr;
    ui::Button* btnSubmit_ = nullptr;
    std::unique_ptr<KRInterface> confirmInterface;
    // Whether the text allows a submit, and whether one is out.
    bool submitEnabled_ = false;
    bool submitOut_ = false;
};
