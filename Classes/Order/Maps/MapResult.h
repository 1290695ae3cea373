#pragma once

#include <QString>

// One pin's point as texts, and the pick-up time it shows ("HH:mm"; empty for an order
// without a time).
class MapResult {
public:
    QString lat;
    QString lng;
    QString title;
};
