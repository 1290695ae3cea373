#pragma once

#include <QString>
#include <QStringList>

// Process-wide set-up of the page engine behind web::WebView. The engine (a browser with
// processes of its own) is in a library of its own beside the platform library, opened when
// the first web view is made: until then the process carries none of it.
namespace web {

class EnginePage;
class EnginePageHost;

// Call before the QApplication exists. The engine's sandbox cannot start as root or in a
// container and there is no GPU to draw with here, so both are switched off unless the
// environment already says otherwise.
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
