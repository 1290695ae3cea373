/*
 * Counts living QObjects through two functions put into Qt's hook table: added() files a new
 * object under the main thread or elsewhere, removed() takes it out again. Constructing a
 * LiveObjects empties the census and installs both, destroying it puts the former hooks back, and
 * the queries read the sets in between. There is one census for the process, under one mutex, and
 * the thread that constructs the tracker is the one it takes for the main thread.
 */
#include "LiveObjects.h"

#include <QObject>
#include <mutex>
#include <thread>
#include <unordered_set>

// Qt's table of hooks for inspecting tools, exported by its core library; its layout is part
// of Qt's binary interface within a major version, and the table states its own size and the
// Qt version it belongs to.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace krtest {

namespace {

enum HookIndex { HookDataSize = 1, QtVersion = 2, AddQObject = 3, RemoveQObject = 4 };
using ObjectHook = void (*)(QObject*);

// Hooks run on any thread, also while a tracker is being let go: what they touch is never
// destroyed.
struct Census {
    std::mutex lock;
    std::thread::id mainThread;
    std::unordered_set<QObject*> main;
    std::unordered_set<QObject*> elsewhere;
    quintptr previousAdd = 0;
    quintptr previousRemove = 0;
};

Census& census() {
    static Census* instance = new Census;
    return *instance;
}

// Qt calls this while the object is still being constructed, so only its pointer is stored and its
// class is not asked.
void added(QObject* object) {
    Census& c = census();
    quintptr previous = 0;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (std::this_thread::get_id() == c.mainThread) {
            c.main.insert(object);
        } else {
            c.elsewhere.insert(object);
        }
        previous = c.previousAdd;
    }
    // The lock is released by now: the mutex is not recursive, and a former hook that made a
    // QObject would come back into added() and wait for itself.
    if (previous) {
        reinterpret_cast<ObjectHook>(previous)(object);
    }
}

void removed(QObject* object) {
    Census& c = census();
    quintptr previous = 0;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        // An object may be destroyed on another thread than the one that made it, so both sets are
        // tried; one made before tracking is in neither.
        c.main.erase(object);
        c.elsewhere.erase(object);
        previous = c.previousRemove;
    }
    if (previous) {
        reinterpret_cast<ObjectHook>(previous)(object);
    }
}

}  // namespace

LiveObjects::LiveObjects() {
    // RemoveQObject is index 4, so a table of size 4 or less lacks it; the major version sits
    // above the low 16 bits (0x060000 >> 16 is 6). A second tracker stays inactive, since added()
    // saved as its own predecessor would call itself without end.
    if (qtHookData[HookDataSize] <= RemoveQObject || qtHookData[QtVersion] >> 16 != 6 ||
        qtHookData[AddQObject] == reinterpret_cast<quintptr>(&added)) {
        return;
    }
    Census& c = census();
    {
        std::lock_guard<std::mutex> guard(c.lock);
        c.mainThread = std::this_thread::get_id();
        c.main.clear();
        c.elsewhere.clear();
        c.previousAdd = qtHookData[AddQObject];
        c.previousRemove = qtHookData[RemoveQObject];
    }
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(&added);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&removed);
    tracking_ = true;
}

LiveObjects::~LiveObjects() {
    if (!tracking_) {
        return;
    }
    Census& c = census();
    std::lock_guard<std::mutex> guard(c.lock);
    qtHookData[AddQObject] = c.previousAdd;
    qtHookData[RemoveQObject] = c.previousRemove;
    c.main.clear();
    c.elsewhere.clear();
}

QMap<QString, qint64> LiveObjects::byClass(const std::function<bool(const QObject*)>& skip) const {
    QMap<QString, qint64> counts;
    Census& c = census();
    std::lock_guard<std::mutex> guard(c.lock);
    for (const QObject* object : c.main) {
        if (!skip(object)) {
            QString name = QString::fromLatin1(object->metaObject()->className());
            if (const QObject* parent = object->parent()) {
                name +=
                    QStringLiteral(" in ") + QString::fromLatin1(parent->metaObject()->className());
            }
            ++counts[name];
        }
    }
    return counts;
}

qint64 LiveObjects::madeElsewhere() const {
    Census& c = census();
    std::lock_guard<std::mutex> guard(c.lock);
    return qint64(c.elsewhere.size());
}

QList<QObject*> LiveObjects::madeHereInheriting(const char* className) const {
    QList<QObject*> found;
    Census& c = census();
    std::lock_guard<std::mutex> guard(c.lock);
    for (QObject* object : c.main) {
        // The name of a base class matches as well. The pointers returned are plain ones, good
        // only while their objects live.
        if (object->inherits(className)) {
            found << object;
        }
    }
    return found;
}

}  // namespace krtest
