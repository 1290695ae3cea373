#include "Clock/Clock.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(375, 667);
    window.show();
    clk::after(0, &app, [] { QApplication::quit(); });
    return app.exec();
}
