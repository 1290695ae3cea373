#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// One recording of a call with a customer: where the service keeps it, when the call began and
// how long it took, and what this phone has of it.
struct KRRecord {
    enum Status : qint64 { NotDownloaded = 0, Downloading = 1, Downloaded = 2, Playing = 3 };

    QString recordId;
    QString recordPhone;
    QString recordDate;  // call start, milliseconds since 1970, as text
    QString recordUrl;   // tells recordings apart
    QString recordTime;  // duration in seconds, as text
    QString recordFilePath;
    qint64 recordStatus = NotDownloaded;
    double recordDownloadProgress = 0;

    // From a reply item ("recUrl", "beginCallTime", "recTime") or a stored entry (keys named
    // as the fields); a number comes as its text. Anything but an object gives an empty
    // record.
    static KRRecord fromDictionary(const QJsonValue& value);
};
