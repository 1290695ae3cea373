#pragma once

#include "Core/TransportError.h"

namespace http {

// Domains: "http.transport" (code: the network error number), "http.status" (code: the HTTP
// status), "http.timeout", "http.json" (the reply is not JSON).
using Error = core::TransportError;

}  // namespace http
