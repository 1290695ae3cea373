#pragma once

#include <QString>

// Process-wide set-up of the page engine behind web::WebView.
namespace web {

// Call before the QApplication exists. The engine's sandbox cannot start as root or in a
// container and there is no GPU to draw with here, so both are switched off unless the
// environment already says otherwise.
void prepareProcess();

// Makes addresses of the scheme ("share") something the app handles itself: they reach the
// web views' should-start hook like any other request, from a script or a tap alike, and are
// never loaded. Call before the first web view exists; false (and nothing changes) after.
bool addAppScheme(const QString& scheme);
bool isAppScheme(const QString& scheme);

// Whether a web view has started the engine (app schemes are fixed from then on).
bool engineStarted();
void markEngineStarted();

}  // namespace web
