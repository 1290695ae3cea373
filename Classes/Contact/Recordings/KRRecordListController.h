#pragma once

#include "KRRecord.h"

#include "Base/AVAudioPlayerManager.h"
#include "Base/BaseViewController.h"
#include "Http/Download.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/TextField.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <memory>

class KRInterface;
namespace ui {
class Label;
}

// The call recordings "录音记录": the recordings of the calls with one customer, looked up
// by number, downloaded into the caches folder and played there, and the list of downloaded
// ones, which outlives the screen and the launch.
class KRRecordListController : public BaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::TextFieldDelegate,
                               public KRInterfaceDelegate,
                               public AVAudioPlayerManagerDelegate {
    Q_OBJECT
public:
    using Record = std::shared_ptr<KRRecord>;

    // The empty-page hint's tag.
    static constexpr qint64 kHintTag = 12345;
    // An idle download is given up after this long.
    static constexpr int kDownloadTimeoutMs = 60000;

    KRRecordListController();
    ~KRRecordListController() override;

    // Stops every download still running, whichever screen started it: nothing of it is
    // listed or left in the caches folder afterwards.
    static void cancelDownloads();

    // The downloaded list "UserRecordList": a downloaded recording put in front, whether a
    // recording is listed with its file, and that file's path (empty when none).
    static void saveRecordListWithRecord(const KRRecord& record, const QString& filePath);
    static bool isDownloadedWithRecord(const KRRecord& record);
    static QString getRecordFileNameWithRecord(const KRRecord& record);

    ui::View* customerView() const { return customerView_; }
    ui::TextField* phoneTextField() const { return phoneTextField_; }
    ui::TableView* recordListTableView() const { return recordListTableView_; }
    const QList<Record>& searchRecordListArray() const { return searchRecordListArray_; }
    const QList<Record>& historyRecordListArray() const { return historyRecordListArray_; }
    Record currentPlayingRecord() const { return currentPlayingRecord_; }
    ui::IndexPath currentPlayingIndexPath() const { return currentPlayingIndexPath_; }
    http::Download* downloadTask() const { return downloadTask_; }
    // The facade of the search; its replies are the ones the screen reads.
    KRInterface* recordListInterface() const { return recordListInterface_.get(); }

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    void AVAPMD_audioPlayerDidFinishWithFileUrl(const QUrl& fileUrl) override;
    void AVAPMD_audioPlayerDidFailWithFileUrl(const QUrl& fileUrl) override;

    using ui::TableViewDataSource::numberOfRowsInSection;
    int numberOfSectionsInTableView(ui::TableView* tableView) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    bool canEditRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void commitEditingStyle(ui::TableView* tableView, ui::CellEditingStyle style,
                            const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    QString titleForDeleteConfirmationButton(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView* scrollView) override;

    bool textFieldShouldChangeCharacters(ui::TextField* field, int location, int length,
                                         const QString& text) override;
    bool textFieldShouldReturn(ui::TextField* field) override;

protected:
    void viewDidLoad() override;

private:
    void onClickSearchRecord();
    void checkoutDefaultPage();
    // False when the file would not play.
    bool playRecordWithRecord(const Record& record);
    // The recording's file has gone or does not play: the courier is told, and every row of
    // the recording offers its download again.
    void fileLost(const Record& record);
    // Whether a player's file is the one the playing recording was started with.
    bool isPlayingFile(const QUrl& fileUrl) const;
    void downloadRecordWithRecord(const Record& record);
    void stopPlaying();
    void forgetPlaying();
    void searchReply(const KRResult& result, const KRError& error);
    void refreshRow(const ui::IndexPath& path);
    // Where the record shows now, or {-1, -1}.
    ui::IndexPath indexPathOf(const Record& record) const;
    // Which list a section shows; nullptr for the section of an empty screen.
    QList<Record>* listOfSection(int section);
    int historySection() const { return searchRecordListArray_.isEmpty() ? 0 : 1; }
    void follow(http::Download* running, const Record& record);
    void recordChanged(const Record& record);

    ui::View* customerView_ = nullptr;
    ui::TextField* phoneTextField_ = nullptr;
    ui::TableView* recordListTableView_ = nullptr;
    QList<Record> searchRecordListArray_;
    QList<Record> historyRecordListArray_;
    Record currentPlayingRecord_;
    ui::IndexPath currentPlayingIndexPath_{-1, -1};
    // The player key the playing recording was started under.
    QString currentPlayingKey_;
    std::unique_ptr<KRInterface> recordListInterface_;
    // The number the search out (or last answered) was sent for.
    QString searchedPhone_;
    QPointer<http::Download> downloadTask_;
    // Records that already follow their running download.
    QSet<const KRRecord*> following_;
};
