#pragma once

#include <QString>

// The speech-recognition SDK as the app sets it up: one utility object made from a
// parameter text ("appid=..."). Recognition itself is not part of this stand-in yet.
namespace speech {

void createUtility(const QString& params);
// The parameter text of the utility made last; empty before the first.
QString utilityParams();

}  // namespace speech
