#pragma once

#include <QString>
#include <functional>

namespace krtest {

class Walker;

// The first launch as a courier goes through it: once the window is there, the guide is paged
// through (onFirstPage runs on its first page) and its last page is tapped, which leads to the
// login. False when the window or the last page never came.
bool passGuide(Walker& walker, const std::function<void()>& onFirstPage = {});
// The login form filled in with phone and password and sent. False when a field or the button
// is missing.
bool submitLogin(Walker& walker, const QString& phone, const QString& password);

}  // namespace krtest
