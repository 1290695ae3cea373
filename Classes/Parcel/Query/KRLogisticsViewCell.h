#pragma once

#include "UI/Lists/IndexPath.h"
#include "UI/Lists/TableViewCell.h"
#include "UI/Text/TextLayout.h"

#include <QJsonObject>

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

// One step of a parcel's trace: a dot on the timeline, what happened and when. The first row
// (the newest step) has the highlighted dot and its timeline starts at the dot.
class KRLogisticsViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("parcelTableViewCell");
    static constexpr qreal kEmptyHeight = 92;

    explicit KRLogisticsViewCell(const QString& reuseIdentifier = kIdentifier);

    // A null or missing "content" shows no text.
    void setCellForLogistics(const QJsonObject& entry, const ui::IndexPath& path);
    const QJsonObject& cellForLogistics() const { return cellForLogistics_; }
    // The row's height for its entry.
    qreal LogisticsCellHeight() const;
    // The entry text's look.
    static ui::AttributedText attributeBlack(const QString& text);

    ui::Label* lblTitle() const { return lblTitle_; }
    ui::Label* lblTime() const { return lblTime_; }
    ui::ImageView* imageIcon() const { return imageIcon_; }
    ui::View* lineCol() const { return lineCol_; }
    ui::View* lineRow() const { return lineRow_; }

private:
    void setItems();
    // The entry text's measured height plus 1, rounded down; 0 for no text.
    qreal textHeight() const;

    float screenWidth_;
    QJsonObject cellForLogistics_;
    ui::IndexPath path_;
    ui::Label* lblTitle_ = nullptr;
    ui::Label* lblTime_ = nullptr;
    ui::ImageView* imageIcon_ = nullptr;
    ui::View* lineCol_ = nullptr;
    ui::View* lineRow_ = nullptr;
};
