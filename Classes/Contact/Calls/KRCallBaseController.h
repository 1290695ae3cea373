#pragma once

#include "KRCallContactsTableDelegate.h"
#include "KRCallNumberViewDelegate.h"
#include "KRCallRecordTableDelegate.h"
#include "KRWaitingCallControllerDelegate.h"

#include "Base/BaseViewController.h"

namespace ui {
class Button;
}
class KRCallContactsTable;
class KRCallNumberView;
class KRCallRecordTable;

// The cloud-call screen: call records, address-book contacts and the dial pad behind a
// bottom bar, the dial pad first. Whichever number the courier picks, the waiting screen
// asks the service for the call-back.
class KRCallBaseController : public BaseViewController,
                             public KRCallRecordTableDelegate,
                             public KRCallContactsTableDelegate,
                             public KRCallNumberViewDelegate,
                             public KRWaitingCallControllerDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kRecordsTag = 1517;
    static constexpr qint64 kContactsTag = 1518;
    static constexpr qint64 kDialPadTag = 1519;
    static constexpr qreal kBarHeight = 49;

    KRCallBaseController();
    ~KRCallBaseController() override;

    KRCallRecordTable* callRecordTableView();
    KRCallContactsTable* callContactsTableView();
    KRCallNumberView* callNumberView();
    ui::View* downBarView();
    // The bottom bar's button of a tab tag.
    ui::Button* tabButton(qint64 tag);

    void KRCNVD_onClickCallPhone(const QString& number) override;
    void KRCNVD_onClickBack() override;
    void didSelectedUser(const KRCallRecordList& record, KRCallRecordTable* table) override;
    void KRCRTD_didFinishRequestCallRecord() override {}
    void selectedUser(const KRCallContactsList& contact, KRCallContactsTable* table) override;
    void removePhoneNumberInNumberInputView() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onClickLeftItem() override;

private:
    void downSelectButtonClick(ui::Button* button);
    void setNavigationBarWithTitle(const QString& title, bool hidden);
    void openWaitingCall(const QString& phone, const QString& name);

    KRCallRecordTable* callRecordTableView_ = nullptr;
    KRCallContactsTable* callContactsTableView_ = nullptr;
    KRCallNumberView* callNumberView_ = nullptr;
    ui::View* downBarView_ = nullptr;
};
