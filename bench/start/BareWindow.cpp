// The peer of scripts/measure: a plain Qt Widgets window of the app's size, built with the
// app's flags, so start-up time and memory can be read against what Qt itself costs.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(375, 667);
    window.show();
    return application.exec();
}
