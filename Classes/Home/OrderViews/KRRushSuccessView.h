#pragma once

#include "Base/Views/KRTimedOverlay.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The short toast after a successful grab: a dark box with a tick and the text in the middle
// of the key window, shown as a timed overlay (about 1.85 s in all). It lets touches through
// to the screen under it.
class KRRushSuccessView : public KRTimedOverlay {
    Q_OBJECT
public:
    explicit KRRushSuccessView(const QString& title);
    ~KRRushSuccessView() override;

    QString titleText() const;
    ui::View* viewCurrent() const { return box_; }
    ui::ImageView* imageIcon() const { return imageIcon_; }
    ui::Label* lblTitle() const { return lblTitle_; }

private:
    void setup();

    ui::View* box_ = nullptr;
    ui::ImageView* imageIcon_ = nullptr;
    ui::Label* lblTitle_ = nullptr;
};
