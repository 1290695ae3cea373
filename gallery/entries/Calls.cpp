// The cloud-call screen (dial pad, records, contacts), the waiting screen, and the customer
// editor with its address-book picker and the customer row.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Contact/Calls/CoreAddressBookVC.h"
#include "Contact/Calls/KRAddCustomerViewController.h"
#include "Contact/Calls/KRCallBaseController.h"
#include "Contact/Calls/KRCallContactsTable.h"
#include "Contact/Calls/KRCallNumberView.h"
#include "Contact/Calls/KRCallRecordTable.h"
#include "Contact/Calls/KRCustomersTableViewCell.h"
#include "Contact/Calls/KRWaitingCallController.h"
#include "Network/KRError.h"
#include "Store/KRLocalMainParamUtils.h"

#include "AddressBook/AddressBook.h"
#include "Clock/Clock.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Views/Window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace callsgallery {

// People of the address book the contact screens read.
const char* const kPeople =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:张;三;;;\r\nTEL;TYPE=CELL:138-0013-8000\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:李;四;;;\r\nTEL;TYPE=CELL:13912345678\r\n"
    "TEL;TYPE=HOME:021-6888-0000\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:阿;明;;;\r\nTEL;TYPE=CELL:18712345678\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;Anna;;;\r\nTEL;TYPE=CELL:18812345678\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:王;五;;;\r\nTEL;TYPE=CELL:15012345678\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:王;小明;;;\r\nTEL;TYPE=CELL:15112345678\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;1号客户;;;\r\nTEL;TYPE=CELL:13900004444\r\nEND:VCARD\r\n";

// Writes the sample people to a file and points the address book at it. Call it before a screen
// that reads contacts is made, or the screen would read whatever source was set earlier.
void useAddressBook() {
    // Static, so the directory outlives this call: the file is read later, on the address book's
    // own thread. Repeated calls reuse it, and opening for writing replaces the old content.
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("people.vcf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(kPeople);
    }
    abook::setSourceFile(path);
    // Set by hand so that the contact screens find access already granted and go straight to
    // reading.
    abook::setAuthorizationStatus(abook::AuthorizationStatus::Authorized);
}

// The address book answers on its own thread; its answer is in once pred holds.
void waitFor(const std::function<bool()>& pred) {
    QDeadlineTimer deadline(10000);
    while (!pred() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Makes the call screen in its window and hands the screen back through made, which must not be
// null. The caller gets a plain pointer for pressing keys and tabs; the returned window is what it
// has to keep.
std::unique_ptr<ui::Window> callScreen(KRCallBaseController** made) {
    // Stored before the screen is created, so that the call price is there for it to read.
    KRLocalMainParamUtils::setMainParam(QJsonObject{{"callMoney", 10}});
    useAddressBook();
    auto* screen = new KRCallBaseController;
    *made = screen;
    return gallery::windowWith(new BaseNavController(screen));
}

// The waiting screen while the service has not answered yet.
class PendingCall : public KRWaitingCallController {
protected:
    // Does not call the base, so no request goes out through here and the screen stays in its
    // waiting state.
    void callRequestWithPhone(const QString& phone) override { Q_UNUSED(phone); }
};

// Builds one call record in the shape of the service's answer. The start time is counted back from
// the gallery clock and written as text: 18 minutes ago is now minus 18 * 60000 = 1080000 ms.
QJsonObject record(const char* called, const char* name, qint64 minutesAgo) {
    return {{"caller", "13800000000"},
            {"called", called},
            {"calledName", name},
            {"beginCallTime", QString::number(clk::nowMs() - minutesAgo * 60000)}};
}

const gallery::Registrar dialPad(
    "contact/call-dialpad", "eleven digits typed: 3-4-4 groups, delete key, price line", [] {
        KRCallBaseController* screen = nullptr;
        auto window = callScreen(&screen);
        // Presses the real keys one by one instead of setting the text, so the grouping is done by
        // the view's own code: 13800138000 should read as 138 0013 8000.
        for (const QChar c : QStringLiteral("13800138000")) {
            screen->callNumberView()->key(QString(c))->sendActions(ui::ControlEvent::TouchUpInside);
        }
        return window;
    });

const gallery::Registrar waiting(
    "contact/call-waiting", "waiting for the call-back: number, sign, hang-up", [] {
        // Only the backdrop for the waiting screen, so it is made directly, without the price and
        // address book of callScreen().
        auto window = gallery::windowWith(new BaseNavController(new KRCallBaseController));
        auto* screen = new PendingCall;
        // Number and name are set before presenting, so they are there when the screen appears.
        screen->setPhoneNumber(QStringLiteral("13800138000"));
        screen->setName(QStringLiteral("王五"));
        // Presented over the root, not pushed, and without animation (false).
        window->rootViewController()->presentViewController(screen, false);
        return window;
    });

const gallery::Registrar records(
    "contact/call-records", "today, yesterday and older calls; names over numbers", [] {
        KRCallBaseController* screen = nullptr;
        auto window = callScreen(&screen);
        // The tabs react to TouchDown, unlike the dial keys, which take TouchUpInside; the wrong
        // event would leave the dial pad showing.
        screen->tabButton(KRCallBaseController::kRecordsTag)
            ->sendActions(ui::ControlEvent::TouchDown);
        KRCallRecordTable* table = screen->callRecordTableView();
        // The ages are in minutes: 18, 95, 14 hours, 30 hours and 3 days, which spreads the calls
        // over several day labels. Where the third falls depends on the clock: at 10:00 it was
        // made yesterday at 20:00, at 15:00 today at 01:00. Two records have an empty name, to
        // show a row with a number alone.
        const QJsonArray data{record("13711112222", "王五", 18), record("13622223333", "", 95),
                              record("15833334444", "赵六", 60 * 14),
                              record("18944445555", "", 60 * 30),
                              record("13555556666", "钱七", 60 * 24 * 3)};
        // Hands the table its answer directly, as if the service had replied. It passes the
        // table's own callRecordInterface() so the answer is matched to that request, with code
        // 200 and a default KRError for success.
        table->interface(table->callRecordInterface(),
                         QJsonObject{{"code", 200}, {"msg", ""}, {"data", data}}, KRError());
        return window;
    });

const gallery::Registrar contacts("contact/call-contacts",
                                  "address-book people with mobiles, by pinyin initial", [] {
                                      KRCallBaseController* screen = nullptr;
                                      auto window = callScreen(&screen);
                                      // Opening the tab comes before the wait, so that the
                                      // contacts table is on show when the answer is awaited.
                                      screen->tabButton(KRCallBaseController::kContactsTag)
                                          ->sendActions(ui::ControlEvent::TouchDown);
                                      // waitFor() keeps the event loop turning until the table has
                                      // read the people. After ten seconds it gives up, and the
                                      // window is returned as it stands.
                                      waitFor([screen] {
                                          return screen->callContactsTableView()->hasRead();
                                      });
                                      return window;
                                  });

const gallery::Registrar editor(
    "contact/customer-editor", "changing a customer: four rows filled", [] {
        // Filled in completely before the editor is made, because the customer goes in through the
        // constructor together with the modify style.
        KRCustomerInfo customer;
        customer.customerId = QStringLiteral("5001");
        customer.customerName = QStringLiteral("王五");
        customer.phone = QStringLiteral("15012345678");
        customer.address = QStringLiteral("张江路1号3栋502");
        customer.mark = QStringLiteral("工作日白天在家");
        return gallery::windowWith(new BaseNavController(new KRAddCustomerViewController(
            KRAddCustomerViewController::kStyleModify, customer, nullptr)));
    });

const gallery::Registrar picker("contact/address-book-picker",
                                "people under their initials, the search bar, the side index", [] {
                                    // This entry does not go through callScreen(), so it has to
                                    // set up the address book itself, before the picker exists.
                                    useAddressBook();
                                    auto* screen = new CoreAddressBookVC;
                                    auto window =
                                        gallery::windowWith(new BaseNavController(screen));
                                    // A non-empty array is the sign that the people have arrived.
                                    // This relies on the sample file having entries; with none,
                                    // the wait would run its full ten seconds.
                                    waitFor([screen] { return !screen->dataArray().isEmpty(); });
                                    return window;
                                });

// Two customer rows, the second without its buttons.
class Rows : public QObject, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    int numberOfRowsInSection(ui::TableView*, int) override { return 2; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override {
        // A new cell for every request, with no reuse; with two fixed rows there is nothing to
        // gain from recycling.
        auto* cell = new KRCustomersTableViewCell;
        KRCustomerInfo customer;
        customer.customerName = path.row == 0 ? QStringLiteral("王五") : QStringLiteral("赵六");
        // The second customer has no phone, which goes with the hidden buttons set below for row
        // 1.
        customer.phone = path.row == 0 ? QStringLiteral("15012345678") : QString();
        cell->setCellForCustomers(customer, path);
        cell->setCellButtonHidden(path.row == 1);
        return cell;
    }
    qreal heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override {
        return KRCustomersTableViewCell::kRowHeight;
    }
    // Zero here and for the footer, so that the table shows the two rows and nothing around them.
    qreal heightForHeaderInSection(ui::TableView*, int) override { return 0; }
    qreal heightForFooterInSection(ui::TableView*, int) override { return 0; }
};

const gallery::Registrar row("contact/customer-row",
                             "picture, name and number, call and message buttons", [] {
                                 auto window = gallery::shownWindow();
                                 auto* rows = new Rows;
                                 auto* table = new ui::TableView(QRectF(0, 20, 375, 140));
                                 // The table keeps using rows after this lambda returns, so rows
                                 // is made its child: it lives as long as the table and is deleted
                                 // with it.
                                 rows->setParent(table);
                                 table->setBackgroundColor(Qt::white);
                                 table->setSeparatorStyle(ui::SeparatorStyle::None);
                                 // One object serves as data source and delegate. Both are set
                                 // before the table joins the window, so its first layout already
                                 // finds the rows and their heights.
                                 table->setDataSource(rows);
                                 table->setDelegate(rows);
                                 window->addSubview(table);
                                 return window;
                             });

}  // namespace callsgallery
