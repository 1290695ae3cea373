#pragma once

#include "KRMessageInfo.h"
#include "KRMsgListTableViewCellDelegate.h"

#include "Core/WeakDelegate.h"
#include "UI/Lists/TableViewCell.h"
#include "UI/Text/TextLayout.h"

#include <QJsonObject>

namespace ui {
class Label;
class LinkLabel;
class View;
}  // namespace ui

// A row of the sent-message records: number, "发送失败" badge for a failed message, sending
// time, the text, and for a failed message a "重新发送" link after the text.
class KRMsgListTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("msgListTableViewCell");
    static inline const QString kResend = QStringLiteral("重新发送");
    static inline const QString kFailed = QStringLiteral("发送失败");

    KRMsgListTableViewCell();

    void setCellWithMessageInfo(const KRMessageInfo& info, const ui::IndexPath& path);
    // A record as a dictionary: "phone" and "time" as given, "status" on the badge; a status
    // of "发送失败" shows the badge and the "重新发送" link after "message".
    void setCellWithMsg(const QJsonObject& msg, const ui::IndexPath& path);
    // A record shown as sent whatever its state: no badge, no link.
    void setCellWithCallInfo(const KRMessageInfo& info, const ui::IndexPath& path);
    const QJsonObject& cellForMsg() const { return cellForMsg_; }
    const KRMessageInfo& mesageInfo() const { return info_; }
    ui::IndexPath indexPathMsg() const { return path_; }
    QString messageText() const { return messageText_; }

    qreal messageForHeight() const;
    qreal cellForHeight() const { return messageForHeight() + 55; }

    void setDelegate(KRMsgListTableViewCellDelegate* delegate) { delegate_.reset(delegate); }
    KRMsgListTableViewCellDelegate* delegate() const { return delegate_.get(); }
    // The message's look without its text: system 14, grey 153, wrapped at any character,
    // lines 10 apart.
    ui::AttributedText attribute() const;

    ui::Label* lblPhones() const { return lblPhones_; }
    ui::Label* lblStatue() const { return lblStatue_; }
    ui::Label* lblTimes() const { return lblTimes_; }
    ui::LinkLabel* lblMessage() const { return lblMessage_; }
    ui::View* lblLines() const { return lblLines_; }

    void layoutSubviews() override;

private:
    ui::AttributedText attributed(const QString& text) const;
    void setNumberAndTime(const KRMessageInfo& info);
    // The message text, with the trailing "重新发送" as the link when the message failed.
    void showMessage(const QString& content, bool failed);

    ui::Label* lblPhones_;
    ui::Label* lblStatue_;
    ui::Label* lblTimes_;
    ui::LinkLabel* lblMessage_;
    ui::View* lblLines_;
    KRMessageInfo info_;
    QJsonObject cellForMsg_;
    ui::IndexPath path_{0, 0};
    QString messageText_;
    qreal screenWidth_;
    core::WeakDelegate<KRMsgListTableViewCellDelegate> delegate_;
};
