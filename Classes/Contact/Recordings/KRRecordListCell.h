#pragma once

#include "KRRecord.h"

#include "UI/Lists/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
class ProgressView;
}  // namespace ui

// A row of the recordings: the number and when the call began, its length, and what can be
// done with the recording (download, download under way, play, playing).
class KRRecordListCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("KRRecordListCell");

    KRRecordListCell();

    void loadRecordListCell(const KRRecord& record);
    void addImageAnimations();
    void removeImageAnimations();

    ui::Label* recordPhoneLabel() const { return recordPhoneLabel_; }
    ui::Label* recordTimeLabel() const { return recordTimeLabel_; }
    ui::ImageView* recordImageView() const { return recordImageView_; }
    ui::ProgressView* recordProgress() const { return recordProgress_; }

private:
    ui::Label* recordPhoneLabel_;
    ui::Label* recordTimeLabel_;
    ui::ImageView* recordImageView_;
    ui::ProgressView* recordProgress_;
};
