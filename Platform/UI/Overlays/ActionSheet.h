#pragma once

#include "PopupPanel.h"

#include "Core/WeakDelegate.h"

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet* sheet, int index) {
        Q_UNUSED(sheet);
        Q_UNUSED(index);
    }
    // After the sheet has slid away.
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet* sheet, int index) {
        Q_UNUSED(sheet);
        Q_UNUSED(index);
    }
};

// Choices that slide up from the bottom of the window. Indexes run from the destructive
// button (red) through the other titles to the cancel button, which stands apart at the
// bottom; a tap outside the sheet counts as the cancel button.
class ActionSheet : public PopupPanel {
    Q_OBJECT
public:
    ActionSheet(const QString& title, ActionSheetDelegate* delegate,
                const QString& cancelButtonTitle, const QString& destructiveButtonTitle,
                const QStringList& otherButtonTitles, QObject* parent = nullptr);

    QString title() const { return title_; }
    int destructiveButtonIndex() const { return destructive_; }
    ActionSheetDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ActionSheetDelegate* delegate) { delegate_.reset(delegate); }

    // Over the window the view is shown in.
    void showInView(View* view);

protected:
    View* buildPanel(const QSizeF& window) override;
    void place(View* panel, const QSizeF& window, bool shown) override;
    void clicked(int index) override;
    void dismissed(int index) override;
    int backdropIndex() const override { return cancel_; }

private:
    QString title_;
    int destructive_ = -1;
    core::WeakDelegate<ActionSheetDelegate> delegate_;
};

}  // namespace ui
