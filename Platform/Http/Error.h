#pragma once

#include <QString>

namespace http {

// Why a call failed: the transport's domain name ("http.transport", "http.status",
// "http.timeout", "http.json"), a code within it (the network error number or the HTTP
// status) and a short English text. Null on success.
struct Error {
    QString domain;
    int code = 0;
    QString message;

    bool isNull() const { return domain.isEmpty(); }
};

}  // namespace http
