#pragma once

#include "Base/Lib/Quenda/Quenda.h"
#include "Console/Console.h"
#include "DevServiceTest.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace devservicesocket {

// devservice's socket side, spoken to directly: a connected client and signed requests.
class SocketTest : public krtest::DevServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A request signed with the default key, as a client before login signs it; its reply,
    // or nothing when none came (or the service went away) before the wait ran out.
    std::optional<QJsonValue> signedRequest(const QString& route, QJsonObject body);

    console::Capture quiet;  // the signing lines

private:
    class Owner : public QObject, public QuendaDelegate {};
    Owner owner_;

protected:
    Quenda quenda{&owner_};
};

}  // namespace devservicesocket
