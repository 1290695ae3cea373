// Rows of the recordings, message, company, trace, parcel box and waybill lists, each on its
// own with the states it shows.
#include "Gallery.h"

#include "Account/KRCompanyModel.h"
#include "Contact/Recordings/KRRecord.h"
#include "Contact/Recordings/KRRecordListCell.h"
#include "Home/Messages/KRNotificationMessageCell.h"
#include "Home/Messages/KRNotificationViewCell.h"
#include "Parcel/Query/KRCourierCompanyViewCell.h"
#include "Parcel/Query/KRLogisticsViewCell.h"
#include "Parcel/Records/KRMailBoxesTableViewCell.h"
#include "Parcel/Records/KRNotForSignViewCell.h"

#include "Clock/Clock.h"
#include "Files/Files.h"
#include "UI/Views/Window.h"
#include "WebImage/WebImage.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTemporaryDir>

namespace listcellsgallery {

const gallery::Registrar recordListCell(
    "contact/record-list-cell", "a recording to download, downloading, downloaded, playing", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        struct Row {
            const char* phone;
            // An age rather than a date, taken off the current time below, so that the rows keep
            // the same distance from now whenever the picture is made.
            qint64 minutesAgo;
            const char* seconds;
            qint64 status;
        };
        // The ages cover minutes, just over an hour, and 60 * 26 = 1560 minutes, which is 26 hours
        // and so falls on an earlier day whatever the time now is.
        const Row rows[] = {{"13712345678", 5, "12", KRRecord::NotDownloaded},
                            {"13800001111", 30, "135", KRRecord::Downloading},
                            {"15912345678", 62, "7", KRRecord::Downloaded},
                            {"18600002222", 60 * 26, "60", KRRecord::Playing}};
        for (const Row& row : rows) {
            KRRecord record;
            record.recordPhone = QString::fromLatin1(row.phone);
            // Milliseconds since the epoch as text; an age of 5 minutes takes 300000 off the
            // clock's reading.
            record.recordDate = QString::number(clk::nowMs() - row.minutesAgo * 60000);
            record.recordTime = QString::fromLatin1(row.seconds);
            record.recordStatus = row.status;
            record.recordDownloadProgress = 0.6;
            auto* cell = new KRRecordListCell;
            cell->setBackgroundColor(Qt::white);
            cell->loadRecordListCell(record);
            stack.place(cell, 52, 1);
        }
        return window;
    });

// The time is local, as this QDateTime constructor takes it, so the number depends on the
// machine's zone while a display in that same zone reads the hour given. In UTC, msAt(2, 9, 0) is
// "1772442000000". The month is fixed to March 2026, so day has to be 1 to 31.
QString msAt(int day, int hour, int minute) {
    return QString::number(QDateTime(QDate(2026, 3, day), QTime(hour, minute)).toMSecsSinceEpoch());
}

const gallery::Registrar notificationMessageCell(
    "messages/notification-cell",
    "系统 tag, a long title beside the tag, content cut at 125 pt, no time", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        // The first two entries are type 1 and carry the 系统 tag, the second with a title long
        // enough to meet it. The third has the content that runs past the height limit, and the
        // last a null time.
        const QJsonObject entries[] = {
            {{"type", 1},
             {"title", "系统通知"},
             {"content", "您的账户资料已通过审核，现在可以开始接单了。"},
             {"time", msAt(2, 9, 0)}},
            {{"type", 1},
             {"title", "系统升级通知：今晚二十三点至次日凌晨一点暂停接单服务"},
             {"content", "系统将于今晚23:00至次日01:00升级，期间暂停接单。"},
             {"time", msAt(1, 21, 30)}},
            {{"type", 2},
             {"title", "取件规范"},
             {"content",
              "取件时请核对寄件人信息并当面验视物品，贵重物品请提醒用户保价；如遇违禁物品请拒收"
              "并及时上报站点。包装破损的物品请拍照留存后再揽收，必要时为用户重新包装。寄件地址"
              "与下单地址不符时请先与用户确认，切勿私自更改订单信息。费用请按页面显示收取，不得"
              "额外加价。完成取件后请在十分钟内录入运单号，以便用户查询物流。"},
             {"time", msAt(1, 8, 5)}},
            {{"type", 2},
             {"title", "订单提醒"},
             {"content", "您有一笔订单即将超过取件时限，请尽快联系寄件人/上门取件。"},
             {"time", QJsonValue::Null}},
        };
        for (const QJsonObject& entry : entries) {
            auto* cell = new KRNotificationMessageCell;
            cell->setNotificationMessage(entry);
            // The height is worked out from the same entry the cell was filled with, because it
            // grows with the content up to the limit; a height from another entry would cut the
            // text or leave a gap.
            stack.place(cell, KRNotificationMessageCell::heightForNotificationMessageCell(entry),
                        0);
        }
        return window;
    });

const gallery::Registrar notificationViewCell(
    "messages/activity-cell", "two banners from the picture cache, one still without its picture",
    [] {
        static QTemporaryDir data;
        // The order matters: the data root first, then an empty cache, then cachedActivities,
        // which supplies the cached pictures. Clearing after it would take away the pictures the
        // banners are to show.
        files::setDataRoot(data.path());
        webimage::clearCache();
        QJsonArray activities = gallery::cachedActivities();
        // A null img leaves this row with nothing to load from, which gives the banner still
        // without its picture.
        activities.append(QJsonObject{{"img", QJsonValue::Null}});
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        for (const QJsonValue& activity : activities) {
            auto* cell = new KRNotificationViewCell;
            cell->setCellForNotific(activity.toObject());
            stack.place(cell, KRNotificationViewCell::heightForCell(), 0);
        }
        return window;
    });

const gallery::Registrar courierCompanyCell(
    "parcel/courier-company-cell",
    "a company with its logo, the chosen one, a long name, a name alone (type 0)", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        struct Company {
            const char* id;
            // UTF-16, because the Chinese names have no Latin-1 form; the ids are plain ASCII and
            // go through fromLatin1.
            const char16_t* name;
            bool chosen;
            qint32 type;
        };
        const Company companies[] = {
            {"SD", u"顺达快递", false, 1},
            {"YT", u"远通速运", true, 1},
            {"HX", u"华夏国际物流供应链管理有限公司（同城急送与跨境包裹专线）", false, 1},
            {"", u"其他快递公司", false, 0},
        };
        for (const Company& company : companies) {
            // A new model for each row: the cell is handed a shared pointer, so with a single
            // model changed from row to row an earlier cell that keeps it would show later values.
            auto model = std::make_shared<KRCompanyModel>();
            model->setCompanyID(QString::fromLatin1(company.id));
            model->companyName = QString::fromUtf16(company.name);
            model->companySelect = company.chosen;
            model->companyModelType = company.type;
            auto* cell = new KRCourierCompanyViewCell;
            cell->setBackgroundColor(Qt::white);
            cell->setCellForCompany(model);
            // Type 0 is the row with a name alone and is 40 high; the type 1 rows take kHeight.
            stack.place(cell, company.type == 0 ? 40 : KRCourierCompanyViewCell::kHeight, 0);
        }
        return window;
    });

const gallery::Registrar logisticsCell(
    "parcel/logistics-cell",
    "a trace: the newest step highlighted, a long step, a step without text, the oldest", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        const QJsonObject steps[] = {
            {{"content", "【上海市】快件已由小区门口快递柜代收，请凭取件码及时取件"},
             {"time", "2026-03-02 14:08:31"}},
            {{"content",
              "【上海市】张江站派件员张三（13800138000）正在为您派件，如有疑问请联系派件员，"
              "或拨打站点电话021-68880000，感谢您的耐心等待"},
             {"time", "2026-03-02 09:30:00"}},
            {{"content", QJsonValue::Null}, {"time", "2026-03-01 22:15:47"}},
            {{"content", "【杭州市】顺达快递 已揽收"}, {"time", "2026-03-01 16:02:10"}},
        };
        // Counted by index because the position goes into the cell with the step: row 0 is the
        // newest and is highlighted, so steps has to stay newest first.
        for (int row = 0; row < int(std::size(steps)); ++row) {
            auto* cell = new KRLogisticsViewCell;
            cell->setBackgroundColor(Qt::white);
            cell->setCellForLogistics(steps[row], {0, row});
            // Asked of the cell itself, and so after setCellForLogistics: the height depends on
            // the step's text, and an unfilled cell has none to measure.
            stack.place(cell, cell->LogisticsCellHeight(), 0);
        }
        return window;
    });

const gallery::Registrar mailBoxesCell(
    "parcel/mail-boxes-cell",
    "a nearby box, a long area giving way to a long distance, a long address", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        const QJsonObject boxes[] = {
            {{"courier", "顺达快递"},
             {"area", "浦东新区"},
             {"distance", "320m"},
             {"address", "张江路88号东门"}},
            {{"courier", "远通速运"},
             {"area", "浦东新区张江高科技园区碧波路与晨晖路交叉口"},
             {"distance", "12.6km"},
             {"address", "晨晖路1001号"}},
            {{"courier", "华夏物流"},
             {"area", "徐汇区"},
             {"distance", "1.2km"},
             {"address", "漕溪北路398号汇智大厦一楼大堂右侧快递柜（近地铁站3号口）"}},
        };
        for (const QJsonObject& box : boxes) {
            auto* cell = new KRMailBoxesTableViewCell(QStringLiteral("gallery"));
            cell->setBackgroundColor(Qt::white);
            // Placed before it is filled, the reverse of the other loops in this namespace, so the
            // cell already has its size when setCellForMailBoxes puts in an area and a distance
            // that compete for the width.
            stack.place(cell, KRMailBoxesTableViewCell::kHeight, 0);
            cell->setCellForMailBoxes(box);
        }
        return window;
    });

const gallery::Registrar notForSignCell(
    "parcel/not-for-sign-cell", "waybill numbers of a parcel list, one without a number", [] {
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        // The null QString is the row without a number; it takes up kHeight like the others.
        for (const QString& number :
             {QStringLiteral("7310012345678"), QStringLiteral("SF1234567890123"), QString()}) {
            auto* cell = new KRNotForSignViewCell(QStringLiteral("gallery"));
            cell->setCellForSign(number);
            stack.place(cell, KRNotForSignViewCell::kHeight, 0);
        }
        return window;
    });

}  // namespace listcellsgallery
