#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Process-wide set-up of the page engine behind web::WebView. The engine (a browser with
// processes of its own) is in a library of its own beside the platform library, opened when
// the first web view is made: until then the process carries none of it.
namespace web {

class EnginePage;
class EnginePageHost;

// An environment variable the engine reads at start, set unless the environment already
// holds one of that name.
struct EnvironmentDefault {
    const char* name;
    QByteArray value;
};

// The engine's sandbox stays on unless the process runs as root (effective user id 0, where
// the engine cannot sandbox) or the settings' "web.sandbox" is false.
bool sandboxWanted(uint effectiveUid, bool settingAllowsSandbox);
// What the engine is started with for that choice; there is never a GPU to draw with here.
QList<EnvironmentDefault> processEnvironment(uint effectiveUid, bool settingAllowsSandbox);

// Call before the QApplication exists: applies processEnvironment() for this process and the
// settings file in use.
void prepareProcess();

// Makes addresses of the scheme ("share") something the app handles itself: they reach the
// web views' should-start hook like any other request, from a script or a tap alike, and are
// never loaded. Call before the first web view exists; false (and nothing changes) after.
bool addAppScheme(const QString& scheme);
bool isAppScheme(const QString& scheme);
QStringList appSchemes();

// Whether a web view has started the engine (app schemes are fixed from then on).
bool engineStarted();

// A page of the engine reporting to host, opening the engine on first use; nullptr when its
// library cannot be opened (logged).
EnginePage* makeEnginePage(EnginePageHost* host);

}  // namespace web
