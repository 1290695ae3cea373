#pragma once

#include "UI/Views/View.h"

namespace ui {

class ActivityIndicator;
class Label;

// A rounded dark box in the middle of a view: a spinner, a custom view (an icon) or text
// alone, with a line of text under it. It blocks touches to the view while shown.
class ProgressHUD : public View {
    Q_OBJECT
public:
    enum class Mode { Indeterminate, CustomView, Text };

    // A new HUD over the whole view, shown (fading in when animated).
    static ProgressHUD* showHUDAddedTo(View* view, bool animated);
    // Hides the topmost HUD on the view; false when there is none.
    static bool hideHUDForView(View* view, bool animated);
    static ProgressHUD* HUDForView(View* view);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    QString labelText() const;
    void setLabelText(const QString& text);
    // Taken over; shown in CustomView mode.
    void setCustomView(View* view);
    View* customView() const { return custom_; }
    void setDimBackground(bool dim);
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }
    void hide(bool animated);
    // Hides after a delay on the clock.
    void hide(bool animated, double delaySeconds);

    void layoutSubviews() override;

private:
    explicit ProgressHUD(const QRectF& frame);
    void done();

    View* box_;
    ActivityIndicator* spinner_;
    Label* label_;
    View* custom_ = nullptr;
    Mode mode_ = Mode::Indeterminate;
    bool removeOnHide_ = false;
};

}  // namespace ui
