#pragma once

#include "UI/Lists/TableViewCell.h"

#include <QJsonObject>

namespace ui {
class Label;
class View;
}  // namespace ui

// A nearby parcel box: a grey disc, the courier company, the area with the distance at the
// right, and the address.
class KRMailBoxesTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 86;

    explicit KRMailBoxesTableViewCell(const QString& reuseIdentifier);

    const QJsonObject& cellForMailBoxes() const { return cellForMailBoxes_; }
    void setCellForMailBoxes(const QJsonObject& box);

    ui::Label* lblCourier() const { return lblCourier_; }
    ui::Label* lblArea() const { return lblArea_; }
    ui::Label* lblDistance() const { return lblDistance_; }
    ui::Label* lblAddress() const { return lblAddress_; }

    void layoutSubviews() override;

private:
    float screenWidth_;
    QJsonObject cellForMailBoxes_;
    ui::View* imageIcon_ = nullptr;
    ui::Label* lblCourier_ = nullptr;
    ui::Label* lblArea_ = nullptr;
    ui::Label* lblDistance_ = nullptr;
    ui::Label* lblAddress_ = nullptr;
    ui::View* lblLines_ = nullptr;
};
