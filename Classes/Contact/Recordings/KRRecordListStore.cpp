/*
 * Keeps the list of downloaded recordings as one JSON array in the user defaults, in step with the
 * files it names. Changes take the whole array, work out the new one and store it again through
 * write(). Entries are matched by "recordUrl" alone. A stored path is passed through the player
 * manager's cachedFilePath() before its file is deleted, and an empty answer means the file is
 * left alone.
 */
#include "KRRecordListStore.h"

#include "Base/AVAudioPlayerManager.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

namespace krrecordstore {

const QString kUserRecordList = QStringLiteral("UserRecordList");

// An empty list removes the key instead of storing an empty array; entries() reads both as an
// empty array.
void write(const QJsonArray& list) {
    if (list.isEmpty()) {
        defaults::remove(kUserRecordList);
    } else {
        defaults::setValue(kUserRecordList, list);
    }
    defaults::synchronize();
}

}  // namespace krrecordstore

QString KRRecordListStore::folder() {
    return files::cachesDirectory();
}

QJsonArray KRRecordListStore::entries() {
    return defaults::value(krrecordstore::kUserRecordList).toArray();
}

// Copies the entries of other recordings in their order, drops those of this one, then puts the
// new entry in front: saving B into A, B, C gives B, A, C.
void KRRecordListStore::save(const KRRecord& record, const QString& filePath) {
    QJsonArray list;
    for (const QJsonValue& entry : entries()) {
        const QJsonObject object = entry.toObject();
        if (object.value(QStringLiteral("recordUrl")).toString() != record.recordUrl) {
            list.append(entry);
            continue;
        }
        const QString earlier = object.value(QStringLiteral("recordFilePath")).toString();
        const QString file = AVAudioPlayerManager::cachedFilePath(earlier);
        // The earlier file goes only if it is not the one just downloaded. The resolved paths are
        // compared too, since two different stored strings can lead to the same file, and deleting
        // it would lose the new download.
        if (!file.isEmpty() && earlier != filePath &&
            file != AVAudioPlayerManager::cachedFilePath(filePath)) {
            AVAudioPlayerManager::sharedInstance()->removeMusic(earlier);
            QFile::remove(file);
        }
    }
    list.prepend(QJsonObject{
        {"recordUrl", record.recordUrl},
        {"recordFilePath", filePath},
        {"recordPhone", record.recordPhone},
        {"recordDate", record.recordDate},
        {"recordTime", record.recordTime},
    });
    krrecordstore::write(list);
}

QString KRRecordListStore::filePathOf(const QString& recordUrl) {
    for (const QJsonValue& entry : entries()) {
        const QJsonObject object = entry.toObject();
        const QString path = object.value(QStringLiteral("recordFilePath")).toString();
        // An entry with an empty path is passed over, so a recording treated by forgetFile()
        // counts as not downloaded.
        if (object.value(QStringLiteral("recordUrl")).toString() == recordUrl && !path.isEmpty()) {
            return path;
        }
    }
    return QString();
}

void KRRecordListStore::forgetFile(const QString& recordUrl) {
    QJsonArray list;
    for (const QJsonValue& entry : entries()) {
        QJsonObject object = entry.toObject();
        if (object.value(QStringLiteral("recordUrl")).toString() != recordUrl) {
            list.append(entry);
            continue;
        }
        const QString path = object.value(QStringLiteral("recordFilePath")).toString();
        AVAudioPlayerManager::sharedInstance()->removeMusic(path);
        // A stored path is trusted only as far as the player trusts it.
        if (const QString file = AVAudioPlayerManager::cachedFilePath(path); !file.isEmpty()) {
            QFile::remove(file);
        }
        // Only the path is cleared; the entry is appended at its old position, so the order of the
        // list holds.
        object.insert(QStringLiteral("recordFilePath"), QString());
        list.append(object);
    }
    krrecordstore::write(list);
}

void KRRecordListStore::removeFirst(const QString& recordUrl) {
    QJsonArray list = entries();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(QStringLiteral("recordUrl")).toString() == recordUrl) {
            // Removal shifts the later entries down, so the loop ends here. Without a match
            // nothing is written.
            list.removeAt(i);
            krrecordstore::write(list);
            return;
        }
    }
}

void KRRecordListStore::removeAll() {
    // What played them goes with the files: the next courier's recording of a name one of these
    // had is played as the file it is.
    AVAudioPlayerManager::sharedInstance()->removeAllMusic();
    // Listed files go first, because the sweep of the folder below does not enter subfolders and
    // the paths are lost once the list is cleared.
    for (const QJsonValue& entry : entries()) {
        // A stored path is trusted only as far as the player trusts it: below the caches
        // folder of the current data root.
        const QString file = AVAudioPlayerManager::cachedFilePath(
            entry.toObject().value(QStringLiteral("recordFilePath")).toString());
        if (!file.isEmpty()) {
            QFile::remove(file);
        }
    }
    const QDir recordings(folder());
    // Hidden and system entries are asked for by name, as QDir leaves them out otherwise.
    // Subfolders are not listed and so stay.
    for (const QString& name : recordings.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile::remove(recordings.filePath(name));
    }
    krrecordstore::write(QJsonArray());
}
