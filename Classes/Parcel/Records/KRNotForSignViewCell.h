#pragma once

#include "UI/Lists/TableViewCell.h"

namespace ui {
class Label;
class View;
}  // namespace ui

// One waybill number of a parcel list: "单号：" in light grey and the number after it.
class KRNotForSignViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 44;

    explicit KRNotForSignViewCell(const QString& reuseIdentifier);

    QString cellForSign() const { return cellForSign_; }
    // A null text shows "单号：" alone.
    void setCellForSign(const QString& number);

    ui::Label* lblNumber() const { return lblNumber_; }
    ui::View* lblLine() const { return lblLine_; }

private:
    void setItems();

    float screenWidth_;
    QString cellForSign_;
    ui::Label* lblNumber_ = nullptr;
    ui::View* lblLine_ = nullptr;
};
