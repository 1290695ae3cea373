/*
 * Keeps the registration, the settings per platform, the chosen outcome and the share log in one
 * static object, reached through standIn(). shareContent() logs the request, picks its outcome
 * from that state and queues both handler calls on the clock, so the handler is not called
 * directly. Settings are looked up under the parent number, so 22 and 23 need 997 both registered
 * and configured.
 */
#include "Share.h"

#include "Clock/Clock.h"

namespace share {

namespace {

struct StandIn {
    QString appKey;
    QList<unsigned> platforms;
    QHash<unsigned, QHash<QString, QString>> configured;
    Outcome outcome;
    QList<Record> records;
};

StandIn& standIn() {
    static StandIn s;
    return s;
}

// The chat app's sub-platforms: a chat with one friend and the user's timeline.
constexpr unsigned kChatApp = 997;
constexpr unsigned kChatFriend = 22;
constexpr unsigned kChatTimeline = 23;

}  // namespace

unsigned parentPlatform(unsigned platform) {
    return platform == kChatFriend || platform == kChatTimeline ? kChatApp : platform;
}

void registerApp(const QString& appKey, const QList<unsigned>& platforms) {
    standIn().appKey = appKey;
    standIn().platforms = platforms;
}

void configurePlatform(unsigned platform, const QHash<QString, QString>& settings) {
    standIn().configured.insert(platform, settings);
}

bool isRegistered() {
    return !standIn().appKey.isEmpty();
}

bool isConfigured(unsigned platform) {
    const unsigned parent = parentPlatform(platform);
    return isRegistered() && standIn().platforms.contains(parent) &&
           standIn().configured.contains(parent);
}

void shareContent(unsigned platform, const Content& content, QObject* context,
                  StateHandler handler) {
    // Logged ahead of the checks, so a share that fails for want of registration still appears in
    // records().
    standIn().records.append({platform, content});
    // Copied now: a setOutcome() made while this share waits does not change its result.
    Outcome outcome = standIn().outcome;
    if (!isRegistered()) {
        outcome = {State::Fail, {NotRegistered, QStringLiteral("分享服务未注册")}, 0};
    } else if (!isConfigured(platform)) {
        outcome = {State::Fail, {PlatformNotConfigured, QStringLiteral("分享平台未配置")}, 0};
    }
    clk::after(0, context, [handler] { handler(State::Begin, {}); });
    clk::after(outcome.delayMs, context, [handler, outcome] {
        handler(outcome.state, outcome.state == State::Fail ? outcome.error : Error{});
    });
}

void setOutcome(const Outcome& outcome) {
    standIn().outcome = outcome;
}

// This is the live list: later shares and reset() change what a held reference shows.
const QList<Record>& records() {
    return standIn().records;
}

void reset() {
    standIn() = StandIn();
}

}  // namespace share
