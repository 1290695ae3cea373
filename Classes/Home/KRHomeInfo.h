#pragma once

#include <QJsonValue>
#include <QString>

// The courier's figures of the home page ("data" of the home-page reply). Each figure is kept
// as the text the service sent (a number as the service prints it); a figure the reply did
// not carry is a null text.
class KRHomeInfo {
public:
    KRHomeInfo() = default;
    // Fills the figures by key; anything but a dictionary leaves the record empty.
    explicit KRHomeInfo(const QJsonValue& dictionary);

    // A figure written as the phone writes it with a printf format ("%.2f", "%.f"): halves
    // go to the even neighbour, 12.5 with no decimals is "12".
    static QString printed(const char* format, double value);

    QString todayincome;
    QString todayOrderCount;
    QString todayOnline;
    QString totalOrderCount;
    QString pickPercent;
    QString redpacket;
};
