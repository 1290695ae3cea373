/*
 * Declares a table row that holds a label, a button and an arrow image for each of its two fields.
 * Both values and the row's index path come in together through setCellWithPhone, so one call
 * describes the whole row. Whoever uses the row reaches its parts through the getters and sets a
 * delegate, which is held weakly and so has to be kept alive elsewhere.
 */
#pragma once

#include "KRCellSendMessageDelegate.h"

#include "Core/WeakDelegate.h"
#include "UI/Lists/IndexPath.h"
#include "UI/Lists/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// A row for one recipient: a mobile number and a waybill number, each entered by a tap on
// its field, which shows a prompt in lighter grey until a value is there.
class KRSendMessageViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kPhoneField = 0;
    static constexpr int kNumberField = 1;

    explicit KRSendMessageViewCell(const QString& reuseIdentifier);

    void setCellWithPhone(const QString& phone, const QString& number,
                          const ui::IndexPath& indexPath);
    void onClickWithPhone();
    void onClickWithNumber();

    ui::Label* lblPhones() const { return lblPhones_; }
    ui::Label* lblNumber() const { return lblNumber_; }
    ui::Button* btnPhone() const { return btnPhone_; }
    ui::Button* btnNumber() const { return btnNumber_; }
    ui::ImageView* arrowPhone() const { return arrowPhone_; }
    ui::ImageView* arrowNumber() const { return arrowNumber_; }
    ui::Label* lblLines() const { return lblLines_; }
    ui::View* cellLines() const { return cellLines_; }
    ui::IndexPath indexScan() const { return indexScan_; }

    // Null when no delegate was set or the one set is gone, so a caller has to check it.
    KRCellSendMessageDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRCellSendMessageDelegate* delegate) { delegate_.reset(delegate); }

    void layoutSubviews() override;

private:
    void setItems();
    ui::Button* fieldButton(ui::ImageView** arrow);
    void alignTitleLeft(ui::Button* button);

    // The view pointers start as null, and their getters hand them out unchecked.
    ui::Label* lblPhones_ = nullptr;
    ui::Label* lblNumber_ = nullptr;
    ui::Button* btnPhone_ = nullptr;
    ui::Button* btnNumber_ = nullptr;
    ui::ImageView* arrowPhone_ = nullptr;
    ui::ImageView* arrowNumber_ = nullptr;
    ui::Label* lblLines_ = nullptr;
    ui::View* cellLines_ = nullptr;
    // Starts as {0, 0}, which is also a real path, so an unset path can't be told from that of the
    // first row.
    ui::IndexPath indexScan_{0, 0};
    core::WeakDelegate<KRCellSendMessageDelegate> delegate_;
    qreal screenWidth_;
};
