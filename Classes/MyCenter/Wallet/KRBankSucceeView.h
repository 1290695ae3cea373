#pragma once

#include "Base/Views/KRTimedOverlay.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The success overlay of the money screens (card deleted, card bound, cash-out sent): a white
// box with a tick and a green title over the dimmed key window, shown as a timed overlay.
// While it shows it takes every touch.
class KRBankSucceeView : public KRTimedOverlay {
    Q_OBJECT
public:
    explicit KRBankSucceeView(const QString& title);
    ~KRBankSucceeView() override;

    QString titleText() const;
    ui::View* viewCurrent() const { return viewCurrent_; }
    ui::ImageView* imageIcon() const { return imageIcon_; }
    ui::Label* lblTitle() const { return lblTitle_; }

private:
    void setup();

    ui::View* viewCurrent_ = nullptr;
    ui::ImageView* imageIcon_ = nullptr;
    ui::Label* lblTitle_ = nullptr;
};
