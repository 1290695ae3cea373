#pragma once

#include <QObject>
#include <functional>

// The end of the application object's life, for what lives as long as the process: a network
// manager kept past it keeps a thread that delivers into an application that is no longer
// there. Whatever holds such a thing lets it go at this point, while the application still
// exists, and stays inert afterwards.
namespace core {

// Calls `ending` once, on the main thread while the application object still exists, when that
// object is about to go: once its event loop has quit (aboutToQuit) or, in a program that never
// runs one, when its destruction begins. Nothing is called for an owner destroyed before, and
// nothing for one registered after that point (applicationEnded() tells). An owner has one
// ending; a later registration replaces it.
void atApplicationEnd(QObject* owner, std::function<void()> ending);

// Whether the application object has reached its end: from then on, nothing may start that
// could still deliver.
bool applicationEnded();

}  // namespace core
