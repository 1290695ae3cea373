#pragma once

#include "UI/Lists/TableViewCell.h"
#include "UI/Views/Image.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace ui

// A row of the certification form: a head text on the left, then either a field to type in
// or, for a photo row, the picture; on the right a mark that is not a button to press. A row
// whose value is settled shows it in a field that takes no touches, so a tap reaches the table.
class KRCompleteInfoCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("KRCompleteInfoCell");
    static constexpr qreal kHeight = 44;

    explicit KRCompleteInfoCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                const QString& reuseIdentifier = kIdentifier);

    ui::Label* headLabel() const { return headLabel_; }
    ui::TextField* centerTextField() const { return centerTextField_; }
    ui::Button* cellButton() const { return cellButton_; }
    ui::Button* headImage() const { return headImage_; }
    ui::View* underLine() const { return underLine_; }
    // The picture shown on the head image.
    ui::ImageView* idPhotoView() const { return idPhotoView_; }

    // true: the row no longer greys when selected, and nothing else changes. false: the field
    // shows text and takes no touches, and the right mark shows the image of that name.
    void changeTextFieldStatus(bool status, const QString& rightImage, const QString& text);
    void setPlaceHolder(const QString& placeholder);
    void setIdPhotoImage(const ui::Image& image);
    // Shows the picture at that address once it has come.
    void setIdPhotoImageWithUrl(const QString& address);
    void setUnderLineHidden();

    void layoutSubviews() override;

private:
    void createViews();

    ui::Label* headLabel_ = nullptr;
    ui::TextField* centerTextField_ = nullptr;
    ui::Button* cellButton_ = nullptr;
    ui::Button* headImage_ = nullptr;
    ui::ImageView* idPhotoView_ = nullptr;
    ui::View* underLine_ = nullptr;
};
