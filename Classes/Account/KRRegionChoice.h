#pragma once

#include <QtGlobal>
#include <array>

class KRSelectPickerView;

// Who decides the region a screen holds: a region found for the courier (the place the map
// names for the position, or the one stored before) or the courier's own hand on the wheels.
// The courier's hand outranks what is found, however late it lands: a region saved on the
// wheels stays, and wheels turned while they are up stay where they were turned; a region
// found meanwhile becomes what the screen shows until the courier saves, and what a cancel
// comes back to.
class KRRegionChoice {
public:
    // Province, city and district positions on the wheels.
    using Positions = std::array<qint64, 3>;

    // The wheels came up, not yet turned.
    void wheelsOpened() { turned_ = false; }
    void wheelTurned() { turned_ = true; }
    void regionSaved() { saved_ = true; }

    // Whether a region found now becomes the screen's region.
    bool takesFoundRegion() const { return !saved_; }
    // A region was found while the wheels are up, and the three positions now hold it; the
    // wheels stood at turned before. The wheels turn to the region found, unless the courier
    // turned them: then the positions go back to turned, and this answers true.
    bool keepsTurnedWheels(const Positions& turned, qint64& province, qint64& city, qint64& area,
                           KRSelectPickerView* wheels) const;

private:
    bool saved_ = false;
    bool turned_ = false;
};
