#pragma once

#include "Base/BaseViewController.h"
#include "Location/Fix.h"

// The walking route to an order's sender. So far only its bar and the point it was given.
class KROrderMapController : public BaseViewController {
    Q_OBJECT
public:
    // The sender's point; given before the view loads.
    void setUserCoor(const loc::Coordinate& coordinate) { userCoor_ = coordinate; }
    loc::Coordinate userCoor() const { return userCoor_; }

protected:
    void viewDidLoad() override;

private:
    loc::Coordinate userCoor_;
};
