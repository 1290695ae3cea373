#pragma once

#include "KRScanCameraBaseController.h"

#include "Base/Views/KRTextAlertView.h"
#include "Core/WeakDelegate.h"

#include <QPointer>

namespace ui {
class Button;
}

class KRQueryScanDelegate {
public:
    virtual ~KRQueryScanDelegate() = default;
    // The code's text as read, or the text typed (untrimmed, possibly empty).
    virtual void scanViewWithMachineReadableCodeObject(const QString& text) { Q_UNUSED(text); }
};

// Reads one waybill barcode, or takes one typed number, hands it to its delegate and closes.
// The delegate checks the text itself. While the manual entry is open the camera's codes are
// not taken; the entry goes with the scanner.
class KRQueryScanController : public KRScanCameraBaseController, public KRTextAlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kLineIntervalMs = 1000;

    explicit KRQueryScanController(KRQueryScanDelegate* delegate = nullptr);
    ~KRQueryScanController() override;

    // Held weakly: a delegate that has gone hears nothing.
    KRQueryScanDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRQueryScanDelegate* delegate) { delegate_.reset(delegate); }
    QString stringValue() const { return stringValue_; }
    // The code or text has been handed over; the screen is closing.
    bool handedOver() const { return handedOver_; }

    void onClickWithEdit(ui::Button* button);
    void onClickWithBack();
    KRTextAlertView* textAlertView();

    ui::Button* btnEditing() const { return btnEditing_; }
    ui::Button* btnBack() const { return btnBack_; }

    void captureOutputDidOutputMetadataObjects(cam::MetadataOutput* output,
                                               const QList<cam::MetadataObject>& objects) override;
    void textAlertView(KRTextAlertView* view, const QString& text, qint64 flag) override;

protected:
    void viewDidLoad() override;
    void onClickLeftItem() override;

private:
    void createForRectangleView();
    void createForNavigationView();
    void createForBottomView();
    void handOver(const QString& text);

    core::WeakDelegate<KRQueryScanDelegate> delegate_;
    ui::Button* btnEditing_ = nullptr;
    ui::Button* btnBack_ = nullptr;
    QString stringValue_;
    bool handedOver_ = false;
};
