#pragma once

#include "Label.h"

#include <functional>

namespace ui {

class TapGestureRecognizer;

// A label in which one stretch of the text is a link: drawn in the link colour, underlined,
// and a tap on one of its characters calls the link action. Taps elsewhere on the label go
// nowhere. Setting the text (plain or attributed) drops the link, which belonged to the text
// before.
class LinkLabel : public Label {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit LinkLabel(const QRectF& frame = QRectF());

    void setLinkColor(const QColor& color) { linkColor_ = color; }
    // Makes [location, location + length) of the current text the link.
    void addLink(int location, int length);
    bool hasLink() const { return linkLength_ > 0; }
    int linkLocation() const { return linkLocation_; }
    int linkLength() const { return linkLength_; }
    void setLinkAction(Action action) { action_ = std::move(action); }

    void setText(const QString& text);
    void setAttributedText(const AttributedText& text);

    // The character under a point of the label (its own coordinates); -1 where none is.
    int characterAt(const QPointF& point) const;

private:
    void tapped(const QPointF& point);

    QColor linkColor_ = QColor(51, 51, 51);
    int linkLocation_ = 0;
    int linkLength_ = 0;
    Action action_;
};

}  // namespace ui
