#pragma once

#include "Network/KRError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class KRCompanyModel;
namespace http {
class Download;
}

// State shared across screens without being passed along: flags and lists on the one shared
// instance, the small property-list files in the documents folder (above all the scanned
// waybill numbers not yet uploaded), the unread-message ("red bubble") defaults, and the
// logout clean-up of them all.
class KRGlobalVariables {
public:
    static KRGlobalVariables& sharedInstance();

    bool toConfirmTheOrdered = false;
    void setToConfirmTheOrdered(bool confirmed) { toConfirmTheOrdered = confirmed; }
    bool toSeeCustomer = false;
    std::optional<QJsonArray> arrayCustomers;
    // Scan records ({"type", "odd", "time"}) of the scan in progress: one list object that the
    // camera scanner and the result list hold at once, so what one appends or removes the
    // other sees; null when no scan is in progress.
    std::shared_ptr<QJsonArray> arrayScanNumber;
    void setArrayScanNumber(std::shared_ptr<QJsonArray> list) { arrayScanNumber = std::move(list); }
    // Every courier company, fetched once for the parcel query and its picker and kept for the
    // process (logout leaves it); none until first fetched.
    std::optional<QList<std::shared_ptr<KRCompanyModel>>> arrayCourierCompany;
    void setArrayCourierCompany(QList<std::shared_ptr<KRCompanyModel>> companies) {
        arrayCourierCompany = std::move(companies);
    }

    // Scanned waybill numbers waiting for upload: an array of {"type": scan kind, "odd":
    // waybill number, "time": milliseconds text}; empty when the file is absent or damaged.
    static QJsonArray localScanNumberList();
    // Replaces the file atomically; false when the write failed, in which case the previous
    // list is still there in full.
    static bool setLocalScanNumberList(const QJsonArray& list);
    static bool deleteLocalScanNumberList();

    static bool deleteOldNotificationMesageLists();

    // File names of the voice templates already downloaded.
    static QJsonArray oldCallVoiceMouldPlists();
    static bool setOldCallVoiceMouldPlists(const QJsonArray& list);
    static bool deleteOldCallVoiceMouldPlists();

    // "RED_BUBBLE_LAST_TIME_KEY": the empty text when nothing is stored.
    static QString getRedBubbleLastTime();
    // Stores the time unless the stored one is not older; false then, else the sync result.
    static bool configRedBubbleLastTime(const QString& time);
    static bool deleteRedBubbleLastTimeKey();
    // "RED_BUBBLE_RESULT_KEY": an empty dictionary when nothing is stored.
    static QJsonObject getRedBubbleResult();
    static bool configRedBubbleResult(const QJsonObject& result);
    static bool deleteRedBubbleResultKey();

    // The logout clean-up: the two red-bubble defaults above, the three list files and the scan
    // in progress. Returns the result of synchronising the user defaults. The home screen's
    // unread mark ("Red_Bubble_Time", "Red_Bubble_Info") is the courier's to keep.
    static bool deleteUserDefaults();
    // Removes what interrupted writes left beside the list files. Reading a list does so for
    // that list, but a list may go unread for many launches: the app does it at launch too.
    static void removeInterruptedWrites();

    // Voice templates: files in the documents folder, named by the last component of the name
    // they were asked for, and listed once fetched. The form with handlers answers
    // success(name) once the template is there (also when the list says it was fetched
    // before), failed(error) with code 2016 for an unusable address or name ("文件路径有误，
    // 请认真检查！") or a file that cannot be saved ("保存失败！"), and nothing when the fetch
    // fails. It returns at once; every answer comes on a later turn of the event loop.
    using VoiceSuccess = std::function<void(const QString& fileName)>;
    using VoiceFailure = std::function<void(const KRError& error)>;
    static void downloadWithVoiceUrl(const QString& url, const QString& fileName,
                                     VoiceSuccess success, VoiceFailure failed);
    // The same without answers, named by the last component of the address.
    void downloadWithVoiceUrl(const QString& url);
    // The name of the latest template asked for without answers.
    QString fileContentName;
    // What receives that template's bytes while they come: they go to a file beside the
    // template's place rather than into memory, so it is the download itself. Null before
    // one is asked for and once it has ended.
    QPointer<http::Download> fileContentData;

private:
    KRGlobalVariables() = default;
};
