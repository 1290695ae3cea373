#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace ui {
class View;
class ViewController;
class Window;
}  // namespace ui

class QTemporaryDir;

// The gallery's catalogue. An entry builds what it shows (usually a window) and hands it
// over; the gallery lets the clock run a second so animations settle, then renders it.
namespace gallery {

using Build = std::function<std::unique_ptr<QWidget>()>;

struct Entry {
    QString name;  // "group/item"; the file is group_item.png
    QString description;
    Build build;
};

const std::vector<Entry>& entries();

// One static Registrar per entry, in the entry's own file.
struct Registrar {
    Registrar(const QString& name, const QString& description, Build build);
};

// Rows stacked down a window, a gap between them, as a table would lay them out.
class Stack {
public:
    explicit Stack(ui::Window* window) : window_(window) {}

    void place(ui::View* view, qreal height, qreal gap = 12);

private:
    ui::Window* window_;
    qreal top_ = 20;
};

// Runs each time windowWith(), shownWindow() or overHub() has made its window: the screens are
// built and shown, and what follows in an entry fills them with its sample. A benchmark marks
// the end of construction there; null (the default) to stop.
void setWindowMadeHook(std::function<void()> hook);

// Setting the scene an entry opens in: what the device already holds when a courier gets
// there (the record of the login, the region tree stored at its first use, a located courier,
// pictures in the cache). A benchmark leaves it out of what opening the screen costs. Scopes
// nest; the hook hears only the outermost one begin (true) and end (false).
class Staging {
public:
    Staging();
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
};
void setStagingHook(std::function<void(bool begins)> hook);

// A shown key window with the controller at its root.
std::unique_ptr<ui::Window> windowWith(ui::ViewController* root);
// A shown key window on the light grey ground of the app's pages.
std::unique_ptr<ui::Window> shownWindow();

// Makes data the data root, with the courier 张三 of 顺达快递 (user 1001) logged in; extra
// keys are added to that record.
void courierLoggedIn(QTemporaryDir& data, const QJsonObject& extra = {});
// The region tree in the store of the data root, as after its first use by any screen.
void regionTreeStored();
// A moment of March 2026 in the device's zone as the service writes it: milliseconds, as text.
QString marchMs(int day, int hour, int minute);
// A stack over a change-request screen: the courier of company 7 at the site 张江站 logged in
// and located in Beijing, Chaoyang.
std::unique_ptr<ui::Window> changeFlowWith(ui::ViewController* screen);
// Three orders as the service offers them: urgent and due today with tags, tomorrow's with a
// long address and many tags, a plain one five days ahead.
QJsonArray offeredOrders();
// The screens pushed in turn over the dispatch hub's place (a bar titled "派件").
std::unique_ptr<ui::Window> overHub(const QList<ui::ViewController*>& screens);
// Two activities ("img", "url", "des") whose banner pictures, the devservice's, are already in
// the picture cache, as after an earlier visit. Set the data root first.
QJsonArray cachedActivities();

}  // namespace gallery
