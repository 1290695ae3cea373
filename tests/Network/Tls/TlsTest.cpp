#include "AppWalkTest.h"
#include "Http/Transport.h"
#include "Network/KRNetInstance.h"
#include "Settings/Settings.h"
#include "TestAuthority.h"
#include "TestSupport.h"
#include "TlsFront.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QJsonArray>
#include <QSslConfiguration>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using krtest::TestAuthority;
using krtest::TlsFront;

// The app deployed behind TLS: its settings name https addresses and a "wss" socket, on a
// front that terminates TLS before devservice's plain port. The front's certificate comes from
// an authority made for this process, trusted only while a test runs, and only here: it is the
// one authority of the process's default TLS configuration, which both the app's HTTP client
// and its socket check servers against.
class TlsTest : public krtest::AppWalkTest {
protected:
    static void SetUpTestSuite() {
        // The network library is opened before anything here touches TLS, as in the app,
        // where nothing can before it: it sets TLS up for the whole process.
        ASSERT_NE(http::transport(), nullptr);
        AppWalkTest::SetUpTestSuite();
        trusted_ = new TestAuthority(QStringLiteral("Courier Test Authority"));
        stranger_ = new TestAuthority(QStringLiteral("Stranger Authority"));
    }
    static void TearDownTestSuite() {
        delete trusted_;
        delete stranger_;
        trusted_ = stranger_ = nullptr;
        AppWalkTest::TearDownTestSuite();
    }

    void SetUp() override {
        AppWalkTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        ASSERT_TRUE(trusted_->isValid()) << trusted_->error().toStdString();
        ASSERT_TRUE(stranger_->isValid()) << stranger_->error().toStdString();
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.setCaCertificates({trusted_->certificate()});
        QSslConfiguration::setDefaultConfiguration(trusting);
        trusting_ = true;
    }
    void TearDown() override {
        AppWalkTest::TearDown();
        fronts_.clear();
        if (trusting_) {
            QSslConfiguration::setDefaultConfiguration(untrusting_);
        }
        qputenv("KR_SETTINGS", service->settingsFile().toUtf8());
        settings::reload();
    }

    // A front before devservice with a certificate of the authority, listening.
    TlsFront* front(TestAuthority& authority) {
        const TestAuthority::Identity identity = authority.issueForLoopback();
        if (identity.isNull()) {
            ADD_FAILURE() << authority.error().toStdString();
            return nullptr;
        }
        fronts_.push_back(std::make_unique<TlsFront>(identity.certificate, identity.key,
                                                     quint16(service->port())));
        if (!fronts_.back()->start()) {
            ADD_FAILURE() << "the front cannot listen";
            return nullptr;
        }
        return fronts_.back().get();
    }

    // The app's settings put every address on actions (https) and its server lookups send the
    // socket (wss) to socket.
    bool deployBehind(const TlsFront& actions, const TlsFront& socket) {
        QJsonObject all = krtest::withServiceBase(
            settings::all(), QStringLiteral("https://127.0.0.1:%1/").arg(actions.port()));
        QJsonObject server = all.value(QStringLiteral("server")).toObject();
        server[QStringLiteral("socketScheme")] = QStringLiteral("wss");
        all[QStringLiteral("server")] = server;
        service->failLookups(0, socket.port());
        return krtest::useSettings(
            QDir(krtest::tempDir()).filePath(QStringLiteral("settings.json")), all);
    }

    // Every connection devservice had a request on was one the fronts opened: none came from
    // the app straight to its plain port.
    void expectOnlyFrontsReachedTheService() {
        QList<quint16> fromFronts;
        for (const auto& each : fronts_) {
            fromFronts += each->backendPorts();
        }
        for (const QJsonValue& peer : service->peers()) {
            EXPECT_TRUE(fromFronts.contains(quint16(peer["port"].toInt())))
                << "came to the plain port: " << peer["path"].toString().toStdString();
        }
        for (const auto& each : fronts_) {
            EXPECT_EQ(each->plainConnections(), 0) << "plain text sent to a TLS port";
        }
    }

    // Paths devservice had a request on, WebSocket upgrades marked.
    static QStringList reached() {
        QStringList paths;
        for (const QJsonValue& peer : service->peers()) {
            paths << (peer["upgrade"].toBool() ? QStringLiteral("upgrade ") : QString()) +
                         peer["path"].toString();
        }
        return paths;
    }

    void openLogin() {
        launch();
        passGuide();
        ASSERT_TRUE(walker.shows(QStringLiteral("忘记密码?"))) << seen();
    }
    void tapLogin() {
        service->setSigningUserKey(QStringLiteral("dev-user-key-1001"));
        ASSERT_TRUE(walker.fill(QStringLiteral("输入您的手机号"), QStringLiteral("13800000000")));
        ASSERT_TRUE(walker.fill(QStringLiteral("输入您的密码"), QStringLiteral("123456")));
        ASSERT_TRUE(walker.tap(QStringLiteral("登录")));
    }

    static TestAuthority* trusted_;
    static TestAuthority* stranger_;

private:
    std::vector<std::unique_ptr<TlsFront>> fronts_;
    const QSslConfiguration untrusting_ = QSslConfiguration::defaultConfiguration();
    bool trusting_ = false;
};

TestAuthority* TlsTest::trusted_ = nullptr;
TestAuthority* TlsTest::stranger_ = nullptr;

TEST_F(TlsTest, TrustedFrontCarriesTheLoginAndThePushedOrder) {
    TlsFront* tls = front(*trusted_);
    ASSERT_NE(tls, nullptr);
    ASSERT_TRUE(deployBehind(*tls, *tls));
    openLogin();
    tapLogin();
    ASSERT_TRUE(sent(3000)) << seen();
    ASSERT_TRUE(walker.heard([&] {
        return walker.shows(QStringLiteral("今日收入: 12.50元  接单: 6"));
    })) << seen();
    walker.settle(2000);
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder")));
    ASSERT_TRUE(sent(3007));
    ASSERT_TRUE(walker.waitForText(QStringLiteral("下班"))) << seen();
    ASSERT_EQ(
        service->pushEvent({{"event", "newOrders"}, {"orderIds", QJsonArray{"OD20260302104"}}}), 1)
        << "one socket, the app's";
    ASSERT_TRUE(walker.heard([&] { return walker.shows(QStringLiteral("世纪大道100号")); }))
        << seen();

    const QStringList paths = reached();
    EXPECT_TRUE(paths.contains(QStringLiteral("/actions/b_find_server")))
        << paths.join(u' ').toStdString();
    EXPECT_TRUE(paths.contains(QStringLiteral("/socket.io/1/"))) << "the socket's handshake";
    EXPECT_EQ(paths.filter(QStringLiteral("upgrade /socket.io/1/websocket/")).size(), 1)
        << "one WebSocket: " << paths.join(u' ').toStdString();
    EXPECT_GE(tls->handshakes(), 3) << "the actions, the socket's handshake and its WebSocket";
    EXPECT_EQ(tls->refused(), 0);
    expectOnlyFrontsReachedTheService();
}

// A front whose certificate comes from an authority the process does not trust: the first
// TLS handshake to it is refused, nothing goes on in plain text, no request of the courier's
// reaches the service, and the courier is told the connection failed.
struct Refusal {
    const char* name;
    // Only the socket host the lookup names is behind the stranger's front; the actions stay
    // behind a trusted one.
    bool socketOnly;
    const char* shown;
};

void PrintTo(const Refusal& row, std::ostream* out) {
    *out << row.name;
}

class RefusedCertificate : public TlsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCertificate, NothingGoesOnAndTheCourierIsTold) {
    const Refusal& row = GetParam();
    TlsFront* refusing = front(*stranger_);
    TlsFront* actions = row.socketOnly ? front(*trusted_) : refusing;
    ASSERT_NE(refusing, nullptr);
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(deployBehind(*actions, *refusing));
    int socketEnds = 0;
    QObject watch;
    QObject::connect(KRNetInstance::netInstance(), &KRNetInstance::socketStatusChanged, &watch,
                     [&socketEnds](qint64 status) { socketEnds += status == 0 ? 1 : 0; });
    openLogin();
    tapLogin();
    // The refusal comes in on the network's time: a refused lookup is told at once, a refused
    // socket ends its attempt, which then waits on the app's clock for its time-out.
    const QString shown = QString::fromUtf8(row.shown);
    ASSERT_TRUE(walker.heard([&] { return walker.shows(shown) || socketEnds > 0; })) << seen();
    ASSERT_TRUE(walker.waitForText(shown, 200)) << seen();

    EXPECT_GT(refusing->refused(), 0) << "no handshake refused";
    EXPECT_EQ(refusing->handshakes(), 0);
    EXPECT_EQ(refusing->refused(), refusing->hellos()) << "every hello refused";
    EXPECT_TRUE(walker.shows(QStringLiteral("忘记密码?"))) << "the login screen stays";
    EXPECT_TRUE(requests(3000).isEmpty()) << "no login sent";
    EXPECT_EQ(service->connectionCount(), 0);
    const QStringList paths = reached();
    EXPECT_EQ(paths, row.socketOnly ? QStringList{"/actions/b_find_server"} : QStringList())
        << paths.join(u' ').toStdString();
    expectOnlyFrontsReachedTheService();
}

INSTANTIATE_TEST_SUITE_P(Tls, RefusedCertificate,
                         ::testing::Values(Refusal{"UntrustedFront", false, "网络错误"},
                                           Refusal{"UntrustedSocketHost", true, "连接超时"}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
