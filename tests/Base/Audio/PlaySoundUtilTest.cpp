/*
 * Checks which sounds the shared PlaySoundUtil plays and how long it keeps them. Each test
 * captures audio events, runs on a manual clock and compares the number of live system sounds with
 * one taken beforehand. Effects are disposed of by the clock, whereas a background sound stays
 * until the caller disposes of it through its id.
 */
#include "Audio/AudioRecord.h"
#include "Audio/SystemSound.h"
#include "Base/PlaySoundUtil.h"
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "KrBuildPaths.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using audio::EventKind;

TEST(PlaySoundUtilTest, PlaysResourceSoundsAndDisposesOfThemThreeSecondsLater) {
    struct Case {
        const char* name;
        bool plays;
    };
    const Case cases[] = {
        {"start.wav", true},
        {"stop.wav", true},
        {"vorlisha.wav", true},
        {"qrcode_completed_new.wav", true},
        {"missing.wav", false},
        {"start", false},  // the name carries its extension
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clk::ManualClockScope scope;
        audio::Capture capture;
        console::Capture console;
        // The checks below are relative to this count, so they hold whatever was alive before.
        const int live = audio::liveSystemSounds();

        PlaySoundUtil::sharePlaySoundUtil()->playingSoundEffectWith(c.name);

        QList<audio::Event> expected;
        if (c.plays) {
            expected << audio::Event{EventKind::SoundPlayed,
                                     QStringLiteral(KR_RESOURCES_DIR "/") + c.name};
        }
        // A name that cannot be played leaves no event, no console line and no live sound.
        EXPECT_EQ(capture.events(), expected);
        EXPECT_TRUE(console.lines().isEmpty());
        EXPECT_EQ(audio::liveSystemSounds(), live + (c.plays ? 1 : 0));
        // One millisecond short of the three seconds the sound must still be alive; the next step
        // reaches 3000 and it is gone.
        scope->advance(2999);
        EXPECT_EQ(audio::liveSystemSounds(), live + (c.plays ? 1 : 0));
        scope->advance(1);
        EXPECT_EQ(audio::liveSystemSounds(), live);
    }
}

TEST(PlaySoundUtilTest, PlaysTheToolkitsOwnSoundsByNameAndType) {
    const QString click = audio::toolkitResourcePath("keyclick", "wav");
    // Asserted first, since the playing cases below all expect this one path.
    ASSERT_TRUE(click.endsWith("/keyclick.wav")) << click.toStdString();
    struct Case {
        const char* name;
        const char* type;
        bool plays;
    };
    // The type may come with or without its dot, or already in the name; all three spellings reach
    // keyclick.wav. A name that climbs out of the folder with ../ plays nothing.
    const Case cases[] = {
        {"keyclick", "wav", true},
        {"keyclick", ".wav", true},
        {"keyclick.wav", "", true},
        {"keyclick", "aiff", false},
        {"start", "wav", false},  // the app's own sound is not the toolkit's
        {"../../../Resources/start", "wav", false},
        {"", "wav", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.type);
        clk::ManualClockScope scope;
        audio::Capture capture;
        console::Capture console;
        const int live = audio::liveSystemSounds();

        PlaySoundUtil::sharePlaySoundUtil()->playingSystemSoundEffectWith(c.name, c.type);

        QList<audio::Event> expected;
        if (c.plays) {
            expected << audio::Event{EventKind::SoundPlayed, click};
        }
        EXPECT_EQ(capture.events(), expected);
        EXPECT_TRUE(console.lines().isEmpty());
        EXPECT_EQ(audio::liveSystemSounds(), live + (c.plays ? 1 : 0));
        scope->advance(2999);
        EXPECT_EQ(audio::liveSystemSounds(), live + (c.plays ? 1 : 0));
        scope->advance(1);
        EXPECT_EQ(audio::liveSystemSounds(), live);
    }
}

TEST(PlaySoundUtilTest, VibratesAndKeepsABackgroundSoundUntilDisposed) {
    clk::ManualClockScope scope;
    audio::Capture capture;
    PlaySoundUtil* util = PlaySoundUtil::sharePlaySoundUtil();
    const int live = audio::liveSystemSounds();

    util->playingVibrate();
    const audio::SoundId kept = util->playingBgSoundEffectWith("vorlisha.wav");
    // A failed start returns 0 and adds no sound, so the live + 1 below stands for kept alone.
    EXPECT_EQ(util->playingBgSoundEffectWith("missing.wav"), 0u);
    // More than three times the span after which an effect would be gone.
    scope->advance(10000);

    ASSERT_NE(kept, 0u);
    EXPECT_EQ(capture.events(),
              (QList<audio::Event>{{EventKind::Vibrated, {}},
                                   {EventKind::SoundPlayed, KR_RESOURCES_DIR "/vorlisha.wav"}}));
    EXPECT_EQ(audio::liveSystemSounds(), live + 1);
    util->disposeSoundID(kept);
    EXPECT_EQ(audio::liveSystemSounds(), live);
}

}  // namespace
