#pragma once

#include "UI/Lists/TableViewCell.h"

#include <memory>

class KRCompanyModel;
namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

// A courier company of the picker: its round logo and its name. A company of type 0 shows
// the name alone in a shorter row.
class KRCourierCompanyViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("courierCompanyViewCell");
    static constexpr qreal kHeight = 60;

    explicit KRCourierCompanyViewCell(const QString& reuseIdentifier = kIdentifier);
    ~KRCourierCompanyViewCell() override;

    const std::shared_ptr<KRCompanyModel>& cellForCompany() const { return cellForCompany_; }
    void setCellForCompany(const std::shared_ptr<KRCompanyModel>& company);

    ui::ImageView* imageIcon() const { return imageIcon_; }
    ui::Label* lblTitle() const { return lblTitle_; }
    ui::View* lblLine() const { return lblLine_; }
    ui::ImageView* imageState() const { return imageState_; }

private:
    void setItems();

    float screenWidth_;
    std::shared_ptr<KRCompanyModel> cellForCompany_;
    ui::ImageView* imageIcon_ = nullptr;
    ui::Label* lblTitle_ = nullptr;
    ui::View* lblLine_ = nullptr;
    ui::ImageView* imageState_ = nullptr;
};
