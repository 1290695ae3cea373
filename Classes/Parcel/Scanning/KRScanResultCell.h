#pragma once

#include "Core/WeakDelegate.h"
#include "UI/Lists/IndexPath.h"
#include "UI/Lists/TableViewCell.h"

#include <QJsonObject>

namespace ui {
class Button;
class Label;
class View;
}  // namespace ui

class KRScanResultCell;

class KRScanResultCellDelegate {
public:
    virtual ~KRScanResultCellDelegate() = default;
    // The row's delete button was tapped; path is the row the cell shows now.
    virtual void scanResultCell(KRScanResultCell* cell, const ui::IndexPath& path) {
        Q_UNUSED(cell);
        Q_UNUSED(path);
    }
};

// One number of the scan being finished: "单号：" and the number, the courier's name under it,
// and a delete button at the right edge.
class KRScanResultCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("pelkListViewcell");
    static constexpr qreal kHeight = 66;

    explicit KRScanResultCell(const QString& reuseIdentifier = kIdentifier);

    void setCellWithNumber(const QJsonObject& record, const ui::IndexPath& path);
    ui::IndexPath indexPath() const { return indexPath_; }
    void setDelegate(KRScanResultCellDelegate* delegate) { delegate_.reset(delegate); }
    KRScanResultCellDelegate* delegate() const { return delegate_.get(); }
    void onClickWithDelete();

    ui::Label* lblNumber() const { return lblNumber_; }
    ui::Label* lblNickname() const { return lblNickname_; }
    ui::Button* btnDelete() const { return btnDelete_; }
    ui::View* lineView() const { return lineView_; }

private:
    float screenWidth_;
    ui::Label* lblNumber_;
    ui::Label* lblNickname_;
    ui::View* lineView_;
    ui::Button* btnDelete_;
    ui::IndexPath indexPath_;
    core::WeakDelegate<KRScanResultCellDelegate> delegate_;
};
