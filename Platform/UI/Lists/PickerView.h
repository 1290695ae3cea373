#pragma once

#include "UI/Views/View.h"

#include "Core/WeakDelegate.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

namespace ui {

class PanGestureRecognizer;
class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView* picker) = 0;
    virtual int numberOfRowsInComponent(PickerView* picker, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual QString titleForRow(PickerView* picker, int row, int component) {
        Q_UNUSED(picker);
        Q_UNUSED(component);
        return QString::number(row);
    }
    // The face and colour of a row's title; a title wider than its wheel is drawn in a smaller
    // size of the face, so that it shows whole.
    virtual QFont fontForRow(PickerView* picker, int row, int component);
    virtual QColor colorForRow(PickerView* picker, int row, int component);
    // A negative width shares the picker's width equally among the wheels without one.
    virtual qreal widthForComponent(PickerView* picker, int component) {
        Q_UNUSED(picker);
        Q_UNUSED(component);
        return -1;
    }
    virtual qreal rowHeightForComponent(PickerView* picker, int component) {
        Q_UNUSED(picker);
        Q_UNUSED(component);
        return 36;
    }
    // A wheel came to rest on a row after the user turned it.
    virtual void didSelectRow(PickerView* picker, int row, int component) {
        Q_UNUSED(picker);
        Q_UNUSED(row);
        Q_UNUSED(component);
    }
};

// Wheels of rows side by side; each rests with one row in the band across the middle.
// A wheel draws its titles itself, so a long wheel costs no widgets.
class PickerView : public View {
    Q_OBJECT
public:
    explicit PickerView(const QRectF& frame = QRectF(0, 0, 320, 216));

    PickerViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(PickerViewDataSource* dataSource);
    PickerViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PickerViewDelegate* delegate);

    int numberOfComponents() const { return int(wheels_.size()); }
    int numberOfRowsInComponent(int component) const;
    void reloadAllComponents();
    void reloadComponent(int component);
    // Turns a wheel to a row (clamped to its rows); the delegate is not told.
    void selectRow(int row, int component, bool animated);
    // Brings every wheel still gliding after a flick to rest on its row at once, telling the
    // delegate of each as a glide's end does, wheel by wheel from the first: whoever reads the
    // wheels next reads what they show, and no glide reports later.
    void finishGlides();
    // -1 for a wheel without rows or out of range.
    int selectedRowInComponent(int component) const;
    // The rectangle a wheel takes in the picker.
    QRectF rectForComponent(int component) const;

protected:
    void draw(QPainter& painter) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = 0;
        // The row the delegate knows the wheel on: the last one set from outside or told.
        int told = 0;
        qreal offset = 0;  // rows turned from the first row, in points
        qreal rowHeight = 36;
        qreal width = -1;
        // The face each drawn row's title was made to fit with, and what it was fitted to:
        // a title from the service, however long, is measured again only when it changes.
        struct Fitted {
            QString title;
            QFont face;
            qreal width = -1;
            QFont fitted;
        };
        std::vector<Fitted> fitted;
    };
    enum { OffsetPropertyBase = 300 };

    void onPan();
    void settle(int component, int row, bool animated, bool tell);
    bool gliding(int component) const;
    void setOffset(int component, qreal offset);
    int componentAt(const QPointF& point) const;

    core::WeakDelegate<PickerViewDataSource> dataSource_;
    core::WeakDelegate<PickerViewDelegate> delegate_;
    std::vector<Wheel> wheels_;
    PanGestureRecognizer* pan_;
    int dragging_ = -1;
    qreal dragStart_ = 0;
};

}  // namespace ui
