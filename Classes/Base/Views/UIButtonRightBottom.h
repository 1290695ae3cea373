#pragma once

#include "Base/Views/UIButtonDragDelegate.h"
#include "Core/WeakDelegate.h"
#include "UI/Controls/Button.h"

// A button that can be dragged about while dragEnable is on: it follows the finger, or
// hands the moves to its delegate. It still sends its actions as any button does.
class UIButtonRightBottom : public ui::Button {
    Q_OBJECT
public:
    explicit UIButtonRightBottom(const QRectF& frame = QRectF());

    bool dragEnable() const { return dragEnable_; }
    void setDragEnable(bool enable) { dragEnable_ = enable; }
    UIButtonDragDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UIButtonDragDelegate* delegate) { delegate_.reset(delegate); }

    // The touch steps, in the button's own coordinates.
    void touchBegan(const QPointF& point);
    void touchMoved(const QPointF& point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    core::WeakDelegate<UIButtonDragDelegate> delegate_;
    QPointF beginPoint_;
    bool dragEnable_ = false;
};
