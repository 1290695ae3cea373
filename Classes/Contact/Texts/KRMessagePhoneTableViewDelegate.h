#pragma once

#include <QStringList>

// The recipient rows tell their screen when they start being dragged and what is left after
// a row was deleted. Must be a QObject; it is held weakly.
class KRMessagePhoneTableViewDelegate {
public:
    virtual ~KRMessagePhoneTableViewDelegate() = default;
    virtual void messageTableViewDidBeginScroll() {}
    virtual void messageTableViewChangePhoneArray(const QStringList& phoneArray) {
        Q_UNUSED(phoneArray);
    }
};
