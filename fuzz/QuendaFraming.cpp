// The route framing both ways. Even first byte: an outgoing message built from fuzzed id,
// route and body must decode back to them. Odd first byte: the rest is an incoming message
// dispatched to waiting replies and bound routes whose handlers change the tables as they run.
#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Lib/Quenda/QuendaProtocol.h"
#include "Console/Console.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The first eight bytes become the id as they lie in memory, and what follows becomes the text.
// Shorter input keeps id 0 and is used whole as text.
void roundTrip(const uint8_t* data, size_t size) {
    qint64 id = 0;
    if (size >= sizeof(id)) {
        std::memcpy(&id, data, sizeof(id));
        data += sizeof(id);
        size -= sizeof(id);
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
    // The byte that picks the split is also the first byte of the text. The modulo is over size +
    // 1 so that either part may be empty: for a text of 3, byte 7 gives 7 % 4 = 3, all route and
    // no body.
    const qsizetype split = size > 0 ? data[0] % (text.size() + 1) : 0;
    const QString route = text.left(split);
    const QString body = text.mid(split);
    const auto message = QuendaProtocol::encodeWithId(id, route, body);
    if (!message) {
        if (route.size() < 256) {
            std::abort();
        }
        return;
    }
    const auto frame = QuendaProtocol::decode(*message);
    // The frame holds only the low 32 bits of the id, so an id of 4294967301 has to come back as
    // 5.
    if (!frame || frame->reqId != static_cast<quint32>(id) || frame->route != route ||
        frame->body != body) {
        std::abort();
    }
}

void dispatch(const uint8_t* data, size_t size) {
    Quenda quenda(nullptr);
    for (int i = 0; i < 3; ++i) {
        // Each reply given an object asks again while replies are being handed out. The inner
        // handler does nothing, which ends the chain after one step.
        quenda.requestWithRoute("c.h.r", {}, [&quenda](const QJsonValue& body) {
            if (body.isObject()) {
                quenda.requestWithRoute("c.h.r", body.toObject(), [](const QJsonValue&) {});
            }
        });
    }
    // Removes the route from inside its own handler, while the second handler below adds to the
    // same route and sends.
    quenda.onRoute("onKick", [&quenda](const QJsonObject&) { quenda.offRoute("onKick"); });
    quenda.onRoute("onKick", [&quenda](const QJsonObject& m) {
        quenda.onRoute("onKick", [](const QJsonObject&) {});
        quenda.notifyWithRoute("c.h.r", m);
    });
    quenda.onRoute("", [](const QJsonObject&) {});
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Bytes that are not JSON give a null document, which is neither array nor object, so nothing
    // is dispatched.
    if (document.isArray()) {
        quenda.processMessageBatch(document.array());
    } else if (document.isObject()) {
        quenda.processMessage(document.object());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    console::setSink([](const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    if (data[0] % 2 == 0) {
        roundTrip(data + 1, size - 1);
    } else {
        dispatch(data + 1, size - 1);
    }
    return 0;
}
