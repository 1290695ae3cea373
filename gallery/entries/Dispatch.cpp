// The dispatch hub, with the sent-message records and the call recordings it opens.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Contact/Dispatch/KRDistributeController.h"
#include "Contact/Dispatch/KRMessageListController.h"
#include "Contact/Recordings/KRRecordListController.h"
#include "Contact/VoiceRows/KRCallTemplateViewCell.h"
#include "Contact/VoiceRows/KRSendVoiceViewCell.h"
#include "Network/KRError.h"
#include "Network/KRInterface.h"
#include "Store/KRLocalMainParamUtils.h"

#include "Clock/Clock.h"
#include "Defaults/Defaults.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

#include <QCoreApplication>

#include <QJsonArray>

namespace dispatchgallery {

// Shows the dispatch hub, the sent-message records, the voice template rows and the call
// recordings with sample data. Where a screen reads stored values, these are written before its
// controller exists. The two list screens are put in a window first and then given a reply through
// their own interface method, as if the service had answered. Their real requests fail here, so
// the builders let those failures arrive and then hide the progress overlays.
const gallery::Registrar hub(
    "contact/dispatch-hub", "three large entries with the price badge, two small entries", [] {
        // The hub takes the call price for its badge from these parameters, so they are set before
        // the controller is constructed.
        KRLocalMainParamUtils::setMainParam(QJsonObject{{"callMoney", 15}});
        return gallery::windowWith(new BaseNavController(new KRDistributeController));
    });

// Makes one row of a message reply. The time is a number of milliseconds counted back from now, so
// 3 minutes ago is now less than 180,000. A succed of 1 means sent and 0 failed.
QJsonObject message(const char* id, const char* phone, qint64 minutesAgo, const QString& text,
                    int succed) {
    return {{"mesId", id},
            {"phone", phone},
            {"time", clk::nowMs() - minutesAgo * 60000},
            {"message", text},
            {"succed", succed}};
}

const gallery::Registrar records(
    "contact/message-records", "day's count, sent rows, failed rows with the resend link", [] {
        // Kept as a bare pointer to feed the screen later. The navigation controller in the window
        // holds it from the next line on.
        auto* screen = new KRMessageListController;
        auto window = gallery::windowWith(new BaseNavController(screen));
        const QString shortText = QStringLiteral("【Tolvena】顺达快递, 您的快递已到 13800000000。");
        const QString longText = QStringLiteral(
            "【Tolvena】顺达快递, 您的快递已到小区门口快递柜，请凭取件码 4417 "
            "在今晚八点前取走，逾期将退回站点 13800000000。");
        // The four rows pair both text lengths with both outcomes: short sent, long failed, short
        // failed, long sent.
        const QJsonArray list{message("1", "13712345678", 3, shortText, 1),
                              message("2", "15800001001", 12, longText, 0),
                              message("3", "18900002002", 40, shortText, 0),
                              message("4", "13600003003", 95, longText, 1)};
        // Passing the screen's own request object lets it tell which request this reply belongs
        // to. The default KRError stands for no error. The count tNum is 12 although four rows
        // follow, so the day's count comes from the reply and not from the list.
        screen->interface(screen->interfaceMessages(),
                          QJsonObject{{"code", 200}, {"msg", ""}, {"tNum", 12}, {"mesList", list}},
                          KRError());
        // The gallery has no service: the screen's own first request fails, and its message
        // is not what this entry shows.
        QCoreApplication::processEvents();
        // The loop reaches overlays that exist at this moment, so it must come after the events
        // have run. One raised later would stay visible. findChildren also looks through nested
        // views.
        for (ui::ProgressHUD* hud : window->findChildren<ui::ProgressHUD*>()) {
            hud->setHidden(true);
        }
        return window;
    });

const gallery::Registrar voiceRows(
    "contact/voice-template-rows",
    "template rows (chosen and playing, underlined blanks, long text) and recipient rows", [] {
        auto window = gallery::shownWindow();
        const qreal w = ui::Screen::width();
        qreal y = 64;
        struct Template {
            const char16_t* text;
            qint64 seconds;
            bool selected;
        };
        // The first template is selected, the second has a blank written as two tabs, and the
        // third is long enough to wrap.
        const Template templates[] = {
            {u"您好，我是顺达快递的快递员，您的快递已到，请下楼取件。", 12, true},
            {u"您的快递已放入快递柜，取件码\t\t，请尽快取走。", 5, false},
            {u"您好，您的快递今天无法派送，明天上午十点前送到，如需改约请回电，谢谢您的耐心等候与配"
             u"合。",
             30, false},
        };
        for (int i = 0; i < int(std::size(templates)); ++i) {
            auto* cell = new KRCallTemplateViewCell;
            KRVoiceMould mould;
            mould.content = QString::fromUtf16(templates[i].text);
            mould.voiceLength = templates[i].seconds;
            mould.indexNumber = i;
            mould.isSelected = templates[i].selected;
            // The cell is filled before its height is read for the frame and again for the next
            // row's position.
            cell->setCellForTemplate(mould, {0, i});
            cell->setFrame(QRectF(0, y, w, cell->cellForHeight()));
            window->addSubview(cell);
            if (i == 0) {
                // Being chosen is part of the mould, but playing is not, so the first row's voice
                // button is pressed to bring that state about.
                cell->btnVoice()->sendActions(ui::ControlEvent::TouchUpInside);
            }
            y += cell->cellForHeight();
        }
        // A null string gives the second recipient row without a number.
        const QString phones[] = {QStringLiteral("13812345678"), QString()};
        for (int i = 0; i < 2; ++i) {
            auto* row = new KRSendVoiceViewCell;
            row->setCellWithPhone(phones[i], {0, i});
            row->setFrame(QRectF(0, y, w, 44));
            window->addSubview(row);
            y += 44;
        }
        return window;
    });

// Makes one search result. Unlike in message(), the start time is sent as a string, and the length
// in seconds is a string too.
QJsonObject recording(const char* url, qint64 minutesAgo, const char* seconds) {
    return {{"recUrl", url},
            {"beginCallTime", QString::number(clk::nowMs() - minutesAgo * 60000)},
            {"recTime", seconds}};
}

const gallery::Registrar recordings(
    "contact/recordings",
    "search results to download, downloading, downloaded and playing, above the downloaded list",
    [] {
        // A day is 24 × 3600 × 1000 = 86,400,000 milliseconds, which still fits an int before it
        // is widened.
        const qint64 yesterday = clk::nowMs() - 24 * 3600 * 1000;
        // Stored before the controller is created, so the downloaded list has its one recording
        // when the screen loads.
        defaults::setValue("UserRecordList",
                           QJsonArray{QJsonObject{{"recordUrl", "http://rec.example/r/9.wav"},
                                                  {"recordFilePath", "/data/Library/Caches/9.wav"},
                                                  {"recordPhone", "13712345678"},
                                                  {"recordDate", QString::number(yesterday)},
                                                  {"recordTime", "48"}}});
        auto* screen = new KRRecordListController;
        auto window = gallery::windowWith(new BaseNavController(screen));
        screen->phoneTextField()->setText(QStringLiteral("13800001111"));
        // The gallery has no service: the search goes out and fails; the entry answers it.
        screen->textFieldShouldReturn(screen->phoneTextField());
        // Lets the failure of the real search arrive now. If it were still queued, it would reach
        // the screen after the sample results and could disturb them.
        QCoreApplication::processEvents();
        // Four results, one for each state assigned below.
        const QJsonArray data{recording("http://rec.example/r/1.wav", 5, "12"),
                              recording("http://rec.example/r/2.wav", 30, "135"),
                              recording("http://rec.example/r/3.wav", 62, "7"),
                              recording("http://rec.example/r/4.wav", 200, "60")};
        screen->interface(screen->recordListInterface(),
                          QJsonObject{{"code", 200}, {"msg", ""}, {"data", data}}, KRError());
        // A reference to the screen's own list, not a copy. Its elements are reached through
        // pointers, so the states written below change the records the table draws.
        const QList<KRRecordListController::Record>& found = screen->searchRecordListArray();
        // Matched to the results by position, so the reply must not yield more than these four
        // records, or the loop would read past the end.
        const qint64 states[] = {KRRecord::NotDownloaded, KRRecord::Downloading,
                                 KRRecord::Downloaded, KRRecord::Playing};
        for (int i = 0; i < int(found.size()); ++i) {
            found[i]->recordStatus = states[i];
        }
        // Index 1 is the record set to Downloading, shown at 60 percent.
        found[1]->recordDownloadProgress = 0.6;
        // The records were changed directly, which the table does not notice, so it is told to
        // read them again.
        screen->recordListTableView()->reloadData();
        screen->recordListTableView()->cellForRowAtIndexPath({0, 3});
        for (ui::ProgressHUD* hud : window->findChildren<ui::ProgressHUD*>()) {
            hud->setHidden(true);
        }
        return window;
    });

}  // namespace dispatchgallery
