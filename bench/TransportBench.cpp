// Cost of one socket request: framing it and reading it back, and a whole round trip to
// devservice on loopback (compare devservice/bench/roundtrip.js, the same trip made by the
// Node socket.io 0.9 client).
#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Lib/Quenda/QuendaProtocol.h"
#include "DevService.h"
#include "SocketIO/FrameDecoder.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>

namespace {

QJsonObject typicalRequest() {
    return {{"code", 3102},
            {"ver", "1.0.0"},
            {"page", 1},
            {"time", "031542123"},
            {"lon", 121.473701},
            {"lat", 31.230416},
            {"sign", "0f4d1c6e8a2b9d7c3e5f1a0b2c4d6e8f"}};
}

// What goes out (JSON, route framing, packet) and what the peer reads back.
void BM_EncodeDecodeRequest(benchmark::State& state) {
    const QJsonObject params = typicalRequest();
    qint64 id = 0;
    for (auto _ : state) {
        const QString body =
            QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact));
        const auto message = QuendaProtocol::encodeWithId(++id, QStringLiteral("c.h.r"), body);
        const QString frame = sio::Packet::message(*message).encode();

        const sio::FrameDecoder::Result decoded = sio::FrameDecoder::decode(frame);
        const auto read = QuendaProtocol::decode(decoded.packets.front().data);
        const QJsonObject back = QJsonDocument::fromJson(read->body.toUtf8()).object();
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_EncodeDecodeRequest);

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
    const QJsonObject params = typicalRequest();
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
