#pragma once

#include <QString>

// The screen holding the dial pad. Both optional. Must be a QObject; it is held weakly.
class KRCallNumberViewDelegate {
public:
    virtual ~KRCallNumberViewDelegate() = default;
    // The call key, with the number as shown (blanks included).
    virtual void KRCNVD_onClickCallPhone(const QString& number) { Q_UNUSED(number); }
    virtual void KRCNVD_onClickBack() {}
};
