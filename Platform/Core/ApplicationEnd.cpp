/*
 * Keeps one ending per owner in a process-wide table and runs them when the application goes.
 * atApplicationEnd stores the ending and calls follow, which hooks endAll to both aboutToQuit and
 * a Qt post routine; whichever comes first sets ended, and the other then does nothing.
 */
#include "ApplicationEnd.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <utility>
#include <vector>

namespace core {

namespace {

struct Endings {
    QHash<QObject*, std::function<void()>> byOwner;
    // The application whose aboutToQuit is followed.
    QPointer<QCoreApplication> followed;
    bool postRoutineAdded = false;
    bool ended = false;
};

// Never destroyed: owners may still go while static objects are being destroyed.
Endings& endings() {
    static Endings* const all = new Endings;
    return *all;
}

void endAll() {
    Endings& all = endings();
    if (all.ended) {
        return;
    }
    // Set before the endings run, so one that tries to register another is turned away.
    all.ended = true;
    // An ending may destroy other owners: those are skipped.
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> due;
    // The endings move to a list of their own, because an owner destroyed by one removes its entry
    // from byOwner, which would upset a walk over it.
    for (auto it = all.byOwner.begin(); it != all.byOwner.end(); ++it) {
        due.emplace_back(it.key(), std::move(it.value()));
    }
    all.byOwner.clear();
    for (auto& [owner, ending] : due) {
        if (owner && ending) {
            ending();
        }
    }
}

void follow(Endings& all) {
    if (!all.postRoutineAdded) {
        all.postRoutineAdded = true;
        qAddPostRoutine(endAll);
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (app && all.followed != app) {
        all.followed = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, endAll);
    }
}

}  // namespace

void atApplicationEnd(QObject* owner, std::function<void()> ending) {
    Endings& all = endings();
    if (!owner || all.ended) {
        return;
    }
    follow(all);
    // An owner already in the table has its destroyed handler, so replacing its ending adds no
    // second one.
    if (!all.byOwner.contains(owner)) {
        QObject::connect(owner, &QObject::destroyed, [owner] { endings().byOwner.remove(owner); });
    }
    all.byOwner.insert(owner, std::move(ending));
}

bool applicationEnded() {
    return endings().ended;
}

}  // namespace core
