/*
 * Keeps the latest parameter text, unparsed, for the whole process.
 */
#include "Speech.h"

namespace speech {

namespace {
QString& params() {
    static QString value;
    return value;
}
}  // namespace

void createUtility(const QString& text) {
    params() = text;
}

QString utilityParams() {
    return params();
}

}  // namespace speech
