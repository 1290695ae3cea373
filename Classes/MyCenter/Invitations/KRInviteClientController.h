/*
 * Declares a screen controller whose view pointers stay null until viewDidLoad has built them, so
 * the accessors give null before that. The click methods are public and are the ones the buttons'
 * actions run, so they can also be called directly, but only once the views exist, since they use
 * them unchecked. The request started by homeInfoRequest is owned here and answers through
 * interface().
 */
#pragma once

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"

#include <QList>
#include <memory>

class KRInterface;
namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

// The invite-users screen "邀请用户": the courier's reward and invitation totals, the signed
// invite link as a QR code, the share sheet that sends the link to the chat app, and the
// campaign's rules.
class KRInviteClientController : public BaseViewController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    // Used both as the side of the image view and as the size asked of the QR generator, so the
    // picture fits its frame.
    static constexpr qreal kQRSize = 138;
    // The panel's height, the distance it slides and the extra height of the backdrop all come
    // from this value.
    static constexpr qreal kSharePanelHeight = 154;

    KRInviteClientController();
    // Defined in the source file because homeInterface_ points to a type that is only declared
    // here, and unique_ptr needs the complete type to delete it.
    ~KRInviteClientController() override;

    ui::ScrollView* backScrollView() const { return backScrollView_; }
    ui::ImageView* headImage() const { return headImage_; }
    ui::Label* awardLabel() const { return awardLabel_; }
    ui::Label* inviteLabel() const { return inviteLabel_; }
    ui::Button* contentButton() const { return contentButton_; }
    ui::ImageView* barcodeImageView() const { return barcodeImageView_; }
    ui::Button* inviteButton() const { return inviteButton_; }
    const QList<ui::Label*>& labelsArr() const { return labelsArr_; }
    // The rule labels one by one, in the order labelsArr() holds them.
    ui::Label* downPromptLabel1() const { return labelsArr_.value(0); }
    // value() returns null for an index the list does not hold, so these can be called before the
    // labels are made.
    ui::Label* downPromptLabel2() const { return labelsArr_.value(1); }
    ui::Label* downPromptLabel3() const { return labelsArr_.value(2); }
    ui::Label* downPromptLabel4() const { return labelsArr_.value(3); }
    ui::Label* downPromptLabel5() const { return labelsArr_.value(4); }
    ui::Label* downPromptLabel6() const { return labelsArr_.value(5); }
    ui::Label* downPromptLabel7() const { return labelsArr_.value(6); }
    ui::View* shareBackView() const { return shareBackView_; }
    ui::View* shareView() const { return shareView_; }
    ui::Button* wechatFriendsBtn() const { return wechatFriendsBtn_; }
    ui::Button* wechatCircleBtn() const { return wechatCircleBtn_; }
    ui::Button* cancelBtn() const { return cancelBtn_; }
    KRInterface* homeInterface() const { return homeInterface_.get(); }

    // The link shown as the QR code and shared.
    static QString inviteLink();

    void homeInfoRequest();
    void onClickWithDeduction();
    void inviteButtonClick() { onClickWithDeduction(); }
    void shareViewCancelButtonClick();
    void wechatFriendsBtnClick();
    void wechatCircleBtnClick();
    void pushToPlatformFromPlatformType(unsigned platformType);
    void contentButtonClick();

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;

private:
    void createHead();
    void addLabels();
    // Reads the frame of the label at index - 1, so labels must be laid out in order.
    void setLabelWithLabel(ui::Label* label, const QString& text, int index);
    void createShareView();
    ui::Button* platformButton(const QString& picture, const QString& caption, qreal x);

    ui::ScrollView* backScrollView_ = nullptr;
    ui::ImageView* headImage_ = nullptr;
    ui::Label* awardLabel_ = nullptr;
    ui::Label* inviteLabel_ = nullptr;
    ui::Button* contentButton_ = nullptr;
    ui::ImageView* barcodeImageView_ = nullptr;
    ui::Button* inviteButton_ = nullptr;
    QList<ui::Label*> labelsArr_;
    // Its hidden flag is the only record of whether the sheet is in use; no separate state is
    // kept.
    ui::View* shareBackView_ = nullptr;
    ui::View* shareView_ = nullptr;
    ui::Button* wechatFriendsBtn_ = nullptr;
    ui::Button* wechatCircleBtn_ = nullptr;
    ui::Button* cancelBtn_ = nullptr;
    // Also identifies the request: interface() compares the sender with this pointer.
    std::unique_ptr<KRInterface> homeInterface_;
};
