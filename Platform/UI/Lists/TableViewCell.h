#pragma once

#include "UI/Views/View.h"

namespace ui {

class Button;
class ImageView;
class Label;

enum class TableViewCellStyle { Default, Value1, Subtitle };
enum class CellSelectionStyle { None, Gray };
enum class CellAccessoryType { None, DisclosureIndicator };

// One row of a table. Cells are reused: a table keeps only the cells on screen and hands
// those that scroll away back to the data source through dequeueReusableCell(). Custom
// content goes into contentView(), which slides aside to show the delete button.
class TableViewCell : public View {
    Q_OBJECT
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const QString& reuseIdentifier = QString());

    QString reuseIdentifier() const { return reuseIdentifier_; }
    TableViewCellStyle style() const { return style_; }
    View* contentView() const { return content_; }
    // Made on first use.
    Label* textLabel();
    Label* detailTextLabel();
    ImageView* imageView();

    CellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(CellSelectionStyle style) { selectionStyle_ = style; }
    // The mark at the right edge; the content ends short of it. Kept through reuse, so a data
    // source that marks some rows sets it for every row it hands out.
    CellAccessoryType accessoryType() const { return accessory_; }
    void setAccessoryType(CellAccessoryType type);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    // Called before the table hands the cell out again: the place to clear row data.
    virtual void prepareForReuse();

    // How far the content is slid left to show the delete button (0 or negative).
    qreal swipeOffset() const { return swipe_; }
    void setSwipeOffset(qreal offset);
    // The button behind the content, made on first use with the title given.
    Button* deleteButton(const QString& title);
    qreal deleteButtonWidth() const;

    // The table draws the rule under each row from left inset to the right edge.
    void setSeparator(const QColor& color, qreal leftInset);

    void layoutSubviews() override;

protected:
    void draw(QPainter& painter) override;

private:
    void placeLabels();

    QString reuseIdentifier_;
    TableViewCellStyle style_;
    View* content_;
    View* separator_ = nullptr;
    Label* text_ = nullptr;
    Label* detail_ = nullptr;
    ImageView* image_ = nullptr;
    Button* delete_ = nullptr;
    CellSelectionStyle selectionStyle_ = CellSelectionStyle::Gray;
    CellAccessoryType accessory_ = CellAccessoryType::None;
    qreal swipe_ = 0;
    qreal separatorInset_ = 15;
    bool selected_ = false;
};

}  // namespace ui
