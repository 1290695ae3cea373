#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// The push-notification service as the app sees it through its SDK: registration, the
// device token, payloads pushed to the device, the badge the service keeps, and tags and an
// alias by which the service addresses this device. One instance per process.
namespace push {

// Bits of a registration for remote notifications.
enum Type { Badge = 1, Sound = 2, Alert = 4 };

struct Registration {
    int types = 0;
    QStringList categories;
    bool setUp = false;
    QJsonObject launchOptions;
    QString appKey;
    QString channel;
    bool production = false;
};

class Service : public QObject {
    Q_OBJECT
public:
    using TagsAliasCallback =
        std::function<void(int resultCode, const QSet<QString>& tags, const QString& alias)>;

    static Service& shared();

    void registerForRemoteNotificationTypes(int types, const QStringList& categories = {});
    void setup(const QJsonObject& launchOptions, const QString& appKey, const QString& channel,
               bool production);
    const Registration& registration() const { return registration_; }

    void registerDeviceToken(const QByteArray& token) { deviceToken_ = token; }
    QByteArray deviceToken() const { return deviceToken_; }

    // A payload pushed to this device (by a test or devservice): announced at once through
    // remoteNotification, as the system hands it to the running app.
    void deliver(const QJsonObject& payload);
    // The app hands a received payload back to the SDK for its own bookkeeping.
    void handleRemoteNotification(const QJsonObject& payload);
    QList<QJsonObject> handledNotifications() const { return handled_; }

    void setBadge(qint64 badge) { badge_ = badge; }
    qint64 badge() const { return badge_; }

    // Asks the service to file this device under tags and an alias. The answer comes on the
    // main loop: callback(resultCode, tags, alias), 0 meaning success; it is dropped when
    // target is destroyed first. On success the tags and alias replace the filed ones.
    void setTagsAndAlias(const QSet<QString>& tags, const QString& alias, QObject* target,
                         TagsAliasCallback callback);
    // Result codes of the coming tags-and-alias answers, first to last; once they are used
    // up every answer is 0.
    void scriptTagsAliasResults(const QList<int>& codes) { scriptedCodes_ = codes; }
    QSet<QString> tags() const { return tags_; }
    QString alias() const { return alias_; }

    // Back to a freshly installed SDK.
    void reset();

signals:
    void remoteNotification(const QJsonObject& payload);

private:
    Service() = default;

    Registration registration_;
    QByteArray deviceToken_;
    QList<QJsonObject> handled_;
    qint64 badge_ = 0;
    QList<int> scriptedCodes_;
    QSet<QString> tags_;
    QString alias_;
};

}  // namespace push
