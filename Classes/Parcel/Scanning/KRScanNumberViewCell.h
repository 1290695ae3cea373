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

class KRScanNumberViewCell;

class KRScanNumberViewCellDelegate {
public:
    virtual ~KRScanNumberViewCellDelegate() = default;
    // The row's delete button was tapped; path is the row the cell shows now.
    virtual void scanNumberViewCell(KRScanNumberViewCell* cell, const ui::IndexPath& path) {
        Q_UNUSED(cell);
        Q_UNUSED(path);
    }
};

// A number just scanned, white on the camera picture, with its delete button.
class KRScanNumberViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("scanNumberViewCell");
    static constexpr qreal kHeight = 42;

    explicit KRScanNumberViewCell(const QString& reuseIdentifier = kIdentifier);

    void setCellWithNumber(const QJsonObject& record, const ui::IndexPath& path);
    ui::IndexPath indexPath() const { return indexPath_; }
    void setDelegate(KRScanNumberViewCellDelegate* delegate) { delegate_.reset(delegate); }
    KRScanNumberViewCellDelegate* delegate() const { return delegate_.get(); }
    void onClickWithDelete();

    ui::Label* numberLabel() const { return numberLabel_; }
    ui::Button* deleteButton() const { return deleteButton_; }

private:
    ui::Label* numberLabel_;
    ui::View* lineView_;
    ui::Button* deleteButton_;
    ui::IndexPath indexPath_;
    core::WeakDelegate<KRScanNumberViewCellDelegate> delegate_;
};
