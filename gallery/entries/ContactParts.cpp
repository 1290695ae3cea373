// The rows and boxes the contact screens are built from, each on its own.
#include "Gallery.h"

#include "Contact/Calls/CoreAddressBookCell.h"
#include "Contact/Calls/KRCallContactsCell.h"
#include "Contact/Calls/KRCallRecordCell.h"
#include "Contact/Calls/KRCallRecordTable.h"
#include "Contact/Dispatch/KRMessageInfo.h"
#include "Contact/Dispatch/KRMsgListTableViewCell.h"
#include "Contact/Texts/KRMessageContentView.h"
#include "Contact/Texts/KRMessagePhoneCell.h"
#include "Contact/Texts/KRMessagePhoneTableView.h"
#include "Contact/Texts/KRMessageText.h"

#include "Clock/Clock.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextView.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

#include <QJsonObject>
#include <QTemporaryDir>

namespace contactpartsgallery {

// Registers gallery entries that show the contact cells, message boxes and phone table outside
// their real screens. Each entry is a namespace-scope object constructed with an id, a description
// and a builder lambda. A builder takes a shown window, fills views with fixed sample data, puts
// them in through a Stack or addSubview, and returns the window to its caller. The entries share
// no data with one another, but the message box entry needs a logged-in courier before it styles
// its text.
const gallery::Registrar addressBookCell(
    "contact/address-book-cell", "name, one number, two numbers, numbers cut at their end", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        struct Person {
            const char16_t* name;
            const char16_t* numbers;
        };
        // The numbers form one comma-separated string, not a list. The third person's three
        // numbers come to 35 characters (3 × 11 digits and 2 commas), which gives the case cut at
        // the end. The last row has a word where a number would stand.
        const Person people[] = {
            {u"张三", u"13800138000"},
            {u"李四", u"13912345678,02168880000"},
            {u"1号客户", u"13900004444,15012345678,18712345678"},
            {u"Anna", u"空"},
        };
        for (const Person& person : people) {
            auto* cell = new CoreAddressBookCell(QStringLiteral("gallery"));
            cell->setBackgroundColor(Qt::white);
            cell->textLabel()->setText(QString::fromUtf16(person.name));
            cell->detailTextLabel()->setText(QString::fromUtf16(person.numbers));
            stack.place(cell, 44, 1);
            // Laid out by hand once both texts are set and the cell has been placed, so the layout
            // works from the final texts and height.
            cell->layoutSubviews();
        }
        return window;
    });

const gallery::Registrar contactsCell(
    "contact/contacts-cell", "the name over the mobile number", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        // std::pair deduces its types by value, so the literals decay to const char16_t pointers.
        // Both pairs then have the same type although the names differ in length, which the braced
        // list needs.
        for (const auto& [name, phone] :
             {std::pair{u"王五", u"15012345678"}, std::pair{u"Anna", u"18812345678"}}) {
            auto* cell = new KRCallContactsCell;
            cell->setBackgroundColor(Qt::white);
            cell->setContactsModel(
                KRCallContactsList(QString::fromUtf16(name), QString::fromUtf16(phone)));
            stack.place(cell, KRCallContactsCell::kRowHeight, 0);
        }
        return window;
    });

const gallery::Registrar recordCell(
    "contact/record-cell", "called name or number, today's time, yesterday, an older day", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        struct Call {
            const char* called;
            const char16_t* name;
            qint64 minutesAgo;
        };
        // 18 minutes is meant as today, 60 * 30 = 1800 minutes is 30 hours, and 60 * 24 * 3 = 4320
        // minutes is three days. Thirty hours back falls on yesterday when the clock reads 06:00
        // or later. The second call has no name, so that row shows the number case.
        const Call calls[] = {{"13711112222", u"王五", 18},
                              {"13622223333", u"", 60 * 30},
                              {"13555556666", u"钱七", 60 * 24 * 3}};
        for (const Call& call : calls) {
            auto* cell = new KRCallRecordCell;
            cell->setBackgroundColor(Qt::white);
            // The start time is counted back from the current clock, so the day labels do not age
            // with the sample data. Minutes become milliseconds by × 60000, so 18 gives 1,080,000.
            // The record carries this time as a string, unlike the numeric time of the message
            // records below.
            cell->setRecordModel(KRCallRecordList(QJsonObject{
                {"caller", "13800000000"},
                {"called", call.called},
                {"calledName", QString::fromUtf16(call.name)},
                {"beginCallTime", QString::number(clk::nowMs() - call.minutesAgo * 60000)}}));
            // The height is the call table's own constant, so the row here follows the table if
            // that constant changes.
            stack.place(cell, KRCallRecordTable::kRowHeight, 0);
        }
        return window;
    });

const gallery::Registrar messageContent(
    "contact/message-content-view",
    "editing with the counter (body editor), preview with the edit button (composer)", [] {
        // Static, because the directory is deleted when this object is destroyed. It has to
        // outlive the lambda, since the returned window is used afterwards. Running the entry
        // again reuses the same directory.
        static QTemporaryDir data;
        gallery::courierLoggedIn(data);  // the text's prefix and tail come from its record
        auto window = gallery::shownWindow();
        const qreal w = ui::Screen::width();
        // Styled after the login above, because the styling reads the courier's record. Both boxes
        // below share this one result.
        const ui::AttributedText text =
            KRMessageText::styledText(QStringLiteral("您的快递已经放在前台，请及时领取。"));

        auto* editing =
            new KRMessageContentView(QRectF(0, 20, w, 85), KRMessageContentView::kEditing);
        editing->contentTextView()->setAttributedText(text);
        // The count is taken from what the box now holds, not from the literal above, so it
        // includes the prefix and tail that styling adds. It therefore has to follow
        // setAttributedText. The size is in UTF-16 units.
        editing->changeWordNum(editing->contentTextView()->text().size());
        window->addSubview(editing);

        // The composer fits the box to its text, as it does when the screen appears.
        auto* preview =
            new KRMessageContentView(QRectF(0, 125, w, 85), KRMessageContentView::kPreview);
        // This pointer is borrowed from the preview, which keeps the text view.
        ui::TextView* body = preview->contentTextView();
        body->setAttributedText(text);
        // Must come after the text is set and before the height is read, since the fitted frame is
        // what the next line measures.
        body->sizeToFit();
        // The extra 20 points are room around the text: a body fitted to 60 points gives a box of
        // 80.
        const qreal height = body->frame().height() + 20;
        preview->setFrame(QRectF(0, 125, w, height));
        // The 45 by 45 button sits in the bottom right corner of the box, in the box's own
        // coordinates. With a height of 80 its top is at 35. It is placed after the fitting
        // because its position depends on the new height.
        preview->editMessageButton()->setFrame(QRectF(w - 45, height - 45, 45, 45));
        window->addSubview(preview);
        return window;
    });

const gallery::Registrar messagePhoneCell(
    "contact/message-phone-cell", "a recipient's number as entered and its delete button", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        // One number with dashes and one without, to show that the row keeps the number as it was
        // entered.
        for (const char* phone : {"138-0013-8000", "15912345678"}) {
            auto* cell = new KRMessagePhoneCell(KRMessagePhoneTableView::kCellIdentifier);
            cell->setBackgroundColor(Qt::white);
            cell->loadMessagePhoneCell(QString::fromLatin1(phone));
            stack.place(cell, 50, 0);
        }
        return window;
    });

const gallery::Registrar messagePhoneTable(
    "contact/message-phone-table", "the composer's three recipients on its grey ground", [] {
        auto window = gallery::shownWindow();
        auto* table = new KRMessagePhoneTableView(QRectF(0, 20, ui::Screen::width(), 200));
        table->setBackgroundColor(QColor(238, 238, 238));
        // The recipients are assigned straight to the table's field, so reloadData has to follow
        // for the rows to be built from them.
        table->phoneArray = {QStringLiteral("138-0013-8000"), QStringLiteral("159-1234-5678"),
                             QStringLiteral("186-0000-1111")};
        window->addSubview(table);
        table->reloadData();
        return window;
    });

const gallery::Registrar messageRecordCell(
    "contact/message-record-cell",
    "a sent message, a failed one with badge and resend link, a long failed one", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        const QString shortText = QStringLiteral("【Tolvena】顺达快递, 您的快递已到 13800000000。");
        const QString longText = QStringLiteral(
            "【Tolvena】顺达快递, 您的快递已到小区门口快递柜，请凭取件码 4417 "
            "在今晚八点前取走，逾期将退回站点 13800000000。");
        struct Row {
            const char* phone;
            qint64 minutesAgo;
            QString text;
            int succed;
        };
        // The first two rows have the same text and differ in succed, 1 for sent and 0 for failed,
        // so the badge and resend link stand out by comparison. The third is failed too, with a
        // text long enough to wrap.
        const Row rows[] = {{"13712345678", 3, shortText, 1},
                            {"15800001001", 12, shortText, 0},
                            {"18900002002", 40, longText, 0}};
        for (int index = 0; index < int(std::size(rows)); ++index) {
            const Row& row = rows[index];
            auto* cell = new KRMsgListTableViewCell;
            // The cell is filled from a reply-shaped object through fromReply, so the sample takes
            // the same conversion as a service answer. Ids count from 1 while the index path
            // counts from 0, so the first row is message "1" at {0, 0}.
            cell->setCellWithMessageInfo(KRMessageInfo::fromReply(QJsonObject{
                                             {"mesId", QString::number(index + 1)},
                                             {"phone", row.phone},
                                             {"time", clk::nowMs() - row.minutesAgo * 60000},
                                             {"message", row.text},
                                             {"succed", row.succed}}),
                                         {0, index});
            // The height is asked for after the cell has its message, so that it can follow the
            // length of the text.
            stack.place(cell, cell->cellForHeight());
        }
        return window;
    });

}  // namespace contactpartsgallery
