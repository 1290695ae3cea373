#include "KRGlobalVariables.h"

#include "Base/CustomStringUtils.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Defaults/PlistFile.h"
#include "Files/Files.h"
#include "Base/Utils/KRValue.h"

#include <QFile>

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
    return defaults::readPlist(documentFile(name), QJsonValue::Array).value.toArray();
}

bool writeList(const QString& name, const QJsonArray& list) {
    const bool written = defaults::writePlist(documentFile(name), list);
    if (!written) {
        console::log(QStringLiteral("documents: cannot write %1").arg(name));
    }
    return written;
}

bool deleteFile(const QString& name) {
    return QFile::remove(documentFile(name));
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
    sharedInstance().arrayScanNumber.reset();
    return defaults::synchronize();
}
