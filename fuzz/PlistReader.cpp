// The property-list reader behind the user defaults, the keychain and the app's small lists,
// over any bytes (XML or binary): it must never crash or abort, whatever another writer or a
// damaged disk left, and what it reads must write back and read again as the same value.
#include "Console/Console.h"
#include "Defaults/PlistFile.h"

#include <QByteArray>
#include <QJsonValue>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    console::setSink([](const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QJsonValue value = defaults::fromPlistBytes(bytes);
    if (value.isUndefined()) {
        return 0;
    }
    // Compared as written rather than as values: a real read as NaN equals nothing, not even
    // itself, yet writes back the same.
    const QByteArray xml = defaults::toPlistXml(value);
    const QJsonValue again = defaults::fromPlistBytes(xml);
    if (xml.isEmpty() || again.type() != value.type() || defaults::toPlistXml(again) != xml) {
        std::abort();
    }
    return 0;
}
