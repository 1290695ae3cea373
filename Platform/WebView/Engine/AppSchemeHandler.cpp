/*
 * Fails each request at once as an invalid address.
 */
#include "AppSchemeHandler.h"

#include <QWebEngineUrlRequestJob>

namespace web {

void AppSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    job->fail(QWebEngineUrlRequestJob::UrlInvalid);
}

}  // namespace web
