#pragma once

#include "Core/WeakDelegate.h"
#include "Home/KRHomeCellDelegate.h"
#include "UI/Lists/TableViewCell.h"

#include <memory>

class KRHomeMessage;
namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui

// One broadcast row of the home page: horn, title, date, delete button and the text.
class KRHomeCell : public ui::TableViewCell {
    Q_OBJECT
public:
    KRHomeCell();
    ~KRHomeCell() override;

    void setHomeCellDelegate(KRHomeCellDelegate* delegate) { delegate_.reset(delegate); }
    void loadHomeCellWithMessage(const std::shared_ptr<const KRHomeMessage>& message);

    // The row height of a broadcast text: its height in the system font 14 within the
    // screen's width less 49, at least 14, plus 61.
    static qreal rowHeightForText(const QString& msg);
    // That text's height alone (at least 14).
    static qreal textHeight(const QString& msg);

    std::shared_ptr<const KRHomeMessage> selectedHomeMessage() const { return message_; }
    ui::Label* titleLabel() const { return title_; }
    ui::Label* dateLabel() const { return date_; }
    ui::Label* detailLabel() const { return detail_; }
    ui::Button* deleteMessageButton() const { return delete_; }

    static inline const QString kReuseIdentifier = QStringLiteral("HomeCell");

private:
    void onClickDelete();

    core::WeakDelegate<KRHomeCellDelegate> delegate_;
    std::shared_ptr<const KRHomeMessage> message_;
    ui::ImageView* horn_ = nullptr;
    ui::Label* title_ = nullptr;
    ui::Label* date_ = nullptr;
    ui::Button* delete_ = nullptr;
    ui::Label* detail_ = nullptr;
    ui::View* line_ = nullptr;
};
