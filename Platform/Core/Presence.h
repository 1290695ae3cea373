#pragma once

#include <QObject>

namespace core {

// An object that can leave before it is destroyed. A screen taken off its stack lives on for
// the slide that takes it off the display, yet the user has left it: what it started (a
// request, a delayed call) must not act for it any more, least of all on a stack it is no
// longer in. Whatever calls objects back later asks, and treats one that has left exactly
// as one destroyed.
class Presence {
public:
    virtual bool hasLeft() const = 0;

protected:
    ~Presence() = default;
};

// Whether object has left; an object that cannot leave never has.
inline bool hasLeft(const QObject* object) {
    const auto* presence = dynamic_cast<const Presence*>(object);
    return presence && presence->hasLeft();
}

// Whether object is gone for a call back: destroyed (null) or left.
inline bool isGone(const QObject* object) {
    return !object || hasLeft(object);
}

}  // namespace core
