/*
 * Declares a table row that keeps the JSON object it was last given and hands out its labels for
 * reading. The constructor creates the labels, so the accessors give real views from then on.
 */
#pragma once

#include "UI/Lists/TableViewCell.h"

#include <QJsonObject>

namespace ui {
class Label;
class View;
}  // namespace ui

// A parcel: a grey disc, its title, number and flow, and the recipient with the time at the
// right.
class KRScanListViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    // The frames in the cell are fixed numbers made for this height; change them together.
    static constexpr qreal kHeight = 106;

    explicit KRScanListViewCell(const QString& reuseIdentifier);

    const QJsonObject& cellForParcel() const { return cellForParcel_; }
    // Reads "title", "number", "flow", "time" and "recipient", then lays the row out again.
    void setCellForParcel(const QJsonObject& parcel);

    ui::Label* lblTitle() const { return lblTitle_; }
    ui::Label* lblNumber() const { return lblNumber_; }
    ui::Label* lblFlow() const { return lblFlow_; }
    ui::Label* lblRecipient() const { return lblRecipient_; }
    ui::Label* lblTime() const { return lblTime_; }

    void layoutSubviews() override;

private:
    void setItems();

    // Read once at construction and used for both the first frames and each later layout.
    float screenWidth_;
    QJsonObject cellForParcel_;
    ui::View* imageIcon_ = nullptr;
    ui::Label* lblTitle_ = nullptr;
    ui::Label* lblNumber_ = nullptr;
    ui::Label* lblFlow_ = nullptr;
    ui::Label* lblRecipient_ = nullptr;
    ui::Label* lblTime_ = nullptr;
    ui::View* lblLine_ = nullptr;
};
