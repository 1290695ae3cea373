#pragma once

#include "Core/WeakDelegate.h"

#include <QList>
#include <QObject>
#include <QString>

// Reverse geocoding of the map SDK's search service: a point in, the names of its province,
// city and district out. Here the answers come from a table of known places; a point that is
// no place of the table gets no answer at all, as a failed search on the phone gives none.
namespace map {

struct AddressComponent {
    QString province;
    QString city;  // blank for a municipality, whose name is the province
    QString district;
};

struct ReGeocodeRequest {
    double latitude = 0;
    double longitude = 0;
};

struct Place {
    double latitude = 0;
    double longitude = 0;
    AddressComponent address;
    // How long the search takes to answer for this place, as a slow network makes it.
    int answerMs = 0;
};

class ReGeocodeSearch;

class ReGeocodeSearchDelegate {
public:
    virtual ~ReGeocodeSearchDelegate() = default;
    virtual void onReGeocodeSearchDone(ReGeocodeSearch* search, const ReGeocodeRequest& request,
                                       const AddressComponent& response) = 0;
};

class ReGeocodeSearch : public QObject {
    Q_OBJECT
public:
    // How far (in degrees, each way) a point may lie from a place of the table to be in it.
    static constexpr double kPlaceRadiusDegrees = 0.01;

    explicit ReGeocodeSearch(QObject* parent = nullptr);

    void setDelegate(ReGeocodeSearchDelegate* delegate) { delegate_.reset(delegate); }
    // Answers on the main loop, after this returns (and after the place's answer time), when
    // the point lies in a known place; else never.
    void reGeocodeSearch(const ReGeocodeRequest& request);
    int searchesStarted() const { return started_; }

    // The known places, a few cities' centres unless replaced (tests).
    static QList<Place> places();
    static void setPlaces(const QList<Place>& places);
    static void resetPlaces();

private:
    core::WeakDelegate<ReGeocodeSearchDelegate> delegate_;
    int started_ = 0;
};

}  // namespace map
