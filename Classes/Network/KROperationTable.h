#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// How an operation reaches the service. The index of a row is the argument the request takes
// for that transport: the socket type for requests and notifies (0 "c.h.r", 1 "c.h.b_login",
// 2 "c.h.b_auto_login"), the bind index for push routes, the action type for HTTP posts.
enum class KRTransport {
    SocketRequest,  // one reply or one error, guarded by the request time-out
    SocketNotify,   // never answered
    Bind,           // a local listener on a push route; nothing is sent
    Http,           // JSON POST to an action address
    Upload,         // multipart image upload with its own HTTP client
    Local,          // no call to the service at all
};

// Which entity carries an operation. Most share one shape; the others build their body or
// judge their reply in a way of their own.
enum class KREntityKind {
    Common,
    Start,           // shared instance, auto-login route, reconnection
    Login,           // connects first, then the login route
    Logout,          // removes the courier record and closes the socket
    Stop,            // closes the socket
    SendCaptcha,     // HTTP for kinds 1-2, socket for kinds 3-6
    AuthCaptcha,     // likewise
    Register,        // the caller's keys win over "code"/"ver"/"devId"
    Forgot,          // fixed key list, password digested
    NewVersion,      // "code"/"ver" win over the caller's keys
    ModifyPhone,     // the common shape, keeping the caller's "phone"
    UploadImage,     // multipart, "filenames" and "sign" headers
    Bind,            // {"on": 1} binds, anything else unbinds
    BindOtherLogin,  // always binds; each push removes the stored courier record
};

// One operation of the facade: its type, names, server code and version, transport and the
// keys its entity adds.
struct KROperation {
    int type = -1;
    const char* operation = "";    // the facade's method
    const char* entityClass = "";  // the entity's class name
    int code = 0;                  // server operation code; 0 for bindings, upload and local
    const char* version = "";      // "1.0.0" or "1.0.1"; empty where no body is built
    KRTransport transport = KRTransport::SocketRequest;
    int index = 0;
    KREntityKind kind = KREntityKind::Common;
    // Keys the entity adds to the caller's ("devId", "brand", "release", "model"); with
    // fixedBody, the keys the body is built from instead, in their order.
    QStringList extraKeys = {};
    bool fixedBody = false;
    // The captcha operations send kinds 3-6 as a socket request with this code instead.
    int socketCode = 0;
    // Names that depart from the rule (see requestProperty()/entityProperty()); null follows
    // the rule, empty means the entity holds no request.
    const char* requestPropertyName = nullptr;
    const char* entityPropertyName = nullptr;

    // The entity's property holding its request: the entity's own name (no "KR", no
    // "Entity") with a lower-case first letter, then "Request" ("myWalletRequest").
    QString requestProperty() const;
    // The facade's property holding the entity: the class name without "KR", first letter
    // lower-case ("loginEntity").
    QString entityProperty() const;
};

// The 89 operations, types 0x00-0x09, 0x10-0x19, ... 0x80-0x88.
class KROperationTable {
public:
    static const std::vector<KROperation>& rows();
    // The operation of a type; null for a type between the rows, above 0x88 or negative.
    static const KROperation* find(int type);
};
