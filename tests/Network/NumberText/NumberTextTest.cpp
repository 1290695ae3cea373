#include "KrBuildPaths.h"
#include "Network/KRNumberText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// Expected texts printed by the script engine itself (String(x)).
TEST(KRNumberText, DoublesPrintAsTheServicePrintsThem) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1, "-1"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {-2.0 / 3, "-0.6666666666666666"},
        {100, "100"},
        {1000000, "1000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e21, "1e+21"},
        {999999999999999900000.0, "999999999999999900000"},
        {1e-6, "0.000001"},
        {1e-7, "1e-7"},
        {0.0000012, "0.0000012"},
        {1.5e-7, "1.5e-7"},
        {0.000123, "0.000123"},
        {9007199254740992.0, "9007199254740992"},
        {9007199254740994.0, "9007199254740994"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {123.456, "123.456"},
        {-1.23456e-9, "-1.23456e-9"},
        {1e100, "1e+100"},
        {123e-20, "1.23e-18"},
        {4.35, "4.35"},
        {116.397128, "116.397128"},
        {39.916527, "39.916527"},
        {-0.5, "-0.5"},
        {2147483648.0, "2147483648"},
        {-9223372036854775808.0, "-9223372036854776000"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KRNumberText::fromDouble(c.value), QString::fromLatin1(c.text)) << c.text;
    }
}

// Expected texts from the reference in shortest-float.js.
TEST(KRNumberText, FloatsPrintAsTheirShortestTextAndReachTheServiceUnchanged) {
    struct Case {
        std::uint32_t bits;
        const char* text;
    } cases[] = {
        {0x42e8cb54, "116.397125"},  // 116.397128 read back as a float
        {0x421faa86, "39.916527"},  {0x3dcccccd, "0.1"},           {0x33d6bf95, "1e-7"},
        {0x4b800000, "16777216"},   {0x7f7fffff, "3.4028235e+38"}, {0x00800000, "1.1754944e-38"},
        {0x00000001, "1e-45"},      {0x6258d727, "1e+21"},         {0x4ceb79a3, "123456790"},
        {0xc1b40000, "-22.5"},      {0x358637bd, "0.000001"},      {0x3e99999a, "0.3"},
        {0x41b0fcd6, "22.123455"},  {0xc3340000, "-180"},          {0x501502f9, "10000000000"},
        {0x80000000, "0"},
    };
    for (const Case& c : cases) {
        const float value = std::bit_cast<float>(c.bits);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(KRNumberText::fromFloat(value), text) << c.text;
        // In a body the value travels as a double: it must still be the same float, and print
        // as the same text, or body and signature disagree.
        const double sent = KRNumberText::serviceDouble(value);
        EXPECT_EQ(static_cast<float>(sent), value) << c.text;
        EXPECT_EQ(KRNumberText::fromDouble(sent), text) << c.text;
    }
}

double parsed(const std::string& text) {
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

// Runs a few thousand values through the script engine and compares every text. Random bit
// patterns cover the whole range; decimal-looking values land on the notation boundaries.
TEST(KRNumberText, AgreesWithTheScriptEngineOnRandomValues) {
    if (!krtest::hasNode()) {
        GTEST_SKIP() << "node is not installed";
    }
    std::mt19937_64 rng(20260302);
    QStringList input;
    QStringList ours;
    auto addDouble = [&](double v) {
        input << QStringLiteral("d %1").arg(std::bit_cast<std::uint64_t>(v), 16, 16, QChar('0'));
        ours << KRNumberText::fromDouble(v);
    };
    auto addFloat = [&](float v) {
        input << QStringLiteral("f %1").arg(std::bit_cast<std::uint32_t>(v), 8, 16, QChar('0'));
        ours << KRNumberText::fromFloat(v);
    };
    for (int i = 0; i < 3000; ++i) {
        const double d = std::bit_cast<double>(rng());
        if (std::isfinite(d)) {
            addDouble(d);
        }
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isfinite(f)) {
            addFloat(f);
        }
        // A few significant digits times a power of ten around the 1e-7 and 1e21 edges.
        const int digits = 1 + static_cast<int>(rng() % 17);
        const std::uint64_t mantissa = 1 + rng() % static_cast<std::uint64_t>(std::pow(10, digits));
        const int exponent = static_cast<int>(rng() % 56) - 30;
        const double decimal = parsed(std::to_string(mantissa) + "e" + std::to_string(exponent));
        addDouble(rng() % 2 ? decimal : -decimal);
        // A position as the device gives it: six decimals, read back as a float.
        const double degrees = static_cast<double>(rng() % 360000000) / 1e6 - 180;
        addFloat(static_cast<float>(parsed(QString::number(degrees, 'f', 6).toStdString())));
    }

    const krtest::NodeRun node = krtest::runNode(
        {QStringLiteral(KR_SOURCE_DIR "/tests/Network/NumberText/shortest-float.js")}, input);
    ASSERT_TRUE(node.error.isEmpty()) << node.error.toStdString();
    const QStringList& theirs = node.lines;
    ASSERT_EQ(theirs.size(), ours.size());
    int mismatches = 0;
    for (int i = 0; i < ours.size() && mismatches < 10; ++i) {
        if (ours[i] != theirs[i]) {
            ++mismatches;
            ADD_FAILURE() << input[i].toStdString() << ": ours " << ours[i].toStdString()
                          << ", engine " << theirs[i].toStdString();
        }
    }
}

}  // namespace
