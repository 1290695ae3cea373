#pragma once

#include "Presence.h"

#include <QObject>
#include <QPointer>

namespace core {

// A weak reference to a delegate interface. The object behind it must be a QObject;
// once that object is destroyed, get() answers nullptr and the delegate is never called.
template <class Interface>
class WeakDelegate {
public:
    WeakDelegate() = default;
    WeakDelegate(Interface* delegate) { reset(delegate); }  // NOLINT: implicit by design

    void reset(Interface* delegate = nullptr) {
        iface_ = delegate;
        object_ = delegate ? dynamic_cast<QObject*>(delegate) : nullptr;
        Q_ASSERT_X(!delegate || object_, "WeakDelegate", "a delegate must be a QObject");
    }

    Interface* get() const { return object_ ? iface_ : nullptr; }
    // The object behind the delegate, while it lives.
    QObject* object() const { return object_.data(); }
    // The delegate while it is there to be told of an outcome: nullptr also once it has left
    // (a screen taken off its stack, still sliding away).
    Interface* present() const { return isGone(object_.data()) ? nullptr : iface_; }
    Interface* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    QPointer<QObject> object_;
    Interface* iface_ = nullptr;
};

}  // namespace core
