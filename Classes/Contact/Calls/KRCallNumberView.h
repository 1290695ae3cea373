#pragma once

#include "KRCallNumberViewDelegate.h"

#include "UI/Views/View.h"

#include "Core/WeakDelegate.h"

#include <QStringList>

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The dial pad of the cloud-call screen: twelve round keys, the call key, a delete key and a
// back key, the number shown in groups of 3, 4 and 4 as it is typed (at most 13 characters),
// and the price per minute of a call.
class KRCallNumberView : public ui::View {
    Q_OBJECT
public:
    static inline const QString kPhoneLabelNumberChangedNotification =
        QStringLiteral("phoneLabelNumberChangedNotification");

    explicit KRCallNumberView(const QRectF& frame);
    ~KRCallNumberView() override;

    KRCallNumberViewDelegate* callNumberViewDelegate() const { return delegate_.get(); }
    void setCallNumberViewDelegate(KRCallNumberViewDelegate* delegate) {
        delegate_.reset(delegate);
    }

    // Empties the number.
    void removePhoneNumberTextField();

    ui::Label* phoneNumber() const { return phoneNumber_; }
    ui::Label* priceLabel() const { return priceLabel_; }
    ui::Button* deleteNumBtn() const { return deleteNumBtn_; }
    ui::Button* backBtn() const { return backBtn_; }
    ui::Button* callButton() const { return callButton_; }
    // The key of a title ("0" to "9", "*", "#").
    ui::Button* key(const QString& title) const;
    ui::View* contentNumberView() const { return contentNumberView_; }

private:
    void createViews();
    void createKeys();
    void onClickTapNumber(ui::Button* key);
    void onClickDeletePhoneNum();
    void onClickCall();
    void onClickBack();
    void addObserverToPhoneNumberLabel();
    void phoneLabelChanged();
    void showNumber(const QString& text);

    qreal sideSpaceX_ = 0;
    qreal centerSpaceX_ = 0;
    qreal centerSpaceY_ = 0;
    qreal keySide_ = 0;
    core::WeakDelegate<KRCallNumberViewDelegate> delegate_;
    const QStringList numberArray_;
    const QStringList wordArray_;
    QString lastPhoneText_;

    ui::ImageView* backView_ = nullptr;
    ui::View* upInputView_ = nullptr;
    ui::View* contentNumberView_ = nullptr;
    ui::Label* priceLabel_ = nullptr;
    ui::Label* phoneNumber_ = nullptr;
    ui::Button* deleteNumBtn_ = nullptr;
    ui::Button* backBtn_ = nullptr;
    ui::Button* callButton_ = nullptr;
    QList<ui::Button*> keys_;
};
