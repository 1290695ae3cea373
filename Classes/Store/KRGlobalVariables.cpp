/*
 * Keeps small app-wide state: lists as property-list files in the documents folder, the red-bubble
 * values in the user defaults. The list accessors go through readList(), writeList() and
 * deleteFile(), and nothing is cached, so a read sees the file as it is now. Voice templates build
 * on this: a finished download appends its name to a list, and a later request for a listed name
 * starts no download. deleteUserDefaults() clears the lists, the red-bubble values and the shared
 * scan list in one go.
 */
#include "KRGlobalVariables.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Defaults/PlistFile.h"
#include "Files/Files.h"
#include "Http/Download.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

const QString kScanList = QStringLiteral("SCAN_PELK_NUMBER_PLIST.plist");
const QString kNotificationList = QStringLiteral("NOTIFICATION_MESSAGE_PLIST.plist");
const QString kVoiceMouldList = QStringLiteral("CALL_VOICE_MOULD_PLIST.plist");
const QString kRedBubbleLastTime = QStringLiteral("RED_BUBBLE_LAST_TIME_KEY");
const QString kRedBubbleResult = QStringLiteral("RED_BUBBLE_RESULT_KEY");

QString documentFile(const QString& name) {
    return files::documentsDirectory() + '/' + name;
}

QJsonArray readList(const QString& name) {
    // toArray() gives an empty array for any other kind, so a caller cannot tell an empty list
    // from an unreadable one.
    return defaults::readPlist(documentFile(name), QJsonValue::Array).value.toArray();
}

bool writeList(const QString& name, const QJsonArray& list) {
    const bool written = defaults::writePlist(documentFile(name), list);
    if (!written) {
        console::log(QStringLiteral("documents: cannot write %1").arg(name));
    }
    return written;
}

// With the list go the temporary files of its interrupted writes.
bool deleteFile(const QString& name) {
    return files::remove(documentFile(name));
}

constexpr int kVoiceErrorCode = 2016;

bool voiceTemplateListed(const QString& name) {
    // Reads the list file at each call; the name must match exactly, case included.
    return KRGlobalVariables::oldCallVoiceMouldPlists().contains(QJsonValue(name));
}

// Fetches a voice template into the documents folder and lists it once it is there; done
// hears the download's outcome.
http::Download* fetchVoiceTemplate(const QString& url, const QString& name,
                                   std::function<void(const http::Error&)> done) {
    // Owned by the application: nobody who asks for a template keeps the download.
    auto* download = new http::Download(QCoreApplication::instance());
    // The download is also the connection's context, so the handler goes away with it.
    QObject::connect(download, &http::Download::finished, download,
                     [download, name, done = std::move(done)](const http::Error& error) {
                         // Deleted later, not at once, because this runs inside the download's own
                         // signal.
                         download->deleteLater();
                         if (error.isNull()) {
                             // Read now and not before the download: other templates may have been
                             // listed meanwhile, and writing back an older copy would drop their
                             // names.
                             QJsonArray list = KRGlobalVariables::oldCallVoiceMouldPlists();
                             list.append(name);
                             KRGlobalVariables::setOldCallVoiceMouldPlists(list);
                         } else {
                             console::log(QStringLiteral("voice template %1 not fetched: %2 (%3)")
                                              .arg(name, error.message, error.domain));
                         }
                         done(error);
                     });
    // Started only after the handler is connected, so that its end cannot be missed.
    download->start(QUrl(url), files::documentsDirectory(), name);
    return download;
}

void answerVoiceLater(std::function<void()> answer) {
    // Queued even on the same thread, so the caller has returned before its handler runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(answer),
                              Qt::QueuedConnection);
}

}  // namespace

KRGlobalVariables& KRGlobalVariables::sharedInstance() {
    static KRGlobalVariables shared;
    return shared;
}

QJsonArray KRGlobalVariables::localScanNumberList() {
    return readList(kScanList);
}

bool KRGlobalVariables::setLocalScanNumberList(const QJsonArray& list) {
    return writeList(kScanList, list);
}

bool KRGlobalVariables::deleteLocalScanNumberList() {
    return deleteFile(kScanList);
}

bool KRGlobalVariables::deleteOldNotificationMesageLists() {
    return deleteFile(kNotificationList);
}

QJsonArray KRGlobalVariables::oldCallVoiceMouldPlists() {
    return readList(kVoiceMouldList);
}

bool KRGlobalVariables::setOldCallVoiceMouldPlists(const QJsonArray& list) {
    return writeList(kVoiceMouldList, list);
}

bool KRGlobalVariables::deleteOldCallVoiceMouldPlists() {
    return deleteFile(kVoiceMouldList);
}

QString KRGlobalVariables::getRedBubbleLastTime() {
    const QJsonValue stored = defaults::value(kRedBubbleLastTime);
    return stored.isString() ? stored.toString() : QString(QLatin1String(""));
}

bool KRGlobalVariables::configRedBubbleLastTime(const QString& time) {
    const QString stored = getRedBubbleLastTime();
    // Compared as numbers: with "999" stored, "999" is turned down and "1000" goes in, though as
    // text "1000" would sort first. A blank stored time skips the comparison, so the first time is
    // taken.
    if (!CustomStringUtils::isBlankString(stored) &&
        KRValue::integerValue(stored) >= KRValue::integerValue(time)) {
        return false;
    }
    defaults::setValue(kRedBubbleLastTime, time.isNull() ? QString(QLatin1String("")) : time);
    return defaults::synchronize();
}

bool KRGlobalVariables::deleteRedBubbleLastTimeKey() {
    defaults::remove(kRedBubbleLastTime);
    return defaults::synchronize();
}

QJsonObject KRGlobalVariables::getRedBubbleResult() {
    return defaults::value(kRedBubbleResult).toObject();
}

bool KRGlobalVariables::configRedBubbleResult(const QJsonObject& result) {
    defaults::setValue(kRedBubbleResult, result);
    return defaults::synchronize();
}

bool KRGlobalVariables::deleteRedBubbleResultKey() {
    defaults::remove(kRedBubbleResult);
    return defaults::synchronize();
}

bool KRGlobalVariables::deleteUserDefaults() {
    defaults::remove(kRedBubbleResult);
    defaults::remove(kRedBubbleLastTime);
    deleteLocalScanNumberList();
    deleteOldNotificationMesageLists();
    deleteOldCallVoiceMouldPlists();
    // Lets go of this instance's hold only; a screen that still shares the list keeps its object
    // alive.
    sharedInstance().arrayScanNumber.reset();
    return defaults::synchronize();
}

void KRGlobalVariables::removeInterruptedWrites() {
    for (const QString& name : {kScanList, kNotificationList, kVoiceMouldList}) {
        files::removeInterruptedWrites(documentFile(name));
    }
}

void KRGlobalVariables::downloadWithVoiceUrl(const QString& url, const QString& fileName,
                                             VoiceSuccess success, VoiceFailure failed) {
    // "a/b.mp3" becomes "b.mp3", so the file lands directly in the documents folder.
    const QString name = http::Download::fileNameOnly(fileName);
    if (name.isEmpty() || !http::Download::isFetchable(QUrl(url))) {
        // The handlers are copied into the closure because the arguments are gone by the time it
        // runs. Either may be empty, hence the test before the call.
        answerVoiceLater([failed] {
            if (failed) {
                failed(KRError(QStringLiteral("文件路径有误，请认真检查！"), kVoiceErrorCode));
            }
        });
        return;
    }
    // The list alone decides here; the file itself is not looked for.
    if (voiceTemplateListed(name)) {
        answerVoiceLater([success, name] {
            if (success) {
                success(name);
            }
        });
        return;
    }
    fetchVoiceTemplate(url, name, [success, failed, name](const http::Error& error) {
        // Three ends: no error calls success, an "http.file" error (the file could not be saved)
        // calls failed with 2016, and an error of another domain is only logged by
        // fetchVoiceTemplate().
        if (error.isNull()) {
            if (success) {
                success(name);
            }
        } else if (error.domain == QLatin1String("http.file") && failed) {
            failed(KRError(QStringLiteral("保存失败！"), kVoiceErrorCode));
        }
    });
}

void KRGlobalVariables::downloadWithVoiceUrl(const QString& url) {
    // Set before the list is asked, so it names the latest request even when nothing is fetched.
    fileContentName = http::Download::fileNameOnly(url);
    if (voiceTemplateListed(fileContentName)) {
        console::log(QStringLiteral("_____fileName : ") + fileContentName);
        return;
    }
    // A new request moves this pointer on, but an earlier download still runs to its end, since
    // the application owns it. The pointer clears itself when its download is deleted.
    fileContentData = fetchVoiceTemplate(url, fileContentName, [](const http::Error&) {});
}
