/*
 * Builds a registration by asking the two handlers about each platform in list order, import
 * before configure, and keeps the result for registration() to hand out.
 */
#include "Sharing.h"

namespace share {

namespace {
Registration& current() {
    static Registration value;
    return value;
}
}  // namespace

void registerApp(const QString& appKey, const QList<int>& platforms, ImportHandler onImport,
                 ConfigureHandler onConfigure) {
    Registration next;
    next.appKey = appKey;
    next.platforms = platforms;
    for (int platform : platforms) {
        if (onImport && onImport(platform)) {
            next.imported.append(platform);
        }
        if (onConfigure) {
            next.configured.insert(platform, onConfigure(platform));
        }
    }
    // Stored after the last handler returns, so a handler that reads registration() still sees the
    // previous one.
    current() = next;
}

const Registration& registration() {
    return current();
}

}  // namespace share
