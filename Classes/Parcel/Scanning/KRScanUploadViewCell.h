#pragma once

#include "UI/Lists/TableViewCell.h"
#include "UI/Text/TextLayout.h"

#include <QJsonObject>

namespace ui {
class Label;
class View;
}  // namespace ui

// A saved scan record: "单号：" and the number, "收件员：" and the courier's name, and the time
// of the scan at the right.
class KRScanUploadViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("scanUploadViewCell");
    static constexpr qreal kHeight = 66;

    explicit KRScanUploadViewCell(const QString& reuseIdentifier = kIdentifier);

    // Fills the row from the record; the cell keeps nothing of it.
    void setCellForNumber(const QJsonObject& record);
    // Always none: the row keeps nothing of the record it shows.
    QJsonObject cellForNumber() const { return {}; }
    // The row's base text look: the system font of 14 points, dark grey.
    static ui::AttributedText attribute(const QString& text);

    ui::Label* lblNumber() const { return lblNumber_; }
    ui::Label* lblNickname() const { return lblNickname_; }
    ui::Label* lblTime() const { return lblTime_; }
    ui::View* lineView() const { return lineView_; }

private:
    void setup();

    float screenWidth_;
    ui::Label* lblNumber_ = nullptr;
    ui::Label* lblNickname_ = nullptr;
    ui::Label* lblTime_ = nullptr;
    ui::View* lineView_ = nullptr;
};
