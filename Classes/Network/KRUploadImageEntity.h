#pragma once

#include "Http/Client.h"
#include "KREntity.h"

// Image upload: the caller's "infoList" as one multipart POST to the API server's
// "service/upload", signed by two header fields instead of a body signature: "filenames"
// (the names joined by ";") and "sign" (MD5 of the lower-cased names followed by the default
// key; the default key even while a courier is logged in). It uses no KRRequest and has an
// HTTP client of its own. A refused reply is reported as the reply together with the error;
// a call without any image, or with one that holds no bytes (a picture that could not be
// encoded), is refused here with ("数据异常", 2001) and nothing is posted.
//
// Each entry of "infoList" is {"image": the JPEG bytes as Base64 text, "name": file name}:
// a dictionary holds no raw bytes, so the bytes travel as their Base64 text.
class KRUploadImageEntity : public KREntity {
    Q_OBJECT
public:
    KRUploadImageEntity(const KROperation& operation, KREntityDelegate* delegate);

    void entityWithParam(const QJsonObject& param) override;

    http::Client* requestManager() const { return requestManager_; }
    const QList<http::Client::FilePart>& infoArray() const { return infoArray_; }

    // The header fields of the current list: "filenames" and "sign". Logs the signing text
    // with the key masked.
    http::Client::Headers configHttpHeader() const;

private:
    void uploadImage();
    void judge(const QJsonValue& reply, const http::Error& error);

    http::Client* requestManager_;
    QList<http::Client::FilePart> infoArray_;
};
