/*
 * Checks audio::Player, which plays WAV files, and the short system sounds, by what they report
 * instead of by ear. A manual clock moves playback on, audio::Capture collects the events with
 * their paths, and a delegate notes how each playback ended. The player tests write their own file
 * of a known length, so the millisecond at which it must finish can be worked out.
 */
#include "Audio/AudioRecord.h"
#include "Audio/Player.h"
#include "Audio/SystemSound.h"
#include "Clock/ManualClock.h"
#include "ClockSetting.h"
#include "KrBuildPaths.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "WavFixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <memory>

namespace {

using audio::EventKind;

// Keeps one entry per call, so a test can tell a single finish from a repeated one, as well as
// success from failure.
class Finishes : public QObject, public audio::PlayerDelegate {
public:
    QList<bool> flags;
    void audioPlayerDidFinishPlaying(audio::Player*, bool successfully) override {
        flags << successfully;
    }
};

class PlayerTest : public ::testing::Test {
protected:
    // Remembers the path for kinds() and for the test that deletes the file. The result is null
    // when the file cannot be opened, so callers check it before use.
    std::unique_ptr<audio::Player> openPlayer(int durationMs) {
        path = krtest::writeWav(krtest::tempDir() + "/rec.wav", durationMs);
        std::unique_ptr<audio::Player> player(audio::Player::open(QUrl::fromLocalFile(path)));
        if (player) {
            player->setDelegate(&finishes);
        }
        return player;
    }
    // Besides listing the kinds in order, it checks that each event belongs to the file this test
    // opened last.
    QList<EventKind> kinds() const {
        QList<EventKind> out;
        for (const audio::Event& e : capture.events()) {
            EXPECT_EQ(e.path, path);
            out << e.kind;
        }
        return out;
    }

    clk::ManualClockScope scope;
    audio::Capture capture;
    // The player gets only a pointer to this. Players are locals of the test bodies, so they are
    // gone before the fixture and its delegate are.
    Finishes finishes;
    QString path;
};

TEST_F(PlayerTest, PlaysOnTheClockPausesAndFinishesOnce) {
    auto player = openPlayer(1000);
    ASSERT_TRUE(player);
    EXPECT_DOUBLE_EQ(player->duration(), 1.0);

    ASSERT_TRUE(player->play());
    scope->advance(300);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.3);
    player->pause();
    // Paused time does not count. After 300 ms played, 700 remain, reached below as 699 and then
    // 1.
    scope->advance(5000);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.3);
    EXPECT_TRUE(finishes.flags.isEmpty());

    player->play();
    scope->advance(699);
    EXPECT_TRUE(player->isPlaying());
    scope->advance(1);

    EXPECT_FALSE(player->isPlaying());
    // Playing to the end puts the place back at the start, unlike pause and stop, which keep it.
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
    EXPECT_EQ(finishes.flags, QList<bool>{true});
    EXPECT_EQ(kinds(), (QList<EventKind>{EventKind::PlayerStarted, EventKind::PlayerPaused,
                                         EventKind::PlayerStarted, EventKind::PlayerFinished}));
}

TEST_F(PlayerTest, StopKeepsThePlaceAndTellsNobody) {
    auto player = openPlayer(1000);
    ASSERT_TRUE(player);
    player->play();
    scope->advance(400);
    player->stop();
    scope->advance(5000);
    EXPECT_TRUE(finishes.flags.isEmpty());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.4);

    ASSERT_TRUE(player->play());
    // Play goes on from 0.4 s, so the remaining 600 ms finish the file. The delegate hears of this
    // end only, not of the stop.
    scope->advance(600);
    EXPECT_EQ(finishes.flags, QList<bool>{true});
    EXPECT_EQ(kinds(), (QList<EventKind>{EventKind::PlayerStarted, EventKind::PlayerStopped,
                                         EventKind::PlayerStarted, EventKind::PlayerFinished}));
}

// The phone's clock set back or forward while a recording plays: the place goes on as the
// sound does, and what a pause keeps is where the sound stood.
TEST_F(PlayerTest, ThePlaceFollowsTheSoundWhateverTheClockIsSetTo) {
    for (const krtest::ClockSetting& c : krtest::ClockSetting::all()) {
        SCOPED_TRACE(c.name);
        // The delegate is shared by all rounds of the loop, so the finish noted in the last one
        // has to go.
        finishes.flags.clear();
        auto player = openPlayer(1000);
        ASSERT_TRUE(player);
        ASSERT_TRUE(player->play());
        scope->advance(300);
        // Changes what the clock reads without playing anything. The place must be 300 + 100 = 400
        // ms whatever the step, and 599 + 1 ms more then reach the end.
        scope->setNowMs(scope->nowMs() + c.stepMs);
        scope->advance(100);
        EXPECT_DOUBLE_EQ(player->currentTime(), 0.4);
        player->pause();
        EXPECT_DOUBLE_EQ(player->currentTime(), 0.4);
        player->play();
        scope->advance(599);
        EXPECT_TRUE(player->isPlaying());
        scope->advance(1);
        EXPECT_EQ(finishes.flags, QList<bool>{true});
    }
}

TEST_F(PlayerTest, AFileThatGoesAwayWhilePlayingBreaksOff) {
    auto player = openPlayer(1000);
    ASSERT_TRUE(player);
    player->play();
    scope->advance(500);
    ASSERT_TRUE(QFile::remove(path));
    scope->advance(500);

    // The delegate is still told, once, but with false, and the event is PlayerFailed in place of
    // PlayerFinished. The same player then refuses to prepare or play.
    EXPECT_EQ(finishes.flags, QList<bool>{false});
    EXPECT_EQ(kinds(), (QList<EventKind>{EventKind::PlayerStarted, EventKind::PlayerFailed}));
    EXPECT_FALSE(player->prepareToPlay());
    EXPECT_FALSE(player->play());
}

TEST_F(PlayerTest, OpensOnlyLocalWavFiles) {
    const QString dir = krtest::tempDir();
    QFile text(dir + "/note.wav");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound");
    // Closing flushes the text to disk, so the player meets a file with the right suffix and the
    // wrong content, not an empty one.
    text.close();
    const QUrl urls[] = {
        QUrl("http://127.0.0.1/rec.wav"),
        QUrl::fromLocalFile(dir + "/missing.wav"),
        QUrl::fromLocalFile(dir + "/note.wav"),
        QUrl::fromLocalFile(dir),
    };
    for (const QUrl& url : urls) {
        SCOPED_TRACE(url.toString().toStdString());
        std::unique_ptr<audio::Player> player(audio::Player::open(url));
        EXPECT_FALSE(player);
    }
}

TEST(SystemSoundTest, PlaysRecordsAndDisposes) {
    audio::Capture capture;
    const QString start = QStringLiteral(KR_SOURCE_DIR "/Resources/start.wav");
    // Sounds created elsewhere in the same process may still be live, so the checks compare with
    // this count instead of with 0.
    const int live = audio::liveSystemSounds();

    const audio::SoundId id = audio::createSystemSound(start);
    // 0 is what createSystemSound returns on failure, as the last two checks show.
    ASSERT_NE(id, 0u);
    EXPECT_NE(id, audio::kVibrate);
    audio::playSystemSound(id);
    audio::playSystemSound(audio::kVibrate);
    audio::playSystemSound(id + 1000);  // never created
    EXPECT_EQ(audio::liveSystemSounds(), live + 1);
    audio::disposeSystemSound(id);
    audio::playSystemSound(id);  // gone

    // Four plays leave two events: an id never created and one already disposed of are ignored
    // without a trace.
    EXPECT_EQ(capture.events(), (QList<audio::Event>{{EventKind::SoundPlayed, start},
                                                     {EventKind::Vibrated, QString()}}));
    EXPECT_EQ(audio::liveSystemSounds(), live);
    EXPECT_EQ(audio::createSystemSound(QStringLiteral(KR_SOURCE_DIR "/README.md")), 0u);
    EXPECT_EQ(audio::createSystemSound(QStringLiteral(KR_SOURCE_DIR "/Resources/none.wav")), 0u);
}

}  // namespace
