#pragma once

#include "PopupPanel.h"

#include "Core/WeakDelegate.h"

namespace ui {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView* alertView, int index) {
        Q_UNUSED(alertView);
        Q_UNUSED(index);
    }
    // After the alert has faded out.
    virtual void alertViewDidDismissWithButtonIndex(AlertView* alertView, int index) {
        Q_UNUSED(alertView);
        Q_UNUSED(index);
    }
};

// A centred box with a title, a message and buttons over the key window. The cancel
// button, when given, is button 0 and the other titles follow; two buttons stand side by
// side, more stand one above the other with the cancel button last.
class AlertView : public PopupPanel {
    Q_OBJECT
public:
    static constexpr qreal kWidth = 270;

    AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
              const QString& cancelButtonTitle, const QStringList& otherButtonTitles,
              QObject* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    QString message() const { return message_; }
    void setMessage(const QString& message) { message_ = message; }
    AlertViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AlertViewDelegate* delegate) { delegate_.reset(delegate); }

    // On the key window; nothing when already shown.
    void show();

protected:
    View* buildPanel(const QSizeF& window) override;
    void place(View* panel, const QSizeF& window, bool shown) override;
    void clicked(int index) override;
    void dismissed(int index) override;

private:
    QString title_;
    QString message_;
    core::WeakDelegate<AlertViewDelegate> delegate_;
};

}  // namespace ui
