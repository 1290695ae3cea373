#pragma once

#include "Core/WeakDelegate.h"
#include "KREntityDelegate.h"
#include "KREntityProtocol.h"
#include "KROperationTable.h"
#include "KRRequest.h"
#include "KRRequestDelegate.h"

#include <QObject>
#include <memory>

// A request entity: carries one call of one operation from the facade to the service and
// reports its outcome. Each entity knows its row of the operation table, which gives its
// class name, code, version, transport and the name of the property holding its request.
// Entities are owned through shared pointers, so one that reports keeps itself alive until
// the report returns even when the receiver replaces it meanwhile.
class KREntity : public QObject,
                 public KREntityProtocol,
                 public KRRequestDelegate,
                 public std::enable_shared_from_this<KREntity> {
    Q_OBJECT
public:
    KREntity(const KROperation& operation, KREntityDelegate* delegate);
    ~KREntity() override;

    KREntityDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KREntityDelegate* delegate) { delegate_.reset(delegate); }

    const KROperation& operation() const { return operation_; }
    // The entity's class name ("KRMyWalletEntity").
    QString entityClass() const { return QString::fromLatin1(operation_.entityClass); }
    // The request of the current call, held under requestPropertyName().
    KRRequest* requestProperty() const { return request_.get(); }
    virtual QString requestPropertyName() const { return operation_.requestProperty(); }

    // Judges a reply of the entity's current request: a reply to an earlier request is
    // dropped, an error passed on, "code" 200 passed on whole, any other code turned into an
    // error of the reply's "msg" and code.
    void request(KRRequest* request, const KRResult& result, const KRError& error) override;

    // Reports to the delegate, when there is one.
    void sendResult(const KRResult& result, const KRError& error);

    // KRLastCourier::session() when the entity was made for its call.
    quint64 session() const { return session_; }
    // Whether its outcomes belong to the session it was made in (most calls' do: one answer,
    // for whoever asked); false for those that go on answering across sessions and judge
    // their answers themselves.
    virtual bool answersForOneSession() const { return true; }

protected:
    // A new request with this entity as delegate, held as the current one.
    KRRequest* newRequest();

    // The device identifier, or no value when none can be read.
    static QJsonValue deviceIdentifier();
    // Adds key/value pairs in order until the first value that is missing: the service reads
    // these bodies as lists that end there.
    static void addUntilMissing(QJsonObject& body, const QStringList& keys,
                                const std::function<QJsonValue(const QString&)>& valueOf);

    std::unique_ptr<KRRequest> request_;

private:
    const KROperation& operation_;
    core::WeakDelegate<KREntityDelegate> delegate_;
    const quint64 session_;
};
