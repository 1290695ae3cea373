/*
 * Adds one tappable stretch to a label: the link is drawn as a text range, while its position is
 * kept apart to test taps against. A tap goes from the recognizer to tapped(), which finds the
 * character under it and calls the action if that character is in the link.
 */
#include "LinkLabel.h"

#include "UI/Gestures/TapGestureRecognizer.h"

namespace ui {

LinkLabel::LinkLabel(const QRectF& frame) : Label(frame) {
    setUserInteractionEnabled(true);
    auto* tap = new TapGestureRecognizer(
        [this](GestureRecognizer* recognizer) { tapped(recognizer->locationInView(this)); });
    addGestureRecognizer(tap);
}

void LinkLabel::setText(const QString& text) {
    linkLocation_ = linkLength_ = 0;
    Label::setText(text);
}

void LinkLabel::setAttributedText(const AttributedText& text) {
    linkLocation_ = linkLength_ = 0;
    Label::setAttributedText(text);
}

void LinkLabel::addLink(int location, int length) {
    AttributedText styled = attributedText();
    const int size = int(styled.text.size());
    location = std::clamp(location, 0, size);
    // Location is clamped first, as the room for length depends on it: in a text of 10, location 8
    // and length 5 give 2.
    length = std::clamp(length, 0, size - location);
    TextRange range;
    range.location = location;
    range.length = length;
    range.color = linkColor_;
    range.underline = true;
    styled.ranges.append(range);
    // The base's setter is called by name, since this class's own would reset the link.
    Label::setAttributedText(styled);
    linkLocation_ = location;
    linkLength_ = length;
}

int LinkLabel::characterAt(const QPointF& point) const {
    return TextLayout::characterAt(bounds(), attributedText(), numberOfLines(), point);
}

void LinkLabel::tapped(const QPointF& point) {
    const int at = characterAt(point);
    // A miss gives -1, which is below any link location.
    if (linkLength_ > 0 && at >= linkLocation_ && at < linkLocation_ + linkLength_ && action_) {
        action_();
    }
}

}  // namespace ui
