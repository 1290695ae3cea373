#pragma once

#include "Core/TransportError.h"

namespace sio {

// Domains: "sio.handshake", "sio.transport" (code: the WebSocket close code),
// "sio.heartbeat", "sio.connect", "sio.server". Null when close() ended the connection.
using Error = core::TransportError;

}  // namespace sio
