#pragma once

#include <QString>

// The service hotline, from the settings file: as it is written for reading (digit groups
// joined by hyphens), and as the bare digits the call prompt is opened with.
namespace KRServiceHotline {

QString number();
QString digits();

}  // namespace KRServiceHotline
