#pragma once

#include "Order/KRunfinishedList.h"
#include "UI/Views/View.h"

#include <QList>
#include <QStringList>

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// An order awaiting pick-up as a card of the map's strip: the order row's time, "加急",
// where from and where to and its tags, without the state text and the waybill line. Made
// W − 16 wide and 130 high (W the screen's width).
class KRUnfinishMapView : public ui::View {
    Q_OBJECT
public:
    explicit KRUnfinishMapView(const QRectF& frame = QRectF());

    // Every fill sets every text and visibility the card shows.
    void setModel(const KRunfinishedList& model);
    const KRunfinishedList& model() const { return model_; }
    // The boxed tags as the order row lays them, hidden from the card's right edge on.
    void addMessageTagWithArray(const QStringList& tags);
    // The pick-up time as the order row writes it.
    static QString setUpTime(const QString& milliseconds);

    ui::View* containerView() const { return containerView_; }
    ui::ImageView* clockImageView() const { return clockImageView_; }
    ui::Label* timeLabel() const { return timeLabel_; }
    ui::View* quickView() const { return quickView_; }
    ui::ImageView* quickImageView() const { return quickImageView_; }
    ui::Label* quickLabel() const { return quickLabel_; }
    ui::View* lineLabel() const { return lineLabel_; }
    ui::Label* startLabel() const { return startLabel_; }
    ui::Label* distinationLabel() const { return distinationLabel_; }
    ui::ImageView* startImageView() const { return startImageView_; }
    ui::ImageView* distinationImageView() const { return distinationImageView_; }
    ui::View* messageView() const { return messageView_; }
    const QList<ui::Label*>& tagLabels() const { return tagLabels_; }
    ui::Label* orderIDLabel() const { return orderIDLabel_; }
    ui::ImageView* arrowImageView() const { return arrowImageView_; }

private:
    void createView();
    void initTimeView();
    void initQuickView();
    void initAddressView();
    void initAdditionInfoView();
    void initArrowView();
    void layoutSubview();

    KRunfinishedList model_;
    ui::View* containerView_ = nullptr;
    ui::ImageView* clockImageView_ = nullptr;
    ui::Label* timeLabel_ = nullptr;
    ui::View* quickView_ = nullptr;
    ui::ImageView* quickImageView_ = nullptr;
    ui::Label* quickLabel_ = nullptr;
    ui::View* lineLabel_ = nullptr;
    ui::ImageView* startImageView_ = nullptr;
    ui::Label* startLabel_ = nullptr;
    ui::ImageView* distinationImageView_ = nullptr;
    ui::Label* distinationLabel_ = nullptr;
    ui::View* messageView_ = nullptr;
    QList<ui::Label*> tagLabels_;
    ui::Label* orderIDLabel_ = nullptr;
    ui::ImageView* arrowImageView_ = nullptr;
};
