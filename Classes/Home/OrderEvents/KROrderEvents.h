#pragma once

#include "Home/OrderViews/KRCancelOrderView.h"
#include "Home/OrderViews/KRNoticeView.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class KRInterface;
namespace ui {
class ViewController;
}

// What the pushed order events do, for each of their two owners (the home screen and the app
// delegate): new orders go to the grab list with a sound; a cancelled, closed or appointed
// order raises one of the owner's two pop-ups on the key window, the other one going. Each
// route has one owner at a time, the latest to bind it, so an event is handled once; and one
// pop-up shows at a time, whichever owner raised it. Each pop-up remembers the order it was
// raised for, so its button opens that order even after an event that raised nothing has come
// in since. The pop-ups go with the courier's session: they carry a customer's phone or a
// sender's address, and their button opens that courier's order.
class KROrderEvents {
public:
    KROrderEvents(KRNoticeViewDelegate* noticeDelegate, KRCancelOrderViewDelegate* cancelDelegate);
    ~KROrderEvents();
    KROrderEvents(const KROrderEvents&) = delete;
    KROrderEvents& operator=(const KROrderEvents&) = delete;

    // Switches an order route (0x35, 0x58, 0x87, 0x86) through an owner's monitor: on makes
    // the monitor the route's one listener, taking the route from whoever held it; off leaves
    // it with none.
    static void switchRoute(KRInterface* monitor, int type, bool on);

    // "orList" as order records in "RushOrder_Notification", then the new-order sound (also
    // for none).
    static void postNewOrders(const QJsonObject& push);

    // The card shows the sender's address: the part of "sAddr" after its first "/" (none
    // without one), followed by "sDetail". Whichever owner heard it, the screens of the
    // courier's orders hear it too (KROrderChanges): those of the order leave under the card.
    void cancelled(const QJsonObject& push);
    // The same for the notice of a closed order.
    void closed(const QJsonObject& push);
    // "otype" 1, 2 and 3 raise the notice, and the lists of the courier's orders hear of the
    // order; any other kind only takes the card away.
    void appointed(const QJsonObject& push);

    // The detail screen a pop-up's button opens: for a notice by its tag, the finished or the
    // unfinished order's; for the card, the cancelled order's. Null for a notice of another
    // tag. A blank order id is not passed on.
    ui::ViewController* noticeDetail(const KRNoticeView* view) const;
    ui::ViewController* cancelDetail() const;

    // On the key window while an event keeps them; null before and once dropped.
    KRNoticeView* noticeView() const { return noticeView_; }
    KRCancelOrderView* cancelOrderView() const { return cancelOrderView_; }

    static constexpr qint64 kClosedNoticeTag = 10010;
    static constexpr qint64 kAppointedNoticeTag = 10086;
    static constexpr qint64 kCancelOrderViewTag = 10000;

private:
    KRNoticeView* notice();
    KRCancelOrderView* card();
    void dropNoticeView();
    void dropCancelOrderView();
    // About to raise a pop-up: the other owner's goes.
    void takeTheWindow();
    void showNotice(qint64 tag, const QString& message, qint64 type, const QString& orderId);

    KRNoticeViewDelegate* noticeDelegate_;
    KRCancelOrderViewDelegate* cancelDelegate_;
    QPointer<KRNoticeView> noticeView_;
    QPointer<KRCancelOrderView> cancelOrderView_;
    QString noticeOrderId_;
    QString cancelOrderId_;
    // Holds the observation of the session's end for as long as these events live.
    QObject session_;
};
