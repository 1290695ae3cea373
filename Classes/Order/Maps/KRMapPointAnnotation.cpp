/*
 * Keeps the result and parses its text coordinates into the pin's position.
 */
#include "KRMapPointAnnotation.h"

void KRMapPointAnnotation::setResult(const MapResult& result) {
    result_ = result;
    setCoordinate({result.lat.toDouble(), result.lng.toDouble()});
}
