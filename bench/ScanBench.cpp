// The scanning screens' heavy steps: the saved scan file of 10,000 records written and read
// back (through the stores' atomic write), "保存" merging a scan of 10,000 into 10,000 saved,
// and reading one camera frame of each code kind on the scan frame's crop.
#include "Camera/Decoder.h"
#include "Files/Files.h"
#include "Parcel/KRScanRecords.h"
#include "Parcel/Scanning/KRScanCameraPipeline.h"
#include "Store/KRGlobalVariables.h"

#include "CodeFrames.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

namespace scanbench {

// A fixed base, raised by one per record, so the lists hold the same values in each run.
constexpr qint64 kMorning = 1772415000000;

// Equal arguments give equal records, numbered upwards from 7310000000000 after the prefix. The
// merge benchmark relies on this to make a scan that overlaps the saved list.
QJsonArray records(int count, int type, const QString& prefix) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(KRScanRecords::record(type, prefix + QString::number(7310000000000LL + i),
                                          kMorning + i));
    }
    return list;
}

void SaveAndReloadTenThousand(benchmark::State& state) {
    QTemporaryDir data;
    // The data root outlives this function, so it is pointed at a temporary directory first and
    // moved off it at the end, before QTemporaryDir deletes the directory on return.
    files::setDataRoot(data.path());
    const QJsonArray saved = records(10000, 1, QString());
    for (auto _ : state) {
        if (!KRGlobalVariables::setLocalScanNumberList(saved)) {
            // SkipWithError only marks the run as failed and does not leave the loop, hence the
            // break. The data root is still reset after it.
            state.SkipWithError("write failed");
            break;
        }
        benchmark::DoNotOptimize(KRGlobalVariables::localScanNumberList().size());
    }
    files::setDataRoot(QString());
}
BENCHMARK(SaveAndReloadTenThousand)->Unit(benchmark::kMillisecond);

// The two halves of the round trip.
void WriteTenThousand(benchmark::State& state) {
    QTemporaryDir data;
    files::setDataRoot(data.path());
    // Built before the loop, so making the records is not counted as writing.
    const QJsonArray saved = records(10000, 1, QString());
    for (auto _ : state) {
        benchmark::DoNotOptimize(KRGlobalVariables::setLocalScanNumberList(saved));
    }
    files::setDataRoot(QString());
}
BENCHMARK(WriteTenThousand)->Unit(benchmark::kMillisecond);

void ReadTenThousand(benchmark::State& state) {
    QTemporaryDir data;
    files::setDataRoot(data.path());
    // Written once ahead of the timing, so that the loop has a file to read and the write stays
    // out of its figure.
    KRGlobalVariables::setLocalScanNumberList(records(10000, 1, QString()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(KRGlobalVariables::localScanNumberList().size());
    }
    files::setDataRoot(QString());
}
BENCHMARK(ReadTenThousand)->Unit(benchmark::kMillisecond);

// What "保存" does: the saved file read, the scan merged in, the whole written back.
void SaveMergesTenThousandIntoTenThousand(benchmark::State& state) {
    QTemporaryDir data;
    files::setDataRoot(data.path());
    // Half the scan is already saved (same kind and number), half is new.
    const QJsonArray saved = records(10000, 1, QString());
    // These 5,000 equal the first 5,000 saved. The type 2 records below repeat the same numbers
    // and differ by kind alone, so saved list and scan together hold 15,000 distinct pairs of kind
    // and number.
    QJsonArray scan = records(5000, 1, QString());
    for (const QJsonValue& value : records(5000, 2, QString())) {
        scan.append(value);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration left the merged list in the file. Without putting the 10,000
        // back, later iterations would merge into a longer list that already holds the whole scan.
        // The pause keeps this write out of the figure.
        KRGlobalVariables::setLocalScanNumberList(saved);
        state.ResumeTiming();
        const QJsonArray merged =
            KRScanRecords::mergedForSave(KRGlobalVariables::localScanNumberList(), scan);
        KRGlobalVariables::setLocalScanNumberList(merged);
        benchmark::DoNotOptimize(merged.size());
    }
    files::setDataRoot(QString());
}
BENCHMARK(SaveMergesTenThousandIntoTenThousand)->Unit(benchmark::kMillisecond);

// The kind serves only to draw the frame; the decoder is handed the full list of kinds and has to
// find out which one it is looking at.
void ReadOneFrame(benchmark::State& state, cam::CodeKind kind, const QString& text) {
    const QImage frame = krtest::codeFrame(kind, text);
    const QSizeF screen(375, 667);
    // The crop is derived from the scan frame on a 375 by 667 screen through the pipeline's own
    // functions, so the decoder searches the region they yield.
    const QRectF interest =
        KRScanCameraPipeline::rectOfInterest(KRScanCameraPipeline::scanFrame(screen), screen);
    QList<cam::CodeKind> kinds{cam::CodeKind::QR};
    kinds << KRScanCameraPipeline::barcodeKinds();
    for (auto _ : state) {
        const auto found = cam::decodeFrame(frame, interest, kinds);
        if (!found) {
            // A frame that is not read ends the run with an error, so the time of a failed search
            // is never reported as that of a reading.
            state.SkipWithError("not read");
            break;
        }
        benchmark::DoNotOptimize(found->stringValue);
    }
}
// Each capture passes its last two arguments to ReadOneFrame and shows up under its own label,
// here ReadOneFrame/code128.
BENCHMARK_CAPTURE(ReadOneFrame, code128, cam::CodeKind::Code128, "7310012345678")
    ->Unit(benchmark::kMillisecond);
// The last digit is the check digit: 9638507 weighted 3, 1, 3 and so on sums to 86, and 4 brings
// it to 90.
BENCHMARK_CAPTURE(ReadOneFrame, ean8, cam::CodeKind::EAN8, "96385074")
    ->Unit(benchmark::kMillisecond);
// Eight digits, the last being the check digit, worked out on the expanded form 01234500006: 3 x
// 12 + 9 = 45, which leaves 5.
BENCHMARK_CAPTURE(ReadOneFrame, upce, cam::CodeKind::UPCE, "01234565")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOneFrame, code39, cam::CodeKind::Code39, "123456789")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOneFrame, pdf417, cam::CodeKind::PDF417, "880012345678")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOneFrame, aztec, cam::CodeKind::Aztec, "661234567890")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOneFrame, code93, cam::CodeKind::Code93, "5550001234")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOneFrame, ean13, cam::CodeKind::EAN13, "6901234567892")
    ->Unit(benchmark::kMillisecond);
// F is the modulo 43 check character: 1 + 2 + 3 + 4 + 5 = 15, and F has the value 15 in Code 39.
BENCHMARK_CAPTURE(ReadOneFrame, code39mod43, cam::CodeKind::Code39Mod43, "12345F")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOneFrame, qr, cam::CodeKind::QR, "SF1234")->Unit(benchmark::kMillisecond);

// A frame with nothing to read costs the most: every kind is tried.
void ReadEmptyFrame(benchmark::State& state) {
    const QImage frame = krtest::emptyFrame();
    const QSizeF screen(375, 667);
    // Same crop as in ReadOneFrame, so the two figures cover the same region.
    const QRectF interest =
        KRScanCameraPipeline::rectOfInterest(KRScanCameraPipeline::scanFrame(screen), screen);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            cam::decodeFrame(frame, interest, KRScanCameraPipeline::barcodeKinds()));
    }
}
BENCHMARK(ReadEmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace scanbench
