#pragma once

#include "Base/Lib/Quenda/Quenda.h"
#include "Console/Console.h"
#include "DevServiceTest.h"

#include <QJsonObject>
#include <QJsonValue>

#include <memory>
#include <optional>

namespace devservicesocket {

// A socket to devservice, speaking as the app does before and after login.
class Client {
public:
    explicit Client(krtest::DevService* service);
    ~Client();

    // A request signed with the default key, as a client before login signs it; its reply,
    // or nothing when none came (or the service went away) before the wait ran out.
    std::optional<QJsonValue> signedRequest(const QString& route, QJsonObject body);
    // The same, for a reply that must come: its body (a failed expectation when none did).
    QJsonObject request(const QString& route, const QJsonObject& body);
    // Logs in the seeded courier with this phone number (password "123456").
    void logIn(const QString& phone = QStringLiteral("13800000000"));

private:
    class Owner : public QObject, public QuendaDelegate {};
    krtest::DevService* service_;
    Owner owner_;
    Quenda quenda_{&owner_};
};

// devservice's socket side, spoken to directly through one connected client.
class SocketTest : public krtest::DevServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::optional<QJsonValue> signedRequest(const QString& route, const QJsonObject& body) {
        return client->signedRequest(route, body);
    }
    QJsonObject request(const QString& route, const QJsonObject& body) {
        return client->request(route, body);
    }
    void logIn() { client->logIn(); }

    console::Capture quiet;  // the signing lines
    std::unique_ptr<Client> client;
};

}  // namespace devservicesocket
