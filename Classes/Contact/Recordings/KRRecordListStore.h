#pragma once

#include "KRRecord.h"

#include <QJsonArray>
#include <QString>

// The downloaded recordings as the user default "UserRecordList" keeps them across launches:
// newest first, each entry with "recordUrl", "recordFilePath", "recordPhone", "recordDate"
// and "recordTime", one entry per recording address. The key is absent while nothing is
// listed. The files lie in folder(), listed or not: a deleted entry leaves its file there. An
// entry whose file was found gone or not playing keeps its place with an empty
// "recordFilePath": the recording is listed, not downloaded, until it is downloaded again.
class KRRecordListStore {
public:
    // Where recordings are downloaded: the caches folder itself, whose own files are the
    // recordings alone (what else is cached keeps a folder of its own there).
    static QString folder();
    static QJsonArray entries();
    // Puts the record, downloaded to filePath, in front. A recording downloaded again takes
    // the place of its earlier entry, whose file (and player) goes when it lies in the caches
    // folder: the list shows each recording once, with one file.
    static void save(const KRRecord& record, const QString& filePath);
    // The path of the first entry of the recording that has one; empty when none has.
    static QString filePathOf(const QString& recordUrl);
    static bool isDownloaded(const KRRecord& record) {
        return !filePathOf(record.recordUrl).isEmpty();
    }
    // The recording's file was found gone or not playing: its entries keep their place with
    // no file, and what is left of the file goes, with its player, so that the recording
    // downloaded again is written and played afresh.
    static void forgetFile(const QString& recordUrl);
    // Takes out the first entry of the recording; the file stays where it is.
    static void removeFirst(const QString& recordUrl);
    // Takes out every entry and deletes every recording file, listed or not (an entry deleted
    // on the screen leaves its file), and the players of the files: the calls of one courier
    // are not for the next one on the phone.
    static void removeAll();
};
