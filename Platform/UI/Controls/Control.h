#pragma once

#include "UI/Views/View.h"

#include <QPointer>
#include <functional>
#include <vector>

namespace ui {

enum ControlState : unsigned {
    StateNormal = 0,
    StateHighlighted = 1,
    StateDisabled = 2,
    StateSelected = 4,
};

enum class ControlEvent {
    TouchDown,
    TouchUpInside,
    TouchUpOutside,
    ValueChanged,
    EditingDidBegin,
    EditingChanged,
    EditingDidEnd,
};

// A view that tracks a touch and sends actions for control events. It is highlighted
// while a touch that began in it lies inside it.
class Control : public View {
    Q_OBJECT
public:
    explicit Control(const QRectF& frame = QRectF());

    // Calls action on every event of that kind for as long as context lives.
    void addAction(ControlEvent event, QObject* context, std::function<void()> action);
    void removeActions(const QObject* context);
    // Sends the event's actions as a touch would (a test's or a program's tap).
    void sendActions(ControlEvent event);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    unsigned state() const;

protected:
    virtual void stateChanged() { update(); }
    // A touch ended inside the control, before TouchUpInside goes out.
    virtual void touchEndedInside(const QPointF& point) { Q_UNUSED(point); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchesCancelled() override;

private:
    struct Action {
        ControlEvent event;
        QPointer<QObject> context;
        std::function<void()> run;
    };
    std::vector<Action> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
};

}  // namespace ui
