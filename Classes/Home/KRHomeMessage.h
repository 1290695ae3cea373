#pragma once

#include <QJsonValue>
#include <QString>

// One broadcast of the service on the home page.
class KRHomeMessage {
public:
    KRHomeMessage() = default;
    // Fills the fields by key; anything but a dictionary leaves the record empty.
    explicit KRHomeMessage(const QJsonValue& dictionary);

    QString title;
    QString msg;
    // Milliseconds since 1970, as sent.
    QString date;
};
