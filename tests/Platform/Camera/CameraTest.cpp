/*
 * Tests reading codes from camera frames, first through the decoder alone and then through a whole
 * session. In a session, frames given to the device pass through an input to a metadata output,
 * which reads them while the test goes on and reports to a delegate; preview layers show the same
 * frames turned upright. The device is shared by the whole process, so the session tests switch
 * its access on and off around themselves. Frames reach the output only while the session runs,
 * and one that arrives during a read is dropped, so tests wait for each read before showing the
 * next.
 */
#include "Camera/CaptureSession.h"
#include "Camera/Decoder.h"
#include "Camera/Device.h"
#include "Camera/DeviceInput.h"
#include "Camera/MetadataOutput.h"
#include "Camera/PreviewLayer.h"

#include "Clock/ManualClock.h"
#include "CodeFrames.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPointer>

namespace cameratest {

using cam::CodeKind;
using krtest::CodeFrameLook;

// The scan frame (20, 100, 335, 175) of the 375 × 667 screen, as the scanners ask for it.
const QRectF kScanFrameInterest(100.0 / 667, 20.0 / 375, 175.0 / 667, 335.0 / 375);

// QR is left out on purpose and Code 39 is listed both with and without its check character; cases
// below depend on both.
const QList<CodeKind> kNineKinds = {CodeKind::Code128, CodeKind::EAN8,   CodeKind::UPCE,
                                    CodeKind::Code39,  CodeKind::PDF417, CodeKind::Aztec,
                                    CodeKind::Code93,  CodeKind::EAN13,  CodeKind::Code39Mod43};

// The fields kind, text and look describe the frame that is drawn, and asked is what the decoder
// may report. An empty seenKind means nothing must be read, and seenText is then not looked at.
struct ReadCase {
    const char* name;
    CodeKind kind;
    QString text;
    CodeFrameLook look;
    QList<CodeKind> asked;
    std::optional<CodeKind> seenKind;
    QString seenText;
};

TEST(CameraDecoderTest, ReadsListedKindsInsideTheRectangleOnly) {
    // Draws the code away from the scan frame, so it is in the picture but must not be reported.
    CodeFrameLook below;
    below.centre = CodeFrameLook::kBelowScanFrame;
    CodeFrameLook blurredOnDark;
    blurredOnDark.ground = QColor(70, 70, 70);
    blurredOnDark.blur = 1;
    CodeFrameLook noisy;
    noisy.noise = 40;
    // Shows that a QR code is held back by the list of kinds and not by the decoder: the same code
    // reads with this list and not with the nine.
    QList<CodeKind> withQr = kNineKinds;
    withQr.prepend(CodeKind::QR);
    // When both forms of Code 39 are asked for, a valid check character decides for Code39Mod43
    // and is taken off the text, so 12345F reads as 12345. In 123456 the last character would have
    // to be F for 12345, so it stays plain Code 39 with its full text, or is not reported at all
    // if only the checked form was asked for.
    const QList<ReadCase> cases = {
        {"code128",
         CodeKind::Code128,
         "7310012345678",
         {},
         kNineKinds,
         CodeKind::Code128,
         "7310012345678"},
        {"ean8", CodeKind::EAN8, "96385074", {}, kNineKinds, CodeKind::EAN8, "96385074"},
        {"upce", CodeKind::UPCE, "01234565", {}, kNineKinds, CodeKind::UPCE, "01234565"},
        {"code39", CodeKind::Code39, "123456789", {}, kNineKinds, CodeKind::Code39, "123456789"},
        {"pdf417",
         CodeKind::PDF417,
         "880012345678",
         {},
         kNineKinds,
         CodeKind::PDF417,
         "880012345678"},
        {"aztec", CodeKind::Aztec, "661234567890", {}, kNineKinds, CodeKind::Aztec, "661234567890"},
        {"code93", CodeKind::Code93, "5550001234", {}, kNineKinds, CodeKind::Code93, "5550001234"},
        {"ean13",
         CodeKind::EAN13,
         "6901234567892",
         {},
         kNineKinds,
         CodeKind::EAN13,
         "6901234567892"},
        // 1+2+3+4+5 = 15, and the fifteenth of Code 39's characters is F.
        {"code39 with its check",
         CodeKind::Code39Mod43,
         "12345F",
         {},
         kNineKinds,
         CodeKind::Code39Mod43,
         "12345"},
        {"code39 check not asked for",
         CodeKind::Code39Mod43,
         "12345F",
         {},
         {CodeKind::Code39},
         CodeKind::Code39,
         "12345F"},
        {"code39 whose end does not check",
         CodeKind::Code39,
         "123456",
         {},
         kNineKinds,
         CodeKind::Code39,
         "123456"},
        {"code39 with a check, plain not asked for",
         CodeKind::Code39,
         "123456",
         {},
         {CodeKind::Code39Mod43},
         std::nullopt,
         ""},
        {"qr when asked for", CodeKind::QR, "SF1234", {}, withQr, CodeKind::QR, "SF1234"},
        {"qr among the nine", CodeKind::QR, "SF1234", {}, kNineKinds, std::nullopt, ""},
        {"code outside the rectangle", CodeKind::Code128, "7310012345678", below, kNineKinds,
         std::nullopt, ""},
        {"blurred on a dark ground", CodeKind::Code128, "7310012345678", blurredOnDark, kNineKinds,
         CodeKind::Code128, "7310012345678"},
        {"sensor noise", CodeKind::EAN13, "6901234567892", noisy, kNineKinds, CodeKind::EAN13,
         "6901234567892"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage frame = krtest::codeFrame(c.kind, c.text, c.look);
        ASSERT_FALSE(frame.isNull());
        ASSERT_EQ(frame.size(), QSize(1280, 720));
        // The rectangle is in fractions of the landscape frame, with the screen's height along its
        // long side. On 1280 × 720 it starts near (192, 38) and measures about 336 × 643 pixels.
        const std::optional<cam::MetadataObject> seen =
            cam::decodeFrame(frame, kScanFrameInterest, c.asked);
        // Fatal on a mismatch, so that reading seenKind below is only reached when it holds a
        // value.
        ASSERT_EQ(seen.has_value(), c.seenKind.has_value());
        if (seen) {
            EXPECT_EQ(seen->kind, *c.seenKind);
            EXPECT_EQ(seen->stringValue, c.seenText);
        }
    }
    // The soft code over a dark ground reads only when the reader looks at the scan frame.
    const QImage soft = krtest::codeFrame(CodeKind::Code128, "7310012345678", blurredOnDark);
    EXPECT_FALSE(cam::decodeFrame(soft, QRectF(0, 0, 1, 1), kNineKinds));
    // Interleaved 2 of 5 is not among the nine kinds, so a well-formed code of that sort must
    // still give nothing.
    EXPECT_FALSE(cam::decodeFrame(krtest::interleavedTwoOfFiveFrame("12345678"), kScanFrameInterest,
                                  kNineKinds));
    EXPECT_FALSE(cam::decodeFrame(krtest::emptyFrame(), kScanFrameInterest, kNineKinds));
}

TEST(CameraDecoderTest, CheckCharacterOfCode39) {
    // Digits count as themselves and letters go on from A as 10, so a sum of 15 gives F.
    EXPECT_EQ(cam::code39CheckCharacter("12345"), QChar('F'));
    // C 12, O 24, D 13, E 14, 3, 9: 75, less 43 is 32, the letter W.
    EXPECT_EQ(cam::code39CheckCharacter("CODE39"), QChar('W'));
    // An empty text sums to 0, whose character is the digit 0.
    EXPECT_EQ(cam::code39CheckCharacter(""), QChar('0'));
    // Lower-case letters have no value in Code 39; the answer is a null character instead of a
    // check over part of the text.
    EXPECT_TRUE(cam::code39CheckCharacter("abc").isNull());
}

// What a screen hears from the camera: the texts, in order.
struct Heard : QObject, cam::MetadataOutputObjectsDelegate {
    QStringList texts;
    // One call may carry several codes, and each adds its own text.
    void captureOutputDidOutputMetadataObjects(cam::MetadataOutput*,
                                               const QList<cam::MetadataObject>& objects) override {
        for (const cam::MetadataObject& object : objects) {
            texts << object.stringValue;
        }
    }
};

// A session on the back camera, frames shown by the test.
class CameraSessionTest : public ::testing::Test {
protected:
    void SetUp() override { device()->setAccess(cam::Device::Access::Present); }
    void TearDown() override {
        // The session goes first, while the camera is still present, and before the delegate it
        // reports to is destroyed with the fixture.
        session.reset();
        device()->setAccess(cam::Device::Access::Absent);
    }
    static cam::Device* device() { return cam::Device::defaultDevice(); }

    // Builds the whole chain but does not start it, so a test can show frames before the session
    // runs. It returns nothing because ASSERT_TRUE can only be used in a void function.
    void open() {
        QString error;
        auto input = cam::DeviceInput::deviceInputWithDevice(device(), &error);
        ASSERT_TRUE(input) << error.toStdString();
        session = std::make_unique<cam::CaptureSession>();
        session->addInput(std::move(input));
        // Owned by the session as its parent, which is why a bare new is enough here.
        output = new cam::MetadataOutput(session.get());
        output->setMetadataObjectTypes(kNineKinds);
        output->setRectOfInterest(kScanFrameInterest);
        output->setMetadataObjectsDelegate(&heard);
        session->addOutput(output);
    }
    // Counts frames whose reading is finished, whether or not they held a code, so it also works
    // for empty frames and for results that are thrown away.
    bool waitForReads(int count) {
        return krtest::waitUntil([&] { return output->framesRead() >= count; }, 10000);
    }

    Heard heard;
    // Refers into heard and so must be declared after it.
    QStringList& seen = heard.texts;
    std::unique_ptr<cam::CaptureSession> session;
    // The output dies with the session, and QPointer then turns null instead of dangling.
    QPointer<cam::MetadataOutput> output;
};

TEST_F(CameraSessionTest, AbsentOrRefusedCameraOpensNoInput) {
    // A missing camera and a refused one look alike to the caller: no input, and an error text
    // that is not empty.
    for (const auto access : {cam::Device::Access::Absent, cam::Device::Access::Refused}) {
        device()->setAccess(access);
        QString error;
        EXPECT_FALSE(cam::DeviceInput::deviceInputWithDevice(device(), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // A session without input neither runs nor reads.
    cam::CaptureSession empty;
    empty.startRunning();
    EXPECT_FALSE(empty.isRunning());
    EXPECT_EQ(device()->runningSessions(), 0);
}

TEST_F(CameraSessionTest, ReportsEachFrameTheCodeIsInViewOnTheMainThread) {
    open();
    const QImage code = krtest::codeFrame(CodeKind::Code128, "7310012345678");
    device()->showFrame(code);  // not running: nobody sees it
    session->startRunning();
    for (int i = 1; i <= 3; ++i) {
        device()->showFrame(code);
        // Waiting here keeps the next frame from being dropped because this one is still being
        // read.
        ASSERT_TRUE(waitForReads(i));
    }
    device()->showFrame(krtest::emptyFrame());
    // The empty frame counts as the fourth read but adds no text, so three texts remain.
    ASSERT_TRUE(waitForReads(4));
    EXPECT_EQ(seen, QStringList({"7310012345678", "7310012345678", "7310012345678"}));
}

TEST_F(CameraSessionTest, DropsFramesWhileOneIsReadAndWhatWasQueuedAtStop) {
    open();
    session->startRunning();
    device()->showFrame(krtest::codeFrame(CodeKind::EAN13, "6901234567892"));
    // Shown at once, without waiting, while the first frame is still being read. It is dropped,
    // not queued, so its text never appears.
    device()->showFrame(krtest::codeFrame(CodeKind::EAN8, "96385074"));
    EXPECT_EQ(output->framesDropped(), 1);
    ASSERT_TRUE(waitForReads(1));
    EXPECT_EQ(seen, QStringList({"6901234567892"}));

    device()->showFrame(krtest::codeFrame(CodeKind::EAN8, "96385074"));
    session->stopRunning();
    // The frame taken before the stop is still read, which brings the count to 2, but its text is
    // not passed on.
    ASSERT_TRUE(waitForReads(2));
    EXPECT_EQ(seen, QStringList({"6901234567892"}));
    EXPECT_EQ(device()->runningSessions(), 0);
}

TEST_F(CameraSessionTest, FolderFramesComeInTurnOnTheClockWhileRunning) {
    // Installed before the folder is set, because the folder's frames are paced by this clock.
    clk::ManualClockScope clock;
    const QString dir = krtest::tempDir() + "/frames";
    QDir().mkpath(dir);
    ASSERT_TRUE(krtest::codeFrame(CodeKind::EAN8, "96385074").save(dir + "/1.png"));
    ASSERT_TRUE(krtest::codeFrame(CodeKind::EAN13, "6901234567892").save(dir + "/2.png"));
    ASSERT_TRUE(device()->useFrameFolder(dir, 200));
    open();
    clock.clock().advance(1000);  // not running: no frame
    EXPECT_EQ(output->framesRead(), 0);
    session->startRunning();
    // Each frame is due exactly 200 ms after the last, tested as 199 and then 1. With two images
    // in the folder, the third turn comes back to the first.
    for (int i = 1; i <= 3; ++i) {
        clock.clock().advance(199);
        EXPECT_EQ(output->framesRead(), i - 1);
        clock.clock().advance(1);
        ASSERT_TRUE(waitForReads(i));
    }
    EXPECT_EQ(seen, QStringList({"96385074", "6901234567892", "96385074"}));
    // An image of the folder replaced while the camera runs: its turn shows the new one.
    ASSERT_TRUE(krtest::codeFrame(CodeKind::Code128, "7310012345678").save(dir + "/2.png"));
    // The fourth turn belongs to 2.png again, which now holds the Code 128 picture, so images are
    // not kept from the first time round.
    clock.clock().advance(200);
    ASSERT_TRUE(waitForReads(4));
    EXPECT_EQ(seen.value(3), "7310012345678");
    session->stopRunning();
    // Five intervals pass without a frame, so stopping also ends the folder's turns.
    clock.clock().advance(1000);
    EXPECT_EQ(output->framesRead(), 4);
    EXPECT_FALSE(device()->useFrameFolder(krtest::tempDir() + "/none"));
}

TEST_F(CameraSessionTest, PreviewShowsTheFrameUprightWhileRunning) {
    open();
    cam::PreviewLayer preview(session.get(), QRectF(0, 0, 375, 667));
    preview.setVideoGravity(cam::VideoGravity::ResizeAspectFill);
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(Qt::white);
    // A single marked corner is enough to tell the turns apart: a quarter turn the other way would
    // put it at the bottom left.
    frame.setPixel(0, 0, qRgb(255, 0, 0));  // the sensor's first pixel
    device()->showFrame(frame);
    EXPECT_TRUE(preview.shownPicture().isNull());
    session->startRunning();
    // No frame was shown since the start, so the picture is the one given to the device before the
    // session ran.
    const QImage shown = preview.shownPicture();
    ASSERT_EQ(shown.size(), QSize(720, 1280));
    // Turned a quarter clockwise, the sensor's top left lands at the top right.
    EXPECT_EQ(shown.pixel(719, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 255));

    // Whichever turn a preview asked for, the device gives the frame back as it was shown, and
    // a preview opened after it shows the same picture.
    EXPECT_TRUE(device()->lastFrame() == frame);
    // Opened after the frame was shown and without setting a gravity, yet it must give the same
    // picture at once.
    cam::PreviewLayer second(session.get(), QRectF(0, 0, 375, 667));
    EXPECT_TRUE(second.shownPicture() == shown);
    EXPECT_TRUE(device()->lastFrame() == frame);

    // A new frame shows in both.
    QImage next = frame;
    // QImage copies its data when written to, so frame keeps its red pixel and only next turns
    // blue.
    next.setPixel(0, 0, qRgb(0, 0, 255));
    device()->showFrame(next);
    EXPECT_EQ(preview.shownPicture().pixel(719, 0), qRgb(0, 0, 255));
    EXPECT_EQ(second.shownPicture().pixel(719, 0), qRgb(0, 0, 255));
}

}  // namespace cameratest
