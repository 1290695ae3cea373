// The parcel tools: the scanning hub, the batch scanner over a camera picture with numbers
// taken, the two single-code scanners, the scan result list and the upload by kind.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Parcel/KRScanRecords.h"
#include "Parcel/Scanning/KRNumScanController.h"
#include "Parcel/Scanning/KRQueryScanController.h"
#include "Parcel/Scanning/KRScanCameraBaseController.h"
#include "Parcel/Scanning/KRScanCameraController.h"
#include "Parcel/Scanning/KRScanController.h"
#include "Parcel/Scanning/KRScanResultListController.h"
#include "Parcel/Scanning/KRScanUploadController.h"
#include "Store/KRGlobalVariables.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Camera/Device.h"
#include "Files/Files.h"
#include "UI/Views/Window.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

namespace parcelgallery {

// The logged-in courier with the work number and site the hub's header shows.
void siteCourier(QTemporaryDir& data) {
    // The directory is taken by reference and must outlive the window. That is why each caller
    // keeps a static one of its own.
    gallery::courierLoggedIn(data, {{"corId", "SD1001"}, {"site", "张江站"}});
}

// A waybill label on a parcel as the sensor sees it: landscape, the label turned a quarter
// anticlockwise from how the courier holds the phone.
QImage parcelFrame() {
    // Drawn upright, 720 by 1280, because the label is easier to lay out that way. Every rectangle
    // below is in these coordinates, before the turn.
    QImage upright(720, 1280, QImage::Format_RGB32);
    upright.fill(QColor(176, 134, 88));
    QPainter painter(&upright);
    painter.fillRect(QRectF(90, 212, 540, 300), Qt::white);
    // The fixed seed gives the same bars on each run, so pictures of the scanner can be compared.
    QRandomGenerator random(7);
    qreal x = 140;
    // Bars and gaps are 3, 6 or 9 wide. The last bar starts before 580 and so ends before 589,
    // well inside the label's right edge at 630. The widths are random and do not encode the
    // number printed below them.
    while (x < 580) {
        const qreal bar = 3 + random.bounded(3) * 3;
        painter.fillRect(QRectF(x, 240, bar, 170), Qt::black);
        x += bar + 3 + random.bounded(3) * 3;
    }
    painter.setPen(Qt::black);
    QFont font;
    font.setPixelSize(40);
    painter.setFont(font);
    painter.drawText(QRectF(90, 420, 540, 60), Qt::AlignCenter, QStringLiteral("7310012345678"));
    // Painting is finished before the image is read for the turn; otherwise the painter would
    // still be active on it.
    painter.end();
    // A negative angle turns anticlockwise here, because y grows downwards. The result is 1280 by
    // 720.
    return upright.transformed(QTransform().rotate(-90));
}

// What the camera points at is the scene a scanner opens in, not part of opening it.
void cameraShowing() {
    // Lives until the function returns, so both camera calls below fall within its scope.
    const gallery::Staging staging;
    // Static, so the label is drawn on the first call and reused by the later ones.
    static const QImage frame = parcelFrame();
    cam::Device::defaultDevice()->setAccess(cam::Device::Access::Present);
    cam::Device::defaultDevice()->showFrame(frame);
}

// Record i gets the number 73100123456 followed by i in two digits, and a time 61 seconds after
// the one before. Record 2 of a morning list is 7310012345602 at 09:32:02. Each call starts again
// at 00, so two lists share numbers, and an index of 100 or more would make the number one digit
// longer.
QJsonArray records(qint64 type, int count, qint64 fromMs) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(KRScanRecords::record(
            type, QStringLiteral("73100123456%1").arg(i, 2, 10, QLatin1Char('0')),
            fromMs + i * 61000));
    }
    return list;
}

constexpr qint64 kMorning = 1772415000000;  // 2026-03-02 09:30 in Beijing

const gallery::Registrar hubEntry("parcel/hub", "the courier's header over the nine entries", [] {
    // Static, so that the directory outlives this lambda. A local one would delete its files on
    // return, while the window is still in use.
    static QTemporaryDir data;
    siteCourier(data);
    return gallery::overHub({new KRScanController});
});

const gallery::Registrar scannerEntry(
    "parcel/scanner", "the camera picture behind the frame, three numbers taken, 完成 shown", [] {
        static QTemporaryDir data;
        siteCourier(data);
        cameraShowing();
        // The scanner takes its numbers from this shared list and not from a parameter, so the
        // list is set before the scanner is made. It stays set after the entry is built, and
        // entries that need another state must set it themselves.
        KRGlobalVariables::sharedInstance().arrayScanNumber =
            std::make_shared<QJsonArray>(records(2, 3, kMorning));
        auto* scanner = new KRScanCameraController;
        scanner->setView_title(QStringLiteral("发件扫描"));
        return gallery::overHub({new KRScanController, scanner});
    });

const gallery::Registrar emptyScannerEntry(
    "parcel/scanner-empty", "no number yet: 手动输入 alone in the middle", [] {
        static QTemporaryDir data;
        siteCourier(data);
        cameraShowing();
        // Drops the list altogether instead of storing an empty one. Without this, numbers left by
        // another entry in the same run would appear here.
        KRGlobalVariables::sharedInstance().arrayScanNumber.reset();
        auto* scanner = new KRScanCameraController;
        scanner->setView_title(QStringLiteral("问题件"));
        return gallery::overHub({new KRScanController, scanner});
    });

// What every scanner stands on before it adds its own views: the black page with the camera
// picture, the scan frame's corners, the line and the hint under it, and no navigation bar.
class SampleCameraScreen : public KRScanCameraBaseController {
protected:
    // Calls BaseViewController's version directly, passing over the class in between, and then
    // builds the page itself. The pipeline has to be created before the two calls that use it.
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        // The pipeline is given this variable's address, so it has to outlive the call. Being
        // static, it is shared by all instances of the class.
        static audio::SoundId sound = 0;
        createPipeline({KRScanCameraPipeline::barcodeKinds(), QStringLiteral("Pelk_Frame"), 0},
                       &sound);
        pipeline_->createForRectangleView();
        pipeline_->setupCamera();
    }
    // Codes found in the picture are dropped, so the page stays as it opened although the camera
    // shows a label.
    void captureOutputDidOutputMetadataObjects(cam::MetadataOutput*,
                                               const QList<cam::MetadataObject>&) override {}
};

const gallery::Registrar cameraBaseEntry("parcel/camera-base",
                                         "the scanners' shared page: camera, frame, line, hint",
                                         [] {
                                             // The picture is put before the camera first, so it
                                             // is there when the screen sets its camera up.
                                             cameraShowing();
                                             return gallery::overHub({new SampleCameraScreen});
                                         });

const gallery::Registrar queryEntry("parcel/query-scanner",
                                    "one code for the pick-up: frame, hint, 手动输入", [] {
                                        cameraShowing();
                                        return gallery::overHub({new KRQueryScanController});
                                    });

const gallery::Registrar numEntry("parcel/num-scanner",
                                  "one code, QR too: white corners, back only", [] {
                                      cameraShowing();
                                      return gallery::overHub({new KRNumScanController});
                                  });

const gallery::Registrar resultEntry("parcel/result-list",
                                     "five numbers with the courier's name, 保存 and 立即上传", [] {
                                         static QTemporaryDir data;
                                         siteCourier(data);
                                         // Records of type 1 go with the title 收件扫描, as those of
                                         // type 2 go with 发件扫描 in the scanner entry. Keep the type
                                         // and the title in step.
                                         KRGlobalVariables::sharedInstance().arrayScanNumber =
                                             std::make_shared<QJsonArray>(records(1, 5, kMorning));
                                         auto* list = new KRScanResultListController;
                                         list->setView_title(QStringLiteral("收件扫描"));
                                         return gallery::overHub({new KRScanController, list});
                                     });

const gallery::Registrar uploadEntry(
    "parcel/upload", "saved numbers by kind: dots on 收件 and 发件, 收件 shown", [] {
        static QTemporaryDir data;
        siteCourier(data);
        QJsonArray saved = records(1, 5, kMorning);
        // Both kinds go into one flat array of 35 records, told apart by type alone. The numbers
        // ending in 00 to 04 occur under both types, so a number by itself does not identify a
        // record.
        for (const QJsonValue& value : records(2, 30, kMorning)) {
            saved.append(value);
        }
        KRGlobalVariables::setLocalScanNumberList(saved);
        return gallery::overHub({new KRScanController, new KRScanUploadController});
    });

const gallery::Registrar uploadEmptyEntry("parcel/upload-empty",
                                          "nothing saved: the empty-list page", [] {
                                              static QTemporaryDir data;
                                              siteCourier(data);
                                              // Stored explicitly, because the upload entry may
                                              // already have saved its 35 records in the same run.
                                              KRGlobalVariables::setLocalScanNumberList({});
                                              return gallery::overHub({new KRScanUploadController});
                                          });

}  // namespace parcelgallery
