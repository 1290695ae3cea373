/*
 * Holds the courier's certification record, fills it from JSON and converts it to and from a keyed
 * archive. One field table drives both: KRModelMapper uses its names to look up JSON keys, and
 * KRCoder uses them, with an underscore, as archive keys. The three region nodes are outside the
 * table, so JSON filling does not set them, and they are archived by the helper templates below.
 */
#include "KRSelfInfomation.h"

KRSelfInfomation& KRSelfInfomation::shareSelfInfomation() {
    // Created on the first call and alive until the program ends. Callers need to keep the
    // reference, since changes to a copy do not reach the shared record.
    static KRSelfInfomation shared;
    return shared;
}

KRSelfInfomation::KRSelfInfomation(const QJsonObject& dict) {
    // No key table is passed, so this reads "userName", whereas KRModelMapper::modelWithDict()
    // reads the same field from "name".
    KRModelMapper::fill(*this, fields(), dict);
}

KRSelfInfomation KRSelfInfomation::selfInfoWithDict(const QJsonObject& dict) {
    return KRSelfInfomation(dict);
}

// Only the names that differ are listed; reCardImg, underSiteId and expressNum are read from their
// own names.
QHash<QString, QString> KRSelfInfomation::modelCustomPropertyMapper() {
    return {
        {QStringLiteral("selfId"), QStringLiteral("userId")},
        {QStringLiteral("userName"), QStringLiteral("name")},
        {QStringLiteral("cardId"), QStringLiteral("card")},
        {QStringLiteral("underAddress"), QStringLiteral("mainAddr")},
        {QStringLiteral("underCompany"), QStringLiteral("cor")},
        {QStringLiteral("underCompanyId"), QStringLiteral("corId")},
        {QStringLiteral("underSite"), QStringLiteral("site")},
        {QStringLiteral("beginLongitude"), QStringLiteral("beginLon")},
        {QStringLiteral("beginLatitude"), QStringLiteral("beginLat")},
        {QStringLiteral("endLongitude"), QStringLiteral("endLon")},
        {QStringLiteral("endLatitude"), QStringLiteral("endLat")},
        {QStringLiteral("courierWorkId"), QStringLiteral("workId")},
        {QStringLiteral("headIcon"), QStringLiteral("avatar")},
        {QStringLiteral("cardIdImage"), QStringLiteral("cardImage")},
        {QStringLiteral("courierBirth"), QStringLiteral("birthday")},
        {QStringLiteral("courierSex"), QStringLiteral("sex")},
        {QStringLiteral("idetify"), QStringLiteral("auth")},
        {QStringLiteral("unIdentifiedReason"), QStringLiteral("reason")},
        {QStringLiteral("evaluateGrade"), QStringLiteral("star")},
        {QStringLiteral("finishedCount"), QStringLiteral("endNum")},
        {QStringLiteral("countLock"), QStringLiteral("lock")},
    };
}

std::span<const KRModelField<KRSelfInfomation>> KRSelfInfomation::fields() {
    using M = KRSelfInfomation;
    // Renaming a row also changes its archive key: a value stored as "_userName" would no longer
    // be found, and the field would come back empty. Region nodes cannot be rows, because
    // KRModelField has no member type for them.
    static const KRModelField<M> kFields[] = {
        {"userName", &M::userName},
        {"selfId", &M::selfId},
        {"cardId", &M::cardId},
        {"cardIdImage", &M::cardIdImage},
        {"reCardImg", &M::reCardImg},
        {"underAddress", &M::underAddress},
        {"underCompany", &M::underCompany},
        {"underCompanyId", &M::underCompanyId},
        {"underSite", &M::underSite},
        {"underSiteId", &M::underSiteId},
        {"beginLongitude", &M::beginLongitude},
        {"beginLatitude", &M::beginLatitude},
        {"endLongitude", &M::endLongitude},
        {"endLatitude", &M::endLatitude},
        {"courierWorkId", &M::courierWorkId},
        {"expressNum", &M::expressNum},
        {"courierBirth", &M::courierBirth},
        {"courierSex", &M::courierSex},
        {"idetify", &M::idetify},
        {"unIdentifiedReason", &M::unIdentifiedReason},
        {"headIcon", &M::headIcon},
        {"evaluateGrade", &M::evaluateGrade},
        {"finishedCount", &M::finishedCount},
        {"countLock", &M::countLock},
    };
    return kFields;
}

void KRSelfInfomation::clearSelfInformation() {
    cardId = QString();
    userName = QString();
    headIcon = QString();
    cardIdImage = QString();
    reCardImg = QString();
}

namespace {

// Stores a region node as a map nested under the variable's key, built by a coder of its own so
// that its "_name" stays apart from the keys of the outer record.
template <typename Node>
void encodeNode(KRCoder& coder, const char* variable, const std::optional<Node>& node) {
    if (node) {
        KRCoder inner;
        inner.encodeFields(*node, Node::fields());
        coder.encodeValue(inner.values(), KRCoder::keyOf(variable));
    }
}

// Reverses encodeNode(). A missing key yields an invalid QVariant, which is not a map, so a node
// that was never chosen stays unset.
template <typename Node>
void decodeNode(const KRCoder& coder, const char* variable, std::optional<Node>& node) {
    const QVariant value = coder.decodeValueForKey(KRCoder::keyOf(variable));
    if (value.typeId() == QMetaType::QVariantMap) {
        // Starts from a default node, so an inner value that is missing or of the wrong kind
        // leaves an empty text or 0, and the node still counts as chosen.
        Node decoded;
        KRCoder(value.toMap()).decodeFields(decoded, Node::fields());
        node = decoded;
    }
}

}  // namespace

void KRSelfInfomation::encodeWithCoder(KRCoder& coder) const {
    coder.encodeFields(*this, fields());
    // This spelling is part of the archive key and has to match the one in initWithCoder(), or the
    // province is lost on reading.
    encodeNode(coder, "procvince", procvince);
    encodeNode(coder, "city", city);
    encodeNode(coder, "area", area);
}

KRSelfInfomation KRSelfInfomation::initWithCoder(const KRCoder& coder) {
    // Decodes into a new record, so the shared one is unchanged until the caller assigns the
    // result to it.
    KRSelfInfomation record;
    coder.decodeFields(record, fields());
    decodeNode(coder, "procvince", record.procvince);
    decodeNode(coder, "city", record.city);
    decodeNode(coder, "area", record.area);
    return record;
}
