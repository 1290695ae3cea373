#pragma once

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"

#include <QJsonObject>
#include <memory>

class KRInterface;
namespace ui {
class Button;
class Label;
}  // namespace ui

// "有派无签": the day's parcels to dispatch, not received and with problems, fetched once.
// The two lower rows open the list of their parcels when their count is not 0.
class KRHaveSentNoSignController : public BaseViewController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kFirstRowTag = 7777;
    static constexpr qint64 kFirstValueTag = 7877;
    static constexpr qreal kRowHeight = 44;
    static constexpr int kCounts = 0x66;

    KRHaveSentNoSignController();
    ~KRHaveSentNoSignController() override;

    // "tSend", "nRecv" and "prob" as texts, each "0" until a reply gives a text for it.
    const QJsonObject& dictionaryNumber() const { return dictionaryNumber_; }
    ui::Label* lblCount() const { return lblCount_; }
    ui::Label* lblReceipt() const { return lblReceipt_; }
    ui::Label* lblProblem() const { return lblProblem_; }
    ui::Button* row(int index) const;
    KRInterface* interfaceQueryNumber() const { return interfaceQueryNumber_.get(); }

    void onClickWithItem(ui::Button* button);
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void onClickLeftItem() override;

private:
    void createForViewControl();
    void clickWithViewLoad();
    void queryByHaveSentNotSign();

    QJsonObject dictionaryNumber_;
    QList<ui::Button*> rows_;
    ui::Label* lblCount_ = nullptr;
    ui::Label* lblReceipt_ = nullptr;
    ui::Label* lblProblem_ = nullptr;
    std::unique_ptr<KRInterface> interfaceQueryNumber_;
};
