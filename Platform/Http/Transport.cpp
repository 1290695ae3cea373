/*
 * Looks up the network library's function table once and sends each client's requests through it.
 * An Access makes its manager on the first send, which goes on to reuse it, and end() closes that
 * path for good.
 */
#include "Transport.h"

#include "Core/ApplicationEnd.h"
#include "Core/SiblingLibrary.h"

#include <QIODevice>

namespace http {

const Transport* transport() {
    // A failed lookup is kept as well: nullptr stays the answer and the library is not tried
    // again.
    static const Transport* const opened = [] {
        using Entry = const Transport* (*)();
        const auto entry = reinterpret_cast<Entry>(
            core::siblingSymbol(QStringLiteral("krnetwork"), "krNetworkTransport"));
        return entry ? entry() : nullptr;
    }();
    return opened;
}

Access::Access(QObject* owner) : owner_(owner), ended_(core::applicationEnded()) {}

QIODevice* Access::send(const QByteArray& verb, const QUrl& url, const Transport::Headers& headers,
                        const QByteArray& body) {
    const Transport* network = transport();
    if (ended_ || !network) {
        return nullptr;
    }
    if (!manager_) {
        manager_ = network->newAccess(owner_);
    }
    return network->send(manager_, verb, url, headers, body);
}

void Access::end() {
    ended_ = true;
    if (!manager_) {
        return;
    }
    const auto children = manager_->findChildren<QIODevice*>();
    for (QIODevice* reply : children) {
        if (reply->inherits("QNetworkReply")) {
            // Disconnected first, because aborting a reply emits finished at once and would run
            // the client's handler in the middle of this teardown.
            reply->disconnect();
            transport()->abort(reply);
        }
    }
    delete std::exchange(manager_, nullptr);
}

}  // namespace http
