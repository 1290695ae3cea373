/*
 * Declares a table row that keeps the index path it was last filled for and gives access to its
 * views.
 */
#pragma once

#include "UI/Lists/IndexPath.h"
#include "UI/Lists/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui

// A recipient row of a voice message: "联系人N" and the number, or the prompt "输入手机号".
class KRSendVoiceViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit KRSendVoiceViewCell(const QString& reuseIdentifier = QString());

    void setCellWithPhone(const QString& phone, const ui::IndexPath& path);
    // The path from the latest setCellWithPhone, or row 0 of section 0 before the first call.
    ui::IndexPath indexScan() const { return indexScan_; }

    ui::Label* lblPhones() const { return lblPhones_; }
    ui::Button* btnPhone() const { return btnPhone_; }
    ui::ImageView* arrowPhone() const { return arrowPhone_; }
    ui::View* lblLines() const { return lblLines_; }

    void layoutSubviews() override;

private:
    ui::Label* lblPhones_;
    ui::Button* btnPhone_;
    ui::ImageView* arrowPhone_;
    ui::View* lblLines_;
    ui::IndexPath indexScan_{0, 0};
    // Read once in the constructor; the layout goes by this and not by the row's own width.
    float screenWidth_;
};
