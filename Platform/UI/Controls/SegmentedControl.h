#pragma once

#include "Control.h"

#include <QStringList>

namespace ui {

// A row of titled segments, one selected (or none, -1). Tapping another segment selects it
// and sends ValueChanged.
class SegmentedControl : public Control {
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList& titles = {});

    int numberOfSegments() const { return int(titles_.size()); }
    void insertSegment(const QString& title, int index, bool animated = false);
    void removeAllSegments();
    QString titleForSegment(int index) const { return titles_.value(index); }

    int selectedSegmentIndex() const { return selected_; }
    // Selecting in code sends no event.
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const { return tint_; }
    void setTintColor(const QColor& color);
    QFont titleFont() const { return font_; }
    void setTitleFont(const QFont& font);

protected:
    void draw(QPainter& painter) override;
    void touchEndedInside(const QPointF& point) override;

private:
    QStringList titles_;
    int selected_ = -1;
    QColor tint_ = QColor(0, 122, 255);
    QFont font_;
};

}  // namespace ui
