// The peer of scripts/measure: a plain Qt Widgets window of the app's size, built with the
// app's flags, so start-up time and memory can be read against what Qt itself costs.
//
//   bare_window [--frames]
//
// With --frames, a square the size of the rush button's pulse (150 points, at the foot of the
// window) is repainted in a plain colour every 33 ms, on its own, as the pulse is: what any
// animation of that size costs Qt and the display, however little it draws.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Square : public QWidget {
public:
    using QWidget::QWidget;
    void step() {
        ++frame_;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(35, 219 - frame_ % 40, 135));
    }

private:
    int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(375, 667);
    QTimer frames;
    if (application.arguments().contains(QStringLiteral("--frames"))) {
        auto* square = new Square(&window);
        square->setGeometry(112, 517, 150, 150);
        // It paints all of itself: Qt repaints it alone, nothing under it.
        square->setAttribute(Qt::WA_OpaquePaintEvent);
        QObject::connect(&frames, &QTimer::timeout, square, &Square::step);
        frames.start(33);
    }
    window.show();
    return application.exec();
}
