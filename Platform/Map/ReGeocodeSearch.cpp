/*
 * Looks a point up in a table of places and hands the first match's address to the delegate later.
 * The table is shared by every search: the built-in list applies until a replacement is set.
 */
#include "ReGeocodeSearch.h"

#include "Clock/Clock.h"

#include <QtMath>
#include <optional>

namespace map {

namespace regeocode {

QList<Place> builtIn() {
    return {
        {31.2050, 121.6020, {QStringLiteral("上海市"), QString(), QStringLiteral("浦东新区")}},
        {39.9219, 116.4431, {QStringLiteral("北京市"), QString(), QStringLiteral("朝阳区")}},
        {30.2741,
         120.1551,
         {QStringLiteral("浙江省"), QStringLiteral("杭州市"), QStringLiteral("西湖区")}},
    };
}

std::optional<QList<Place>>& replaced() {
    static std::optional<QList<Place>> value;
    return value;
}

}  // namespace regeocode

ReGeocodeSearch::ReGeocodeSearch(QObject* parent) : QObject(parent) {}

QList<Place> ReGeocodeSearch::places() {
    // An empty replacement still counts as one, so nothing is answered until the table is reset.
    return regeocode::replaced().value_or(regeocode::builtIn());
}

void ReGeocodeSearch::setPlaces(const QList<Place>& places) {
    regeocode::replaced() = places;
}

void ReGeocodeSearch::resetPlaces() {
    regeocode::replaced().reset();
}

void ReGeocodeSearch::reGeocodeSearch(const ReGeocodeRequest& request) {
    // Counted before the lookup, so unanswered searches count too.
    ++started_;
    for (const Place& place : places()) {
        if (qAbs(place.latitude - request.latitude) <= kPlaceRadiusDegrees &&
            qAbs(place.longitude - request.longitude) <= kPlaceRadiusDegrees) {
            const AddressComponent answer = place.address;
            // Request and answer are copied, as the caller's request may be gone by then. The
            // delegate is read when the time is up, so one set meanwhile gets the answer.
            clk::after(place.answerMs, this, [this, request, answer] {
                if (ReGeocodeSearchDelegate* delegate = delegate_.get()) {
                    delegate->onReGeocodeSearchDone(this, request, answer);
                }
            });
            return;
        }
    }
}

}  // namespace map
