#include "KRScanUpload.h"

#include "KRScanRecords.h"

#include "Base/KRLastingCall.h"
#include "Base/Views/MessageHUD.h"
#include "Core/Presence.h"
#include "Store/KRGlobalVariables.h"
#include "UI/Controllers/ViewController.h"

#include <QPointer>

namespace {

// The records out with an upload, but own.
QJsonArray othersOut(const QJsonArray& own) {
    return KRScanRecords::removingBatch(KRLastingCall::carried(KRScanUpload::kKind), own);
}

// The service has the batch: it leaves the scan in progress (the scanner's list too, which is
// the same list) and the saved file, where a "保存" while it was out may have put it.
bool forgetUploaded(const QJsonArray& batch) {
    if (const std::shared_ptr<QJsonArray>& scan =
            KRGlobalVariables::sharedInstance().arrayScanNumber) {
        *scan = KRScanRecords::removingBatch(*scan, batch);
    }
    const QJsonArray file = KRGlobalVariables::localScanNumberList();
    const QJsonArray kept = KRScanRecords::removingBatch(file, batch);
    return kept.size() == file.size() || KRGlobalVariables::setLocalScanNumberList(kept);
}

}  // namespace

KRLastingCall* KRScanUpload::start(ui::ViewController* screen, const QJsonObject& param,
                                   const QJsonArray& batch, Answered answered) {
    QPointer<ui::ViewController> asker(screen);
    return KRLastingCall::start(
        screen, {.kind = kKind, .type = kUploadScans, .param = param, .carrying = batch},
        [asker, batch, answered = std::move(answered)](const KRResult& result,
                                                       const KRError& error) {
            Q_UNUSED(result);
            const bool rewritten = error || forgetUploaded(batch);
            if (!core::isGone(asker.data())) {
                answered(error, rewritten);
                return;
            }
            // A "保存" elsewhere while the batch was out put it in the file, which now keeps
            // what the service has.
            if (!rewritten) {
                MessageHUD::showError(kSentStillSaved);
            }
        });
}

QJsonArray KRScanUpload::offered(const QJsonArray& list, const QJsonArray& own) {
    return KRScanRecords::removingBatch(list, othersOut(own));
}

QJsonArray KRScanUpload::heldBack(const QJsonArray& list, const QJsonArray& own) {
    return KRScanRecords::keepingBatch(list, othersOut(own));
}
