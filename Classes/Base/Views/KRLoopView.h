#pragma once

#include "UI/Views/View.h"

#include <QPointer>
#include <QStringList>

namespace ui {
class Label;
}  // namespace ui

// A one-line ticker: each text of tickerArrs runs across the view in turn, at Speed points
// a second, then the first comes round again, without end. Direction 0 runs left to
// right, 1 right to left. After a turn of the interface it spans the screen's width.
class KRLoopView : public ui::View {
    Q_OBJECT
public:
    explicit KRLoopView(const QRectF& frame = QRectF());

    QStringList tickerArrs() const { return tickerArrs_; }
    void setTickerArrs(const QStringList& texts) { tickerArrs_ = texts; }
    float Speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    qint32 Direction() const { return direction_; }
    void setDirection(qint32 direction) { direction_ = direction; }

    // From the first text on.
    void start();
    // Freezes the running text where it stands; resume() lets it go on from there.
    void pause();
    void resume();
    bool isRunning() const { return running_; }
    int currentIndex() const { return index_; }

    void setBackColor(const QColor& color) { setBackgroundColor(color); }
    void setTextColor(const QColor& color);
    void setTextFont(const QFont& font);

    // Made on first use.
    ui::Label* label();

private:
    void runCurrent();
    void onMoveEnded(bool finished);
    void onOrientationChanged(unsigned orientation);

    QStringList tickerArrs_;
    QPointer<ui::Label> label_;
    float speed_ = 0;
    qint32 direction_ = 0;
    int index_ = 0;
    bool looping_ = false;
    bool running_ = false;
};
