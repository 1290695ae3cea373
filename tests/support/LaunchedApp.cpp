#include "LaunchedApp.h"

#include "App/FenWarloAppDelegate.h"
#include "Application/Application.h"
#include "Camera/Device.h"
#include "DevService.h"
#include "Files/Files.h"
#include "Http/Download.h"
#include "Location/Source.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Network/KRStartEntity.h"
#include "Push/Push.h"
#include "Reachability/Reachability.h"
#include "SocketIO/Client.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <iterator>

namespace krtest {

LaunchedApp::LaunchedApp() = default;

LaunchedApp::~LaunchedApp() {
    QObject::disconnect(socketMessages_);
}

void LaunchedApp::prepare() {
    files::setDataRoot(krtest::tempDir());
    reach::setStatus(reach::Unknown);
    app::Application::shared().reset();
    push::Service::shared().reset();
    loc::Source::shared().reset();
    loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::AuthorizedAlways);
    {
        const SocketCloses::ByTheTest ours;
        quenda()->disconnect();
    }
    handled_.clear();
    heardCount_ = 0;
    answeredUpTo_ = lastRequest();
    QObject::disconnect(socketMessages_);
    if (auto* client = quenda()->findChild<sio::Client*>()) {
        socketMessages_ = QObject::connect(client, &sio::Client::messageReceived,
                                           [this](const QString& data) { heard(data); });
    }
    // A reply still on its way when the socket closes never comes, even once the app has
    // connected again. Once the app's process has ended, its socket goes with it.
    closes_ = std::make_unique<SocketCloses>([this](qint64 id) { return handled(id); },
                                             [this] { return delegate_ != nullptr; });
}

void LaunchedApp::tearDown(DevService& service) {
    // Replies still on their way are let in before the socket closes: the shared socket client
    // would otherwise keep waiting for them into the next test, which never sees the app
    // await nothing. However long they take: devservice says which it sent.
    awaitAnswers(service);
    // Nobody signed in any more: the closing socket below is not reconnected for the next app.
    KRLocalUserInfoUtils::removeLocalUserInfo();
    quit();
    QObject::disconnect(socketMessages_);
    // Listeners of the push routes belong to the shared socket client: leave none behind.
    for (const int type : {0x35, 0x58, 0x73, 0x86, 0x87, 0x88}) {
        KRInterface(nullptr).interfaceWithType(type, {{"on", 0}});
    }
    // What the start has under way ends with this app, rather than connect and sign in for
    // the next one.
    stopAsTheAppDoes();
    closes_.reset();
    expectNoStartUnderWay();
    KRLocalUserInfoUtils::removeLocalUserInfo();
    cam::Device::defaultDevice()->setAccess(cam::Device::Access::Absent);
    loc::Source::shared().reset();
    app::Application::shared().reset();
    files::setDataRoot(QString());
}

void LaunchedApp::launch() {
    delegate_ = std::make_unique<FenWarloAppDelegate>();
    KRInterface* start = delegate_->startInterface();
    KRStartEntity::instanceWithDelegate(start)->setDelegate(start);
    delegate_->didFinishLaunchingWithOptions({});
}

void LaunchedApp::quit() {
    delegate_.reset();
    krtest::flushDeletes();
}

ui::Window* LaunchedApp::window() const {
    return delegate_ ? delegate_->window() : nullptr;
}

Quenda* LaunchedApp::quenda() {
    return KRNetInstance::netInstance()->quenda();
}

qint64 LaunchedApp::lastRequest() {
    return quenda()->reqId();
}

bool LaunchedApp::awaitAnswers(DevService& service) {
    QCoreApplication::processEvents();
    const auto lostUpTo = [this] { return closes_ ? closes_->lostUpTo() : answeredUpTo_; };
    while (lastRequest() > answeredUpTo_) {
        const qint64 last = lastRequest();
        if (!quenda()->connected()) {
            // Nothing more comes for them on a closed socket; the next socket's are its own.
            answeredUpTo_ = last;
            break;
        }
        // Everything the app sends reaches devservice in order, so the latest request comes
        // last; only the requests past those already answered are asked about.
        QList<qint64> replied;
        const bool arrived = waitUntil([&] {
            bool latest = false;
            replied.clear();
            for (const QJsonValue& m : service.requestsAfter(answeredUpTo_)) {
                const qint64 id = qint64(m["id"].toDouble());
                latest = latest || id == last;
                if (id > lostUpTo() && id <= last && m["replied"].toBool()) {
                    replied << id;
                }
            }
            return latest || last <= lostUpTo() || !quenda()->connected();
        });
        QList<qint64> unheard;
        const bool handedOn =
            arrived && waitUntil([&] {
                unheard.clear();
                std::copy_if(replied.begin(), replied.end(), std::back_inserter(unheard),
                             [this](qint64 id) { return !handled(id); });
                return unheard.isEmpty() || !quenda()->connected();
            });
        answeredUpTo_ = last;
        if (!arrived) {
            ADD_FAILURE() << "socket request " << last << " never reached devservice";
            return false;
        }
        if (!handedOn) {
            QStringList ids;
            for (const qint64 id : std::as_const(unheard)) {
                ids << QString::number(id);
            }
            ADD_FAILURE() << "devservice answered socket requests "
                          << ids.join(QStringLiteral(", ")).toStdString()
                          << " and the app never heard the answers";
            return false;
        }
        QCoreApplication::processEvents();
    }
    return true;
}

bool LaunchedApp::awaitsNothing() {
    const auto* socket = quenda()->findChild<sio::Client*>();
    // The app's downloads belong to the application object, outliving the screens that
    // started them.
    const auto downloads = QCoreApplication::instance()->findChildren<http::Download*>();
    return quenda()->waitingReplies() == 0 && httpAnswersAwaited() == 0 &&
           !(socket && socket->state() == sio::Client::State::Connecting) &&
           std::none_of(downloads.begin(), downloads.end(),
                        [](const http::Download* download) { return download->isRunning(); });
}

void LaunchedApp::heard(const QString& data) {
    ++heardCount_;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8());
    const QJsonArray messages =
        document.isArray() ? document.array() : QJsonArray{document.object()};
    for (const QJsonValue& message : messages) {
        if (message["id"].isDouble()) {
            handled_.insert(qint64(message["id"].toDouble()));
        }
    }
}

}  // namespace krtest
