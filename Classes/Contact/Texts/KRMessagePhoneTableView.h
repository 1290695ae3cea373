#pragma once

#include "KRMessagePhoneCellDelegate.h"
#include "KRMessagePhoneTableViewDelegate.h"

#include "Core/WeakDelegate.h"
#include "UI/Lists/TableView.h"

#include <QStringList>

// The composer's recipients, one row of 50 points each, with a delete button per row. The
// composer hands it the list; it tells the composer what is left after a deletion.
class KRMessagePhoneTableView : public ui::TableView,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public KRMessagePhoneCellDelegate {
    Q_OBJECT
public:
    static inline const QString kCellIdentifier = QStringLiteral("KRMessagePhoneCell");

    explicit KRMessagePhoneTableView(const QRectF& frame);

    QStringList phoneArray;

    KRMessagePhoneTableViewDelegate* messageTableDelegate() const { return delegate_.get(); }
    void setMessageTableDelegate(KRMessagePhoneTableViewDelegate* delegate) {
        delegate_.reset(delegate);
    }

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void scrollViewWillBeginDragging(ui::ScrollView* scrollView) override;
    void KRMPCD_onClickDeletePhone(const QString& phone, const ui::IndexPath& indexPath) override;

private:
    core::WeakDelegate<KRMessagePhoneTableViewDelegate> delegate_;
};
