#pragma once

#include "Core/WeakDelegate.h"
#include "KREntity.h"
#include "KREntityDelegate.h"
#include "KRInterfaceDelegate.h"

#include <QHash>
#include <QObject>
#include <memory>

// The one door from screens to the service. A caller keeps one facade per kind of call, asks
// for an operation by its type and a parameter dictionary, and hears the outcome through
// interface(). The facade keeps one entity slot per operation: a new call of an operation
// replaces that operation's entity, so an outcome of the replaced call reaches nobody.
//
// An outcome belongs to the courier's session that asked for it (KRLastCourier::session()):
// once a login or a way out has ended that session, it reaches nobody either, for it would act
// on a session that is over or store one courier's data as the next one's (home, under the
// login screen, outlives every session). The start and the push bindings go on answering
// across sessions and judge each answer themselves.
class KRInterface : public QObject, public KREntityDelegate {
    Q_OBJECT
public:
    explicit KRInterface(KRInterfaceDelegate* delegate = nullptr, QObject* parent = nullptr);
    ~KRInterface() override;

    static std::unique_ptr<KRInterface> interfaceWithDelegate(KRInterfaceDelegate* delegate);
    // The facade kept in slot, made there for delegate the first time it is asked for: a
    // screen keeps one per kind of call, so a later call of a kind replaces the earlier one.
    static KRInterface* interfaceIn(std::unique_ptr<KRInterface>& slot,
                                    KRInterfaceDelegate* delegate);

    KRInterfaceDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRInterfaceDelegate* delegate) { delegate_.reset(delegate); }
    // The type of the latest call, also when it named no operation.
    int type() const { return type_; }
    void setType(int type) { type_ = type; }

    // Records the type and starts one call of its operation; a type between the table's rows,
    // above 0x88 or negative does nothing more. Some outcomes arrive before this returns.
    void interfaceWithType(int type, const QJsonObject& param = {});
    // The same, with the operation named as in the table ("loginWithParam").
    void operationWithParam(const QString& operation, const QJsonObject& param = {});

    // The entity of the latest call of a type, or of the slot named as in the table
    // ("loginEntity", "neVersionEntity"); none before the first call.
    KREntity* entityOfType(int type) const;
    KREntity* entityProperty(const QString& name) const;
    // The latest call of a type waits for the courier's session, or went on the socket up now,
    // and has not been answered (KRRequest::outOnThisSocket()), in the session now: its outcome
    // is on its way to the delegate, and the same call made again would reach the service
    // twice.
    bool callOutOnThisSocket(int type) const;
    // The same for the facade kept in slot; false while the slot holds none.
    static bool callOutOnThisSocket(const std::unique_ptr<KRInterface>& slot, int type);
    // Takes back the latest call of a type while it still waits for the courier's session: it
    // is never sent, and nobody hears of it. False once it has gone (or when there is none).
    bool withdrawCall(int type);

    // Relays an entity's outcome to the delegate, result and error side by side; a delegate
    // that has left (a screen taken off its stack or dismissed) hears nothing, and nor does
    // one whose call's session has ended, unless it hears across sessions.
    void entity(KREntity* entity, const KRResult& result, const KRError& error) override;

    // Outcomes reach the delegate also after their session has ended: for a caller that
    // judges them itself, for whose courier they are (KRLastingCall).
    void setHearsAcrossSessions(bool hears) { hearsAcrossSessions_ = hears; }

private:
    void call(const KROperation& operation, const QJsonObject& param);
    // The request of the latest call of a type, if any.
    const KRRequest* requestOfType(int type) const;
    // The entity's outcome would reach nobody: it was asked for a session that is over.
    bool answersNobody(const KREntity* entity) const;

    core::WeakDelegate<KRInterfaceDelegate> delegate_;
    int type_ = 0;
    bool hearsAcrossSessions_ = false;
    QHash<int, std::shared_ptr<KREntity>> entities_;
};
