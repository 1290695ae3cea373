/*
 * Exercises the shared player manager on WAV files written to a temporary caches folder, with a
 * manual clock driving playback. The part of a stored path after "Caches/" is looked up in the
 * current caches folder, so one path string can reach different files as the data root moves.
 * Results are read from the returned players, the captured audio events and the delegate's two
 * lists of file URLs.
 */
#include "Audio/AudioRecord.h"
#include "Base/AVAudioPlayerManager.h"
#include "Clock/ManualClock.h"
#include "Files/Files.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "WavFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

using audio::EventKind;

class Finished : public QObject, public AVAudioPlayerManagerDelegate {
public:
    QList<QUrl> urls;
    QList<QUrl> failed;
    void AVAPMD_audioPlayerDidFinishWithFileUrl(const QUrl& url) override { urls << url; }
    void AVAPMD_audioPlayerDidFailWithFileUrl(const QUrl& url) override { failed << url; }
};

// Recordings live in the caches folder of a fresh data root; the stored paths name an old
// install's folder, since only the part after "Caches/" counts.
class AVAudioPlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        files::setDataRoot(krtest::tempDir());
        manager->setAvAudioPlayerManagerDelegate(&finished);
    }
    // The manager outlives the fixture, so playback is stopped while the manual clock and the
    // delegate still exist, and before the data root is put back.
    void TearDown() override {
        manager->stopAllMusic();
        files::setDataRoot(QString());
    }
    // Writes the sound into the current caches folder but returns a path in the old one: key
    // reuse.wav gives /old/install/Library/Caches/reuse.wav, which the manager has to map back.
    QString recording(const QString& key, int ms = 1000) {
        krtest::writeWav(QDir(files::cachesDirectory()).filePath(key), ms);
        return "/old/install/Library/Caches/" + key;
    }

    clk::ManualClockScope scope;
    audio::Capture capture;
    Finished finished;
    AVAudioPlayerManager* manager = AVAudioPlayerManager::sharedInstance();
};

TEST_F(AVAudioPlayerManagerTest, ACachedPlayerIsReusedNotRestarted) {
    const QString path = recording("reuse.wav");

    audio::Player* first = manager->playingMusic(path);
    ASSERT_TRUE(first);
    scope->advance(300);
    // Asking again while it plays gives the same player with its position kept: 300 ms on the
    // clock is 0.3 s.
    EXPECT_EQ(manager->playingMusic(path), first);
    EXPECT_DOUBLE_EQ(first->currentTime(), 0.3);

    manager->stopMusic("reuse.wav");
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(manager->playingMusic(path), first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(manager->musicPlayers().value("reuse.wav"), first);

    const QString file = QDir(files::cachesDirectory()).filePath("reuse.wav");
    // playingMusic was called three times but started playback twice; the call made while the
    // sound was already playing leaves no event.
    EXPECT_EQ(capture.events(), (QList<audio::Event>{{EventKind::PlayerStarted, file},
                                                     {EventKind::PlayerStopped, file},
                                                     {EventKind::PlayerStarted, file}}));
}

// A playback that broke off (its file went) is told apart from one played to its end.
TEST_F(AVAudioPlayerManagerTest, APlaybackThatBrokeOffIsToldAsAFailure) {
    const QString whole = recording("whole.wav", 500);
    const QString broken = recording("broken.wav", 500);

    ASSERT_TRUE(manager->playingMusic(whole));
    ASSERT_TRUE(manager->playingMusic(broken));
    // Removed while both are playing. Advancing 1000 ms then passes the end of both 500 ms
    // recordings, so each has reported to its own list.
    QFile::remove(QDir(files::cachesDirectory()).filePath("broken.wav"));
    scope->advance(1000);

    EXPECT_EQ(
        finished.urls,
        QList<QUrl>{QUrl::fromLocalFile(QDir(files::cachesDirectory()).filePath("whole.wav"))});
    EXPECT_EQ(
        finished.failed,
        QList<QUrl>{QUrl::fromLocalFile(QDir(files::cachesDirectory()).filePath("broken.wav"))});
    EXPECT_FALSE(AVAudioPlayerManager::isPlayable(broken));
    EXPECT_TRUE(AVAudioPlayerManager::isPlayable(whole));
}

TEST_F(AVAudioPlayerManagerTest, RefusesPathsThatDoNotNameAPlayableCachedFile) {
    const QString root = files::dataRoot();
    krtest::writeWav(root + "/outside.wav", 500);  // playable, but not a cached file
    const QString absolute = krtest::writeWav(krtest::tempDir() + "/abs.wav", 500);
    // Used twice: the path with the lower-case marker names this existing sound and is still
    // refused, while the last check reaches it through the proper marker, so a subfolder alone is
    // no reason to refuse.
    recording("sub/inside.wav");
    QFile text(QDir(files::cachesDirectory()).filePath("note.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound");
    text.close();

    const QString paths[] = {
        "/old/install/Library/rec.wav",                // no "Caches/"
        "/old/install/Library/Caches/",                // empty key
        "/old/install/Library/Caches/../outside.wav",  // leaves the caches folder
        "/old/install/Library/Caches/sub/../../outside.wav",
        "/old/install/Library/Caches/" + absolute,  // an absolute part
        "/old/install/Library/Caches/missing.wav",
        "/old/install/Library/Caches/note.wav",        // not a sound
        "/old/install/Library/caches/sub/inside.wav",  // the marker is case-sensitive
    };
    // Compared with a count taken here, not with zero, since the shared manager may hold players
    // from earlier tests.
    const auto before = manager->musicPlayers().size();
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(manager->playingMusic(path), nullptr);
    }
    EXPECT_EQ(manager->musicPlayers().size(), before);
    EXPECT_TRUE(capture.events().isEmpty());
    EXPECT_TRUE(manager->playingMusic("/old/install/Library/Caches/sub/inside.wav"));
}

TEST_F(AVAudioPlayerManagerTest, AMovedCachesFolderGetsAPlayerOfItsOwn) {
    const QString path = recording("moved.wav", 500);
    audio::Player* before = manager->playingMusic(path);
    ASSERT_TRUE(before);
    manager->stopMusic("moved.wav");

    // The stored path stays the same but the folder changes. A player cached by key alone would be
    // the old one, lasting 0.5 s instead of 0.7.
    files::setDataRoot(krtest::tempDir());
    recording("moved.wav", 700);
    audio::Player* after = manager->playingMusic(path);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->url(),
              QUrl::fromLocalFile(QDir(files::cachesDirectory()).filePath("moved.wav")));
    EXPECT_DOUBLE_EQ(after->duration(), 0.7);
}

}  // namespace
