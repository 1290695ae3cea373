#pragma once

#include "UI/Lists/TableViewCell.h"

namespace ui {
class Button;
class TextField;
}  // namespace ui

// A row of the change-request forms: the row's value (or a placeholder) and an arrow that
// marks the row as one to tap. The field ignores touches unless the host makes it editable,
// which hides the arrow, so a tap reaches the table.
class KRChangeBaseCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("KRChangeBaseCell");
    static constexpr qreal kHeight = 44;

    explicit KRChangeBaseCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                              const QString& reuseIdentifier = kIdentifier);

    ui::TextField* textField() const { return textField_; }
    ui::Button* button() const { return button_; }

    void setUpPlaceHolderText(const QString& text, const QColor& color);
    void setUpTextFieldText(const QString& text);
    void setTextFieldActionEnabledAndHideArrowImage(bool enabled);

private:
    void createViews();

    ui::TextField* textField_ = nullptr;
    ui::Button* button_ = nullptr;
};
