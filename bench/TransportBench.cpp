// Cost of one socket request: framing it and reading it back, the body and signature a request
// adds, a whole round trip to devservice on loopback, and the same trip as a screen makes it,
// through the facade with its entity, body, position and signature. Framing is set against Qt's
// own JSON writer and reader on the same parameters, its floor. At the end the same trip
// from the Node socket.io 0.9 client (devservice/bench/roundtrip.js) runs three times, and the
// signed request is set against the median of them. Pin it to a few cores and repeat:
//   taskset -c 2,3 build-release/bench/bench_TransportBench --benchmark_repetitions=5
#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Lib/Quenda/QuendaProtocol.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Console/Console.h"
#include "DevService.h"
#include "Files/Files.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Network/KRRequest.h"
#include "Network/KRServiceConstants.h"
#include "Network/KRSignature.h"
#include "SocketIO/FrameDecoder.h"
#include "TestSupport.h"

#include "KrBuildPaths.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

QJsonObject typicalRequest() {
    return {{"code", 3005},
            {"ver", "1.0.0"},
            {"page", 1},
            {"time", "031542123"},
            {"lon", 121.473701},
            {"lat", 31.230416},
            {"sign", "0f4d1c6e8a2b9d7c3e5f1a0b2c4d6e8f"}};
}

// What goes out (JSON, route framing, packet), as Quenda sends it, and what the peer reads
// back.
void BM_EncodeDecodeRequest(benchmark::State& state) {
    const QJsonObject params = typicalRequest();
    qint64 id = 0;
    for (auto _ : state) {
        const auto message = QuendaProtocol::messageWithId(++id, QStringLiteral("c.h.r"), params);
        const QString frame = sio::Packet::message(*message).encode();

        const sio::FrameDecoder::Result decoded = sio::FrameDecoder::decode(frame);
        const auto read = QuendaProtocol::decode(decoded.packets.front().data);
        const QJsonObject back = QJsonDocument::fromJson(read->body.toUtf8()).object();
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_EncodeDecodeRequest);

// The floor for the above, in the same run: the same parameters through Qt's own compact JSON
// writer and reader alone, without any framing.
void BM_QtJsonOnly(benchmark::State& state) {
    const QJsonObject params = typicalRequest();
    for (auto _ : state) {
        const QByteArray text = QJsonDocument(params).toJson(QJsonDocument::Compact);
        const QJsonObject back = QJsonDocument::fromJson(text).object();
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_QtJsonOnly);

// What a request adds to its parameters: "time", the position and the signature.
void BM_SignedBody(benchmark::State& state) {
    files::setDataRoot(krtest::tempDir());
    KRCenterCoordinate::setCenterCoordinateWithCoor({31.230416, 121.473701});
    console::Silence quiet;
    const QJsonObject params{{"code", 3005}, {"ver", "1.0.0"}, {"page", 1}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(KRRequest::requestDicWithParam(params, KRRequest::SocketBody));
    }
}
BENCHMARK(BM_SignedBody);

void BM_RoundTripToDevService(benchmark::State& state) {
    krtest::DevService service;
    if (!service.start()) {
        state.SkipWithError("devservice did not start");
        return;
    }
    Quenda quenda(nullptr);
    quenda.connectToHost(service.host(), service.port());
    if (!krtest::waitUntil([&] { return quenda.connected(); }, 10000)) {
        state.SkipWithError("no connection");
        return;
    }
    // Signed as the service checks it, so it does the same work as for the facade's request.
    QJsonObject params = typicalRequest();
    params.remove(QStringLiteral("sign"));
    {
        console::Silence quiet;
        params[QStringLiteral("sign")] =
            KRSignature::signWithRequsetDic(params, KRDefaultSignKey());
    }
    QEventLoop loop;
    for (auto _ : state) {
        bool answered = false;
        quenda.requestWithRoute(QStringLiteral("c.h.r"), params, [&](const QJsonValue&) {
            answered = true;
            loop.quit();
        });
        if (!answered) {
            loop.exec();
        }
    }
    quenda.disconnect();
}
BENCHMARK(BM_RoundTripToDevService)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A caller that ends the wait when its answer comes.
class Waiter : public QObject, public KRInterfaceDelegate {
public:
    void interface(KRInterface*, const KRResult& result, const KRError&) override {
        answered = true;
        ok = result.has_value();
        loop.quit();
    }
    QEventLoop loop;
    bool answered = false;
    bool ok = false;
};

void BM_SignedRequestThroughInterface(benchmark::State& state) {
    krtest::DevService service;
    if (!service.start()) {
        state.SkipWithError("devservice did not start");
        return;
    }
    files::setDataRoot(krtest::tempDir());
    KRCenterCoordinate::setCenterCoordinateWithCoor({31.230416, 121.473701});
    // The log is off, as it is for the raw trip; lines nobody reads are not built.
    console::Silence quiet;
    Quenda* quenda = KRNetInstance::netInstance()->quenda();
    quenda->connectToHost(service.host(), service.port());
    if (!krtest::waitUntil([&] { return quenda->connected(); }, 10000)) {
        state.SkipWithError("no connection");
        return;
    }
    Waiter waiter;
    KRInterface facade(&waiter);
    const QJsonObject params{{"page", 1}};
    for (auto _ : state) {
        waiter.answered = false;
        facade.interfaceWithType(0x08, params);  // "code" 3005, as the raw trip sends
        if (!waiter.answered) {
            waiter.loop.exec();
        }
        if (!waiter.ok) {
            state.SkipWithError("the request was refused");
            break;
        }
    }
    quenda->disconnect();
}
BENCHMARK(BM_SignedRequestThroughInterface)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Keeps the mean time of every run the console shows, by benchmark name.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                // With repetitions the median of them wins: it comes after the single runs.
                meanUs[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond ? 1.0
                                                 : run.time_unit == benchmark::kMillisecond
                                                     ? 1000.0
                                                     : 0.001);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> meanUs;
};

// The same sequential round trip from Node's socket.io 0.9 client (devservice/bench), its
// mean in microseconds; negative when it could not be run.
double nodeRoundTripUs() {
    QProcess node;
    node.start(
        QStringLiteral("node"),
        {QStringLiteral(KR_SOURCE_DIR "/devservice/bench/roundtrip.js"), QStringLiteral("2")});
    if (!node.waitForFinished(60000) || node.exitCode() != 0) {
        node.kill();
        node.waitForFinished();
        return -1;
    }
    const QString out = QString::fromUtf8(node.readAllStandardOutput());
    std::printf("%s", qPrintable(out));
    static const QRegularExpression mean(QStringLiteral("mean ([0-9.]+) us"));
    const QRegularExpressionMatch match = mean.match(out);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    if (const auto framed = recorder.meanUs.find("BM_EncodeDecodeRequest"),
        floor = recorder.meanUs.find("BM_QtJsonOnly");
        framed != recorder.meanUs.end() && floor != recorder.meanUs.end()) {
        std::printf("request framed and read back %.2f us, Qt's JSON alone %.2f us: ratio %.2f\n",
                    framed->second, floor->second, framed->second / floor->second);
    }
    // Against the Node client, in the same run: the median of three of its runs.
    const auto signedRun = recorder.meanUs.find("BM_SignedRequestThroughInterface");
    if (signedRun == recorder.meanUs.end()) {
        return 0;
    }
    std::vector<double> node;
    for (int i = 0; i < 3; ++i) {
        if (const double us = nodeRoundTripUs(); us > 0) {
            node.push_back(us);
        }
    }
    if (node.empty()) {
        std::printf("node client: could not run devservice/bench/roundtrip.js\n");
        return 1;
    }
    std::sort(node.begin(), node.end());
    const double nodeUs = node[node.size() / 2];
    std::printf(
        "signed request through KRInterface %.1f us, Node client round trip %.1f us "
        "(median of %zu runs): ratio %.2f\n",
        signedRun->second, nodeUs, node.size(), signedRun->second / nodeUs);
    if (const auto raw = recorder.meanUs.find("BM_RoundTripToDevService");
        raw != recorder.meanUs.end()) {
        std::printf("raw round trip %.1f us: ratio %.2f\n", raw->second, raw->second / nodeUs);
    }
    return 0;
}
