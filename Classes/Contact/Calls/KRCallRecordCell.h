#pragma once

#include "KRCallRecordList.h"

#include "UI/Lists/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

// A row of the call records: the called name (or number) and when the call began.
class KRCallRecordCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("KRCallRecordCell");

    KRCallRecordCell();

    void setRecordModel(const KRCallRecordList& record);

    ui::ImageView* headImage() const { return headImage_; }
    ui::Label* contantLabel() const { return contantLabel_; }
    ui::Label* timeLabel() const { return timeLabel_; }

private:
    ui::ImageView* headImage_;
    ui::Label* contantLabel_;
    ui::Label* timeLabel_;
    ui::View* underLine_;
};
