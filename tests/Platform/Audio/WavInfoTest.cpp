/*
 * Feeds audio::parseWav a table of intact and damaged WAV files held in memory and compares
 * validity and duration. Most cases start from the bytes of a fixture file and alter one thing,
 * through withField() or by cutting, inserting or replacing bytes.
 */
#include "Audio/WavInfo.h"
#include "WavFixture.h"

#include <gtest/gtest.h>
#include <QtEndian>
#include <functional>

namespace {

// Offsets in the fixture's header.
constexpr int kByteRate = 28;
// These positions hold for a header whose format chunk follows WAVE directly: its size sits after
// 12 bytes of RIFF header and a 4-byte name, at 16.
constexpr int kFmtSize = 16;
constexpr int kDataSize = 40;

// A 500 ms file with one 32-bit header field changed.
QByteArray withField(int at, quint32 value) {
    QByteArray bytes = krtest::wavBytes(500);
    // RIFF stores numbers with the low byte first, so the value is written that way whatever the
    // machine's own order.
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

TEST(WavInfoTest, ReadsTheHeaderAndRefusesOneThatDoesNotAddUp) {
    struct Case {
        const char* name;
        std::function<QByteArray()> bytes;
        bool valid;
        qint64 durationMs;
    };
    // Cutting 4000 bytes halves 500 ms, so the fixture holds 16 bytes per millisecond. A data size
    // past the end is cut to what the file has, but the same size on the format chunk makes the
    // file invalid.
    const Case cases[] = {
        {"a plain file", [] { return krtest::wavBytes(500); }, true, 500},
        {"16 kHz", [] { return krtest::wavBytes(250, 16000); }, true, 250},
        {"data cut short by the file's end", [] { return krtest::wavBytes(500).chopped(4000); },
         true, 250},
        {"an odd-sized chunk before the data, padded to even",
         [] {
             // The inserted chunk gives its size as 3 yet takes 4 bytes after its header, for the
             // padding to even. A reader that skipped only 3 would miss the data chunk behind it.
             // The length 8 is passed because the text contains zero bytes.
             QByteArray b = krtest::wavBytes(100);
             QByteArray extra("LIST");
             extra.append("\x03\0\0\0abc\0", 8);
             return b.insert(36, extra);
         },
         true, 100},
        {"no data in the data chunk", [] { return krtest::wavBytes(0); }, false, 0},
        {"a byte rate of 0", [] { return withField(kByteRate, 0); }, false, 0},
        {"a format chunk too small", [] { return withField(kFmtSize, 8); }, false, 0},
        {"data before any format",
         [] { return QByteArray("RIFF\0\0\0\0WAVEdata\4\0\0\0abcd", 24); }, false, 0},
        {"a chunk size past the end", [] { return withField(kFmtSize, 0xFFFFFFFF); }, false, 0},
        {"a data size past the end is held to the file",
         [] { return withField(kDataSize, 0xFFFFFFFF); }, true, 500},
        {"not RIFF", [] { return krtest::wavBytes(500).replace(0, 4, "RIFX"); }, false, 0},
        {"not WAVE", [] { return krtest::wavBytes(500).replace(8, 4, "AVI "); }, false, 0},
        {"empty", [] { return QByteArray(); }, false, 0},
        {"header start only", [] { return krtest::wavBytes(500).left(20); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const audio::WavInfo info = audio::parseWav(c.bytes());
        EXPECT_EQ(info.valid, c.valid);
        EXPECT_EQ(info.durationMs(), c.durationMs);
    }
}

}  // namespace
