#pragma once

#include "Network/KRError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

class KRLastingCall;

namespace ui {
class ViewController;
}

// An upload of scan records (0x63) from the scan result list or the saved-numbers screen.
// That the service has a batch outlasts the screen that sent it: the batch then leaves the
// saved scan file and the scan in progress, whether or not that screen is still there, or a
// later visit would offer it for a second upload. Until its outcome the batch is offered for
// no other: screens list what they hold without the records out, and read their lists again
// at each outcome (KRLastingCall::kAnsweredNotification with kKind as its object).
//
// A batch the service has taken that the file still holds (its rewrite failed) would be
// offered from "数据上传" for a second upload: the courier is told, by the screen that sent
// it while it is there, and wherever they are once it has gone.
class KRScanUpload {
public:
    static constexpr int kUploadScans = 0x63;
    static inline const QString kKind = QStringLiteral("scans");
    // The upload went, and the file still holds what it sent.
    static inline const QString kSentStillSaved = QStringLiteral("本地记录写入失败，请勿重复上传");
    // rewritten: the file no longer holds the batch (false when rewriting it failed).
    using Answered = std::function<void(const KRError& error, bool rewritten)>;

    // Sends param, the upload of batch. answered runs while screen is there (it may run
    // before this returns: no connection). The call goes once it has answered: whoever keeps
    // it holds it weakly.
    static KRLastingCall* start(ui::ViewController* screen, const QJsonObject& param,
                                const QJsonArray& batch, Answered answered);
    // The list without the records out with an upload other than own (the screen's own batch,
    // which it shows until its outcome).
    static QJsonArray offered(const QJsonArray& list, const QJsonArray& own = {});
    // The records of the list out with an upload other than own.
    static QJsonArray heldBack(const QJsonArray& list, const QJsonArray& own = {});
};
