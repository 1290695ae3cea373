/*
 * Lists the recordings found for a customer's number above those already downloaded, and
 * downloads, plays or deletes them. Search replies and stored entries become shared records in two
 * lists; taps, downloads and player callbacks change a record's status, then look up the row it
 * has at that moment and reload it. Downloads sit in one table by address and outlive the screen,
 * while playback ends with it. At most one record is kept as the playing one, and its record, row
 * and player key are set and cleared together.
 */
#include "KRRecordListController.h"

#include "KRRecordListCell.h"
#include "KRRecordListStore.h"

#include "Base/CustomStringUtils.h"
#include "Base/KRDayWatch.h"
#include "Base/Utils/KRValue.h"
#include "Base/Utils/StringExtensions.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KREncryption.h"
#include "Network/KRInterface.h"

#include "Fonts/Fonts.h"
#include "Http/Download.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>

namespace recordlist {

constexpr int kRecordList = 0x81;
constexpr int kMaxPhone = 11;
constexpr qreal kBarTop = 64;
constexpr qreal kBarHeight = 52;
// The search bar ends at 64 + 52 = 116; the extra half point leaves a thin line of the grey
// background between the white bar and the table.
constexpr qreal kTableTop = 116.5;
constexpr qreal kRowHeight = 52;
constexpr qreal kHeaderHeight = 40;
const QString kCachesMarker = QStringLiteral("Caches/");

QColor grey(int level) {
    return QColor(level, level, level);
}

// The player key of a stored path: what follows "Caches/", as the player manager reads it.
QString playerKeyOf(const QString& filePath) {
    // A path ending in "Caches/rec/a.wav" gives "rec/a.wav"; one without the marker gives an empty
    // key.
    const qsizetype at = filePath.indexOf(kCachesMarker);
    return at < 0 ? QString() : filePath.mid(at + kCachesMarker.size());
}

// The downloads under way, by recording address, whichever screen started them: a screen
// opened again finds them, and a second tap joins the running one instead of starting another.
QHash<QString, QPointer<http::Download>>& runningDownloads() {
    // One table for the whole process, created on first use. Its values are guarded pointers, so a
    // download deleted elsewhere reads as null instead of dangling.
    static QHash<QString, QPointer<http::Download>> running;
    return running;
}

// What the courier reads about a failed download.
QString failureText(const http::Error& error) {
    return error.domain == QLatin1String("http.timeout") ? QStringLiteral("请求超时")
                                                         : QStringLiteral("网络错误");
}

// The file keeps the name the response suggests, reduced to its last component; with nothing
// left of it, a name of the address's own. The download never replaces another file.
QString recordingFileName(const QString& recordUrl, const QString& suggested) {
    const QString name = http::Download::fileNameOnly(suggested);
    if (!name.isEmpty()) {
        return name;
    }
    return KREncryption::stringWithMD5EncryptionString(recordUrl) + QStringLiteral(".wav");
}

// Starts the download of a recording. Its entry is stored when it ends well, whether or not
// a screen is still there to show it.
http::Download* startDownload(const KRRecordListController::Record& record) {
    // A copy, because the record is shared and can change while the download runs; the entry must
    // be removed under the same key it was inserted with.
    const QString recordUrl = record->recordUrl;
    const QUrl url(QUrl::fromPercentEncoding(recordUrl.toUtf8()));
    // Owned by the application object and not by a screen, so closing the screen does not end the
    // transfer.
    auto* download = new http::Download(QCoreApplication::instance());
    download->setTimeoutMs(KRRecordListController::kDownloadTimeoutMs);
    // Registered before the start, so that the finished handler finds an entry to remove however
    // early it runs.
    runningDownloads().insert(recordUrl, download);
    // Connected before the handlers that follow() adds. Qt calls directly connected slots in the
    // order of connection, so the entry is stored before a row turns to downloaded. The captured
    // record stays alive until the download is deleted.
    QObject::connect(download, &http::Download::finished, download,
                     [download, record, recordUrl](const http::Error& error) {
                         runningDownloads().remove(recordUrl);
                         // Deferred, since the handlers called after this one still read
                         // filePath() from the same object.
                         download->deleteLater();
                         if (error.isNull() && !download->filePath().isEmpty()) {
                             KRRecordListController::saveRecordListWithRecord(*record,
                                                                              download->filePath());
                         }
                     });
    download->startSuggested(url, KRRecordListStore::folder(), [recordUrl](const QString& name) {
        return recordingFileName(recordUrl, name);
    });
    return download;
}

}  // namespace recordlist

KRRecordListController::KRRecordListController() = default;

void KRRecordListController::saveRecordListWithRecord(const KRRecord& record,
                                                      const QString& filePath) {
    KRRecordListStore::save(record, filePath);
}

bool KRRecordListController::isDownloadedWithRecord(const KRRecord& record) {
    return KRRecordListStore::isDownloaded(record);
}

QString KRRecordListController::getRecordFileNameWithRecord(const KRRecord& record) {
    // Looked up by address in the store and not read from recordFilePath, so a search result that
    // never had a path of its own still finds its file.
    return KRRecordListStore::filePathOf(record.recordUrl);
}

void KRRecordListController::cancelDownloads() {
    // Works on a copy and empties the table first, so a finished handler that removes its entry
    // during cancel() cannot disturb the loop.
    const QList<QPointer<http::Download>> running = recordlist::runningDownloads().values();
    recordlist::runningDownloads().clear();
    for (const QPointer<http::Download>& download : running) {
        if (download) {
            download->cancel();
            download->deleteLater();
        }
    }
}

KRRecordListController::~KRRecordListController() {
    // The manager is shared and outlives this screen, so it must not keep it as its delegate. The
    // delegate is cleared only if it is still this object; a screen that has taken the role since
    // keeps it.
    AVAudioPlayerManager* manager = AVAudioPlayerManager::sharedInstance();
    manager->stopAllMusic();
    if (manager->avAudioPlayerManagerDelegate() == this) {
        manager->setAvAudioPlayerManagerDelegate(nullptr);
    }
}

void KRRecordListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("录音记录"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));

    searchRecordListArray_.clear();
    historyRecordListArray_.clear();
    for (const QJsonValue& entry : KRRecordListStore::entries()) {
        auto record = std::make_shared<KRRecord>(KRRecord::fromDictionary(entry));
        // An entry whose file was found lost is offered for download again.
        record->recordStatus = CustomStringUtils::isBlankString(record->recordFilePath)
                                   ? KRRecord::NotDownloaded
                                   : KRRecord::Downloaded;
        historyRecordListArray_ << record;
    }

    const qreal w = view()->bounds().width();
    customerView_ = new ui::View(QRectF(0, recordlist::kBarTop, w, recordlist::kBarHeight));
    customerView_->setBackgroundColor(Qt::white);
    auto* icon = new ui::ImageView(QRectF(15, 18, 16, 16));
    icon->setImage(ui::Image::named("delivery_recordsearch"));
    customerView_->addSubview(icon);
    phoneTextField_ = new ui::TextField(QRectF(41, 0, w - 50, recordlist::kBarHeight));
    phoneTextField_->setFont(fonts::systemFont(14));
    phoneTextField_->setPlaceholder(QStringLiteral("请输入客户手机号"));
    phoneTextField_->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
    phoneTextField_->setReturnKeyType(ui::ReturnKeyType::Search);
    phoneTextField_->setTextContentType(ui::TextContentType::TelephoneNumber);
    phoneTextField_->setDelegate(this);
    customerView_->addSubview(phoneTextField_);
    view()->addSubview(customerView_);

    recordListTableView_ = new ui::TableView(
        QRectF(0, recordlist::kTableTop, w, ui::Screen::height() - recordlist::kTableTop));
    recordListTableView_->setBackgroundColor(recordlist::grey(238));
    recordListTableView_->setTableHeaderView(new ui::View(QRectF(0, 0, w, 0)));
    recordListTableView_->setTableFooterView(new ui::View(QRectF(0, 0, w, 0)));
    recordListTableView_->setDataSource(this);
    recordListTableView_->setDelegate(this);
    view()->addSubview(recordListTableView_);
    // A row's "昨天" or time of day is as of the day it was filled.
    connect(new KRDayWatch(view()), &KRDayWatch::turned, recordListTableView_,
            &ui::TableView::reloadData);
    // Must come after the table has its frame, because the hint is placed from the table's bounds.
    checkoutDefaultPage();
    if (!historyRecordListArray_.isEmpty()) {
        recordListTableView_->reloadData();
    }

    phoneTextField_->becomeFirstResponder();
    view()->setBackgroundColor(recordlist::grey(238));
}

bool KRRecordListController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                             int length, const QString& text) {
    const QString current = field->text();
    // The text as it would be after the edit: replacing 2 characters at 3 in "1380013" with "9"
    // gives "138" + "9" + "13". Measuring this result, and not the typed text, lets a full field
    // of 11 still accept a replacement of equal length and refuses a paste that is too long.
    const QString after = current.left(location) + text + current.mid(location + length);
    return after.size() <= recordlist::kMaxPhone;
}

bool KRRecordListController::textFieldShouldReturn(ui::TextField* field) {
    // Typing is limited in length alone, so the form of the number is checked here; an invalid one
    // sends no request and leaves the lists as they are.
    if (!StringExtensions::isPhoneValid(field->text())) {
        MessageHUD::showError(QStringLiteral("手机号码格式错误"));
        return false;
    }
    onClickSearchRecord();
    return true;
}

void KRRecordListController::onClickSearchRecord() {
    // The reply replaces the search results, and a record still playing could lose its row and
    // with it the tap that stops it.
    stopPlaying();
    QJsonObject param;
    const QString phone = phoneTextField_->text();
    // A blank number leaves the key out altogether instead of sending it empty.
    if (!CustomStringUtils::isBlankString(phone)) {
        param.insert(QStringLiteral("phone"), phone);
    }
    // The answer heard is the latest search's (the facade drops those it replaced): its
    // recordings are this number's, whatever the field holds by the time they come.
    searchedPhone_ = phone;
    KRInterface::interfaceIn(recordListInterface_, this)
        ->interfaceWithType(recordlist::kRecordList, param);
    uploadCountEventWithId(QStringLiteral("b_searchCallRecord"), QString());
}

void KRRecordListController::interface(KRInterface* interface, const KRResult& result,
                                       const KRError& error) {
    // Replies of an interface other than the one held for the search are ignored.
    if (recordListInterface_ && interface == recordListInterface_.get()) {
        searchReply(result, error);
    }
}

void KRRecordListController::searchReply(const KRResult& result, const KRError& error) {
    phoneTextField_->resignFirstResponder();
    if (error) {
        MessageHUD::showError(error.domain());
    } else {
        // Built aside and swapped in whole, so a failed search leaves the earlier results in
        // place.
        QList<Record> found;
        for (const QJsonObject& item :
             KRValue::dictionariesOf(result->value(QStringLiteral("data")))) {
            auto record = std::make_shared<KRRecord>(KRRecord::fromDictionary(item));
            // Overwrites whatever number the item carried, so all rows of one search show the
            // number asked for.
            record->recordPhone = searchedPhone_;
            // A reply knows nothing of this phone's files, so the store decides which icon the row
            // starts with.
            record->recordStatus =
                isDownloadedWithRecord(*record) ? KRRecord::Downloaded : KRRecord::NotDownloaded;
            found << record;
        }
        searchRecordListArray_ = found;
    }
    if (searchRecordListArray_.isEmpty()) {
        MessageHUD::showError(QStringLiteral("暂无录音记录"));
    }
    recordListTableView_->reloadData();
    // Scrolling comes after the reload, when the table knows the new rows, and is skipped without
    // results, as row 0 of section 0 might then not exist or belong to the other list.
    if (!searchRecordListArray_.isEmpty()) {
        recordListTableView_->scrollToRowAtIndexPath({0, 0}, ui::ScrollPosition::Top, true);
    }
    checkoutDefaultPage();
}

void KRRecordListController::checkoutDefaultPage() {
    // The hint is found again by its tag and not kept in a field, so repeated calls add it once at
    // most. Call this after each change that can empty or fill a list.
    ui::View* shown = recordListTableView_->viewWithTag(kHintTag);
    if (!searchRecordListArray_.isEmpty() || !historyRecordListArray_.isEmpty()) {
        if (shown) {
            shown->removeFromSuperview();
            shown->deleteLater();
        }
        return;
    }
    if (shown) {
        return;
    }
    const qreal w = recordListTableView_->bounds().width();
    auto* hint = new ui::Label;
    // In a table 600 high the label starts at 200 and ends at the middle, 300.
    hint->setFrame(QRectF(0, recordListTableView_->bounds().height() / 2 - 100, w, 100));
    hint->setFont(fonts::systemFont(14));
    hint->setTextColor(recordlist::grey(153));
    hint->setTextAlignment(Qt::AlignCenter);
    hint->setNumberOfLines(0);
    hint->setText(
        QStringLiteral("从Tolvena中拨出的电话,都有自动录音\n您可以用于举证,处理客户纠纷"));
    hint->setTag(kHintTag);
    recordListTableView_->addSubview(hint);
}

// The one mapping from sections to lists; the row counts, headers, cells and taps go through it.
// With results, section 0 is the search and section 1 the stored recordings; without results the
// stored ones move up to section 0. Null means that no list stands behind the section, as with the
// single empty section of a table without recordings.
QList<KRRecordListController::Record>* KRRecordListController::listOfSection(int section) {
    if (!searchRecordListArray_.isEmpty()) {
        if (section == 0) {
            return &searchRecordListArray_;
        }
        return section == 1 && !historyRecordListArray_.isEmpty() ? &historyRecordListArray_
                                                                  : nullptr;
    }
    return section == 0 && !historyRecordListArray_.isEmpty() ? &historyRecordListArray_ : nullptr;
}

ui::IndexPath KRRecordListController::indexPathOf(const Record& record) const {
    if (!record) {
        return {-1, -1};
    }
    // Compares the shared pointers and not the addresses of the recordings, so two rows for the
    // same recording are told apart. A record in neither list gives {-1, -1}, which refreshRow()
    // ignores.
    if (const qsizetype row = searchRecordListArray_.indexOf(record); row >= 0) {
        return {0, int(row)};
    }
    if (const qsizetype row = historyRecordListArray_.indexOf(record); row >= 0) {
        return {historySection(), int(row)};
    }
    return {-1, -1};
}

void KRRecordListController::refreshRow(const ui::IndexPath& path) {
    if (path.section >= 0 && path.row >= 0) {
        recordListTableView_->reloadRowsAtIndexPaths({path});
    }
}

void KRRecordListController::forgetPlaying() {
    // The three go together: isPlayingFile() takes a set record to mean that the key is valid too.
    currentPlayingRecord_.reset();
    currentPlayingIndexPath_ = {-1, -1};
    currentPlayingKey_.clear();
}

void KRRecordListController::stopPlaying() {
    if (!currentPlayingRecord_) {
        return;
    }
    // The key it was started under: one made up from the address may name no player.
    AVAudioPlayerManager::sharedInstance()->stopMusic(currentPlayingKey_);
    // Held in a local because forgetPlaying() resets the member. The row is looked up afresh,
    // since the lists may have changed since playback began and the kept index path may point at
    // another record.
    const Record stopped = currentPlayingRecord_;
    stopped->recordStatus = KRRecord::Downloaded;
    forgetPlaying();
    refreshRow(indexPathOf(stopped));
}

bool KRRecordListController::playRecordWithRecord(const Record& record) {
    // Returns false both for a recording without a stored path and for a file that does not start;
    // the caller treats either as a lost file.
    const QString path = getRecordFileNameWithRecord(*record);
    if (CustomStringUtils::isBlankString(path)) {
        return false;
    }
    AVAudioPlayerManager* manager = AVAudioPlayerManager::sharedInstance();
    // A kept player whose file has gone is handed back without playing.
    const audio::Player* player = manager->playingMusic(path);
    if (!player || !player->isPlaying()) {
        return false;
    }
    manager->setAvAudioPlayerManagerDelegate(this);
    // Taken from the path just played, because stopPlaying() stops by this key and isPlayingFile()
    // matches callbacks against it. The caller sets the record and its row.
    currentPlayingKey_ = recordlist::playerKeyOf(path);
    return true;
}

void KRRecordListController::downloadRecordWithRecord(const Record& record) {
    // Kept in the field so that the tap handler can pick up the new download and follow it.
    downloadTask_ = recordlist::startDownload(record);
}

void KRRecordListController::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                     const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    // A tap may name a section or row that no longer exists, so both are checked before the list
    // is read.
    QList<Record>* list = listOfSection(path.section);
    if (!list || path.row < 0 || path.row >= list->size()) {
        return;
    }
    // A copy of the shared pointer, which keeps the record alive whatever happens to the list
    // while the tap is handled.
    const Record record = list->at(path.row);
    switch (record->recordStatus) {
        case KRRecord::NotDownloaded: {
            http::Download* running = recordlist::runningDownloads().value(record->recordUrl);
            if (!running) {
                downloadRecordWithRecord(record);
                running = downloadTask_;
                uploadCountEventWithId(QStringLiteral("b_clickDownloadRecord"), QString());
            }
            // Joins a download still running from an earlier tap, here or on an earlier screen.
            record->recordStatus = KRRecord::Downloading;
            // One record is followed once per screen. Without the check, tapping a running row
            // twice, off and on again, would connect a second set of handlers to the same
            // download.
            if (running && !following_.contains(record.get())) {
                follow(running, record);
            }
            break;
        }
        case KRRecord::Downloading:
            // Changes the mark on the row and nothing else: the transfer runs on, the next tap
            // joins it, and a good end still turns the record to downloaded.
            record->recordStatus = KRRecord::NotDownloaded;
            break;
        case KRRecord::Downloaded: {
            // One recording plays at a time. The old one must be stopped before the new one
            // starts, because stopPlaying() clears the fields that are set again below.
            if (currentPlayingRecord_) {
                stopPlaying();
                // Counted by the section tapped, not by the list: with no search shown the
                // downloaded recordings fill section 0 and count as its plays.
                uploadCountEventWithId(path.section == 0 ? QStringLiteral("b_playRecord")
                                                         : QStringLiteral("b_historyPlayRecord"),
                                       QString());
            }
            if (playRecordWithRecord(record)) {
                record->recordStatus = KRRecord::Playing;
                currentPlayingRecord_ = record;
                currentPlayingIndexPath_ = path;
            } else {
                // Cleared from the caches, or damaged: the courier may need it, and can have
                // it again only by downloading it.
                fileLost(record);
            }
            break;
        }
        case KRRecord::Playing:
            stopPlaying();
            break;
        default:
            break;
    }
    refreshRow(path);
}

// The record follows the download to its end, also when the screen has gone by then: the
// screen's rows are refreshed only while it is there.
void KRRecordListController::follow(http::Download* running, const Record& record) {
    // Keyed by the bare address of the record. The handlers hold the shared pointer, so that
    // address cannot pass to a new record while it is in the set.
    following_.insert(record.get());
    // The handlers are bound to the download, which may outlive the screen; the guarded pointer
    // turns null when the screen is deleted and is tested before each use.
    QPointer<KRRecordListController> screen(this);
    connect(running, &http::Download::progress, running,
            [record, screen](qint64 received, qint64 total) {
                // With a total of zero or less there is no fraction to compute, and the last one
                // stays. 50 of 200 bytes give 0.25.
                if (total > 0) {
                    record->recordDownloadProgress = double(received) / double(total);
                }
                if (screen) {
                    screen->recordChanged(record);
                }
            });
    connect(running, &http::Download::finished, running,
            [record, screen, running](const http::Error& error) {
                if (screen) {
                    screen->following_.remove(record.get());
                }
                if (!error.isNull()) {
                    if (screen) {
                        MessageHUD::showError(recordlist::failureText(error));
                    }
                    return;
                }
                // No error but no file either counts as not downloaded, by the same test that
                // decides whether the entry is stored.
                record->recordStatus =
                    running->filePath().isEmpty() ? KRRecord::NotDownloaded : KRRecord::Downloaded;
                if (screen) {
                    screen->recordChanged(record);
                }
            });
}

// Shows the record where it stands now: the lists may have changed since the download began.
void KRRecordListController::recordChanged(const Record& record) {
    refreshRow(indexPathOf(record));
}

bool KRRecordListController::isPlayingFile(const QUrl& fileUrl) const {
    // The leading slash makes the match start at a whole folder name: the key "rec/a.wav" fits
    // "/Caches/rec/a.wav" but not "/Caches/oldrec/a.wav".
    return currentPlayingRecord_ &&
           fileUrl.toLocalFile().endsWith(QLatin1Char('/') + currentPlayingKey_);
}

void KRRecordListController::AVAPMD_audioPlayerDidFinishWithFileUrl(const QUrl& fileUrl) {
    // A late callback for a recording stopped earlier must not reset the one playing now.
    if (!isPlayingFile(fileUrl)) {
        return;
    }
    const Record finished = currentPlayingRecord_;
    finished->recordStatus = KRRecord::Downloaded;
    forgetPlaying();
    refreshRow(indexPathOf(finished));
}

void KRRecordListController::AVAPMD_audioPlayerDidFailWithFileUrl(const QUrl& fileUrl) {
    if (!isPlayingFile(fileUrl)) {
        return;
    }
    const Record failed = currentPlayingRecord_;
    // Forgotten before the cause is known, as playback is over in either case; the local keeps the
    // record for the steps below.
    forgetPlaying();
    if (!AVAudioPlayerManager::isPlayable(getRecordFileNameWithRecord(*failed))) {
        fileLost(failed);
        return;
    }
    // The file is whole; the sound output gave up. The recording can be played again.
    failed->recordStatus = KRRecord::Downloaded;
    refreshRow(indexPathOf(failed));
    MessageHUD::showError(QStringLiteral("录音播放失败"));
}

void KRRecordListController::fileLost(const Record& record) {
    KRRecordListStore::forgetFile(record->recordUrl);
    // The same recording may show twice, under "搜索结果" and under "已下载录音".
    for (const QList<Record>* list : {&searchRecordListArray_, &historyRecordListArray_}) {
        for (const Record& shown : *list) {
            // Matched by address, so every row of the recording changes, not just the one tapped.
            // A row with a download under way is left alone, since it is already fetching the file
            // anew.
            if (shown->recordUrl == record->recordUrl &&
                shown->recordStatus != KRRecord::Downloading) {
                shown->recordStatus = KRRecord::NotDownloaded;
                shown->recordFilePath.clear();
                refreshRow(indexPathOf(shown));
            }
        }
    }
    MessageHUD::showError(QStringLiteral("录音文件无法播放，请重新下载"));
}

bool KRRecordListController::canEditRowAtIndexPath(ui::TableView* tableView,
                                                   const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    // Search results cannot be deleted: what a deletion removes is the stored entry, and those are
    // listed in the history section.
    return !historyRecordListArray_.isEmpty() && path.section == historySection();
}

QString KRRecordListController::titleForDeleteConfirmationButton(ui::TableView* tableView,
                                                                 const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return QStringLiteral("删除");
}

void KRRecordListController::commitEditingStyle(ui::TableView* tableView,
                                                ui::CellEditingStyle style,
                                                const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    // Checked again here, because path.row is used as an index into the history list and would hit
    // a wrong record if the path lay in the search section.
    if (style != ui::CellEditingStyle::Delete || !canEditRowAtIndexPath(tableView, path) ||
        path.row < 0 || path.row >= historyRecordListArray_.size()) {
        return;
    }
    uploadCountEventWithId(QStringLiteral("b_deleteRecord"), QString());
    // The list shrinks before the table is told, so the row count it asks for next already agrees
    // with the deletion.
    const Record deleted = historyRecordListArray_.takeAt(path.row);
    // A recording is its address on this screen: its row under "搜索结果" plays the same
    // recording as the entry deleted, and stops with it.
    if (currentPlayingRecord_ && currentPlayingRecord_->recordUrl == deleted->recordUrl) {
        currentPlayingRecord_->recordStatus = KRRecord::Downloaded;
        // Cleared before the music stops, so that a callback raised by the stop finds nothing
        // playing and is ignored.
        forgetPlaying();
        AVAudioPlayerManager::sharedInstance()->stopAllMusic();
    }
    Record match;
    // The first search result with the same address is remembered now and refreshed after the
    // table has taken in the deletion.
    for (const Record& record : std::as_const(searchRecordListArray_)) {
        if (record->recordUrl == deleted->recordUrl) {
            match = record;
            break;
        }
    }
    // With the last row its whole section disappears, which removing a single row does not
    // express, so the table is then reloaded in full.
    if (!historyRecordListArray_.isEmpty()) {
        recordListTableView_->deleteRowsAtIndexPaths({path}, ui::RowAnimation::Fade);
    } else {
        recordListTableView_->reloadData();
    }
    checkoutDefaultPage();
    if (match) {
        // Its stored entry goes with the deletion, so the search row offers the download again.
        match->recordStatus = KRRecord::NotDownloaded;
        refreshRow(indexPathOf(match));
    }
    // The file stays in the caches folder; only the entry goes. It is the courier's still:
    // another courier's login takes it with the listed ones.
    KRRecordListStore::removeFirst(deleted->recordUrl);
}

int KRRecordListController::numberOfSectionsInTableView(ui::TableView* tableView) {
    Q_UNUSED(tableView);
    const int sections =
        (searchRecordListArray_.isEmpty() ? 0 : 1) + (historyRecordListArray_.isEmpty() ? 0 : 1);
    // Two filled lists give 2 sections and one gives 1; with none the table still reports 1, which
    // listOfSection() leaves without rows.
    return std::max(1, sections);
}

int KRRecordListController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    const QList<Record>* list = listOfSection(section);
    return list ? int(list->size()) : 0;
}

ui::TableViewCell* KRRecordListController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                 const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRRecordListCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRRecordListCell::kReuseIdentifier));
    if (!cell) {
        cell = new KRRecordListCell;
    }
    const QList<Record>* list = listOfSection(path.section);
    // A path outside the lists still gets a cell, just not filled, as the table is owed one for
    // each row it asks about.
    if (list && path.row >= 0 && path.row < list->size()) {
        cell->loadRecordListCell(*list->at(path.row));
    }
    return cell;
}

qreal KRRecordListController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                      const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return recordlist::kRowHeight;
}

qreal KRRecordListController::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    // Has to agree with viewForHeaderInSection(): no list means no height here and no view there.
    return listOfSection(section) ? recordlist::kHeaderHeight : 0;
}

ui::View* KRRecordListController::viewForHeaderInSection(ui::TableView* tableView, int section) {
    const QList<Record>* list = listOfSection(section);
    if (!list) {
        return nullptr;
    }
    const qreal w = tableView->bounds().width();
    auto* header = new ui::View(QRectF(0, 0, w, recordlist::kHeaderHeight));
    header->setBackgroundColor(recordlist::grey(238));
    auto* title = new ui::Label;
    title->setFrame(QRectF(15, 16, w - 15, 14));
    title->setFont(fonts::systemFont(14));
    title->setTextColor(recordlist::grey(188));
    // Decided by which list came back and not by the section number, because section 0 holds the
    // stored recordings when there are no search results.
    title->setText(list == &searchRecordListArray_ ? QStringLiteral("搜索结果")
                                                   : QStringLiteral("已下载录音"));
    header->addSubview(title);
    return header;
}

void KRRecordListController::scrollViewDidScroll(ui::ScrollView* scrollView) {
    Q_UNUSED(scrollView);
    // Scrolling the list puts the keyboard away, but only while the phone field holds it; later
    // scroll events then do nothing.
    if (ui::Keyboard::firstResponder() == phoneTextField_) {
        phoneTextField_->resignFirstResponder();
    }
}
