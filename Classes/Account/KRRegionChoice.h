#pragma once

// Who decides the region a screen holds: a region found for the courier (the place the map
// names for the position, or the one stored before) or the courier's own hand on the wheels.
// The courier's hand outranks what is found, however late it lands: a region saved on the
// wheels stays, and wheels turned while they are up stay where they were turned; a region
// found meanwhile becomes what the screen shows until the courier saves, and what a cancel
// comes back to.
class KRRegionChoice {
public:
    // The wheels came up, not yet turned.
    void wheelsOpened() { turned_ = false; }
    void wheelTurned() { turned_ = true; }
    void regionSaved() { saved_ = true; }

    // Whether a region found now becomes the screen's region.
    bool takesFoundRegion() const { return !saved_; }
    // Whether a region found now turns the wheels that are up to it.
    bool turnsWheelsToFoundRegion() const { return !saved_ && !turned_; }

private:
    bool saved_ = false;
    bool turned_ = false;
};
