#include "Transport.h"

#include "Core/SiblingLibrary.h"

namespace http {

const Transport* transport() {
    static const Transport* const opened = [] {
        using Entry = const Transport* (*)();
        const auto entry = reinterpret_cast<Entry>(
            core::siblingSymbol(QStringLiteral("krnetwork"), "krNetworkTransport"));
        return entry ? entry() : nullptr;
    }();
    return opened;
}

}  // namespace http
