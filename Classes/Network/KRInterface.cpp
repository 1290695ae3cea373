#include "KRInterface.h"

#include "KREntityFactory.h"
#include "Store/KRLastCourier.h"

KRInterface::KRInterface(KRInterfaceDelegate* delegate, QObject* parent)
    : QObject(parent), delegate_(delegate) {}

KRInterface::~KRInterface() = default;

std::unique_ptr<KRInterface> KRInterface::interfaceWithDelegate(KRInterfaceDelegate* delegate) {
    return std::make_unique<KRInterface>(delegate);
}

KRInterface* KRInterface::interfaceIn(std::unique_ptr<KRInterface>& slot,
                                      KRInterfaceDelegate* delegate) {
    if (!slot) {
        slot = interfaceWithDelegate(delegate);
    }
    return slot.get();
}

void KRInterface::interfaceWithType(int type, const QJsonObject& param) {
    type_ = type;
    if (const KROperation* operation = KROperationTable::find(type)) {
        call(*operation, param);
    }
}

void KRInterface::operationWithParam(const QString& operation, const QJsonObject& param) {
    for (const KROperation& row : KROperationTable::rows()) {
        if (operation == QLatin1String(row.operation)) {
            interfaceWithType(row.type, param);
            return;
        }
    }
}

void KRInterface::call(const KROperation& operation, const QJsonObject& param) {
    std::shared_ptr<KREntity> entity = KREntityFactory::entityWithDelegate(operation, this);
    if (!entity) {
        return;
    }
    // The replaced entity goes now, and with it every outcome of its call still under way.
    entities_.insert(operation.type, entity);
    entity->entityWithParam(param);
}

KREntity* KRInterface::entityOfType(int type) const {
    return entities_.value(type).get();
}

const KRRequest* KRInterface::requestOfType(int type) const {
    const KREntity* entity = entityOfType(type);
    return entity ? entity->requestProperty() : nullptr;
}

bool KRInterface::callOutOnThisSocket(int type) const {
    const KREntity* entity = entityOfType(type);
    const KRRequest* request = entity ? entity->requestProperty() : nullptr;
    return request && request->outOnThisSocket() && !answersNobody(entity);
}

bool KRInterface::callOutOnThisSocket(const std::unique_ptr<KRInterface>& slot, int type) {
    return slot && slot->callOutOnThisSocket(type);
}

bool KRInterface::withdrawCall(int type) {
    const KRRequest* request = requestOfType(type);
    if (!request || !request->isWaitingForSession()) {
        return false;
    }
    // The request goes with its entity, out of the queue it waited in.
    entities_.remove(type);
    return true;
}

KREntity* KRInterface::entityProperty(const QString& name) const {
    for (const KROperation& row : KROperationTable::rows()) {
        if (row.entityProperty() == name) {
            return entityOfType(row.type);
        }
    }
    return nullptr;
}

bool KRInterface::answersNobody(const KREntity* entity) const {
    return entity->answersForOneSession() && !hearsAcrossSessions_ &&
           entity->session() != KRLastCourier::session();
}

void KRInterface::entity(KREntity* entity, const KRResult& result, const KRError& error) {
    if (entity && answersNobody(entity)) {
        return;  // asked for a session that is over
    }
    // A caller that has left hears no more than a destroyed one: a screen taken off its stack
    // would act on a stack it is no longer in.
    if (KRInterfaceDelegate* delegate = delegate_.present()) {
        delegate->interface(this, result, error);
    }
}
