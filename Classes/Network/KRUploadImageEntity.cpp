#include "KRUploadImageEntity.h"

#include "Base/Utils/KRLogFormat.h"
#include "Base/Utils/KRValue.h"
#include "Console/Console.h"
#include "DictionaryRequest.h"
#include "KREncryption.h"
#include "KRServiceConstants.h"

namespace {

// Longer than the 20 s of the actions, as a photo on a slow line takes a while; but an upload
// must end some time, or the screen would wait for ever.
constexpr int kUploadTimeoutMs = 60000;

}  // namespace

KRUploadImageEntity::KRUploadImageEntity(const KROperation& operation, KREntityDelegate* delegate)
    : KREntity(operation, delegate), requestManager_(new http::Client(this)) {
    requestManager_->setTimeoutMs(kUploadTimeoutMs);
}

void KRUploadImageEntity::entityWithParam(const QJsonObject& param) {
    infoArray_.clear();
    bool everyPicture = true;
    for (const QJsonObject& info :
         KRValue::dictionariesOf(param.value(QStringLiteral("infoList")))) {
        const QByteArray bytes =
            QByteArray::fromBase64(info.value(QStringLiteral("image")).toString().toLatin1());
        everyPicture = everyPicture && !bytes.isEmpty();
        infoArray_.append({QStringLiteral("image"),
                           KRValue::textValue(info.value(QStringLiteral("name"))),
                           QStringLiteral("image/jpeg"), bytes});
    }
    if (infoArray_.isEmpty() || !everyPicture) {
        // The service would store nothing, or an empty file as the photo, and answer success;
        // the caller hears it the way it hears an upload, never inside the call.
        QMetaObject::invokeMethod(
            this, [this] { sendResult(std::nullopt, KRError(QStringLiteral("数据异常"), 2001)); },
            Qt::QueuedConnection);
        return;
    }
    uploadImage();
}

http::Client::Headers KRUploadImageEntity::configHttpHeader() const {
    QStringList names;
    for (const http::Client::FilePart& part : infoArray_) {
        names.append(part.fileName);
    }
    const QString fileNames = names.join(u';');
    const QString text = (fileNames + KRDefaultSignKey()).toLower();
    console::log(QStringLiteral("签名前字符串:") + fileNames.toLower() + KRLogFormat::kMask);
    const QString sign = KREncryption::stringWithMD5EncryptionString(text);
    console::log(QStringLiteral("签名:") + sign);
    return {{"filenames", fileNames.toUtf8()}, {"sign", sign.toLatin1()}};
}

void KRUploadImageEntity::uploadImage() {
    requestManager_->postMultipart(
        QUrl(KRApiServerAddress(QStringLiteral("service/upload"))), infoArray_, configHttpHeader(),
        this, [this](const QJsonValue& reply, const http::Error& error) { judge(reply, error); });
}

void KRUploadImageEntity::judge(const QJsonValue& reply, const http::Error& error) {
    if (!error.isNull() || !reply.isObject()) {
        sendResult(std::nullopt, KRError::networkError());
        return;
    }
    const QJsonObject result = reply.toObject();
    const qint64 code = DictionaryRequest::replyCode(result);
    if (code == 200) {
        sendResult(result, KRError());
        return;
    }
    QString message =
        KRValue::textValue(DictionaryRequest::krObjectForKey(result, KRReplyMessageKey, 0));
    if (message.isEmpty()) {
        message = QStringLiteral("数据异常");
    }
    sendResult(result, KRError(message, code));
}
