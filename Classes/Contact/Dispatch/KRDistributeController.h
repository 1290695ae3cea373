#pragma once

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"

#include <QList>
#include <memory>

class KRInterface;
namespace ui {
class Button;
class Label;
class ScrollView;
}  // namespace ui

// The dispatch hub "派件": the courier's way to texts, calls, scanning, the sent-message
// records and the call recordings. Scanning needs an approved, unlocked account and the
// service's permission.
class KRDistributeController : public BaseViewController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kFirstEntryTag = 7777;

    KRDistributeController();
    ~KRDistributeController() override;

    // The entry of a tag, 7777 to 7781.
    ui::Button* entry(qint64 tag) const;
    ui::Label* priceBadge() const { return priceBadge_; }
    QSizeF sizeItemWH();
    // The text's size on one line in the font.
    static QSizeF sizeOfString(const QString& text, const QFont& font);

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void krCreateForScrollView();
    void krCreateForViewTop();
    void krCreateForViewDetail();
    void onClickWithCheck(ui::Button* button);
    void scanAuthorityWithRequest();
    // The scan entry takes no tap while its permission request is out.
    void setScanHeld(bool held);
    void push(ui::ViewController* screen);

    ui::ScrollView* detailScroll_ = nullptr;
    ui::Button* viewTop_ = nullptr;
    ui::View* viewDetail_ = nullptr;
    ui::Label* priceBadge_ = nullptr;
    QList<ui::Button*> arrayTopButtons_;
    std::unique_ptr<KRInterface> interfaceScanAuthority_;
};
