/*
 * Settles a found region against the wheels: after a save or a turn the turned positions overwrite
 * the found ones, otherwise the wheels move to the found region.
 */
#include "KRRegionChoice.h"

#include "Base/Views/KRSelectPickerView.h"

bool KRRegionChoice::keepsTurnedWheels(const Positions& turned, qint64& province, qint64& city,
                                       qint64& area, KRSelectPickerView* wheels) const {
    if (saved_ || turned_) {
        province = turned[0];
        city = turned[1];
        area = turned[2];
        return true;
    }
    wheels->turnWheelsTo({province, city, area});
    return false;
}
