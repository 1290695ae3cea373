#pragma once

#include "KRMessageInfo.h"
#include "KRMsgListTableViewCellDelegate.h"

#include "Base/BaseViewController.h"
#include "Base/Views/KRPagedList.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Controls/SearchBar.h"
#include "UI/Lists/TableView.h"

#include <QDate>
#include <QList>
#include <memory>

class KRInterface;
namespace notes {
struct Notification;
}
namespace ui {
class Button;
class LoadMoreControl;
class RefreshControl;
}  // namespace ui

// The sent-message records "短信记录": the courier's texts sent through the service, 20 a
// page, with the day's count above them, narrowed to one number by the search bar. A failed
// text can be sent again from its row. The list is narrowed by the number last searched for,
// not by what the bar holds: a number typed and not searched for leaves the pages as they are.
class KRMessageListController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::SearchBarDelegate,
                                public KRMsgListTableViewCellDelegate,
                                public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    KRMessageListController();
    ~KRMessageListController() override;

    ui::TableView* msgListTable() const { return msgListTable_; }
    ui::SearchBar* userSearchBar() const { return userSearchBar_; }
    ui::Button* totalButton() const { return totalButton_; }
    ui::View* viewTitle() const { return viewTitle_; }
    ui::Button* cancelButton() const { return cancelButton_; }
    ui::Button* saveButton() const { return saveButton_; }
    ui::LoadMoreControl* footer() const { return footer_; }
    ui::RefreshControl* header() const { return header_; }
    const QList<KRMessageInfo>& arrayContent() const { return arrayContent_; }
    // The page asked for last.
    int pageIndex() const { return pageIndex_; }
    // The facade of the list requests; its replies are the ones the screen reads.
    KRInterface* interfaceMessages() const { return interfaceMessages_.get(); }
    KRInterface* interfaceResendMessage() const { return interfaceResendMessage_.get(); }
    // The day's number of sent messages, as the last list reply gave it.
    qint64 totalCount() const { return totalCount_; }

    void tableViewHeaderRefresh();
    void tableViewFoorterRefresh();

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    void tableViewCellWithKRMsgList(KRMsgListTableViewCell* cell,
                                    const ui::IndexPath& path) override;

    using ui::TableViewDataSource::numberOfRowsInSection;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView* scrollView) override;

    bool searchBarShouldChangeText(ui::SearchBar* searchBar, int location, int length,
                                   const QString& text) override;
    void searchBarTextDidChange(ui::SearchBar* searchBar, const QString& text) override;
    void searchBarSearchButtonClicked(ui::SearchBar* searchBar) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void createForViewTop();
    void createForTableView();
    void createForButton();
    // Asks for page 1 anew, or for the page after those listed.
    void queryByMessageList(bool refresh = true);
    void sendMessageWithRequest(const KRMessageInfo& info);
    void onClickWithCancel();
    void onClickWithSave();
    void keyBoardWillShow(const notes::Notification& note);
    void keyBoardWillHide(const notes::Notification& note);
    void listReply(const KRResult& result, const KRError& error);
    void resendReply(const KRError& error);
    // Shows the row as a sent message; a row no longer in the list is left alone.
    void markSent(int row);
    void updateFooterAndEmptyPage();

    ui::TableView* msgListTable_ = nullptr;
    ui::SearchBar* userSearchBar_ = nullptr;
    ui::Button* totalButton_ = nullptr;
    ui::View* viewTitle_ = nullptr;
    ui::Button* cancelButton_ = nullptr;
    ui::Button* saveButton_ = nullptr;
    ui::RefreshControl* header_ = nullptr;
    ui::LoadMoreControl* footer_ = nullptr;
    QList<KRMessageInfo> arrayContent_;
    int pageIndex_ = 1;
    KRPagedList paging_{kPageSize, {QStringLiteral("mesId")}};
    // The number the list is narrowed to: the one last searched for, blanks taken out; empty
    // for every text.
    QString searchedPhone_;
    qint64 totalCount_ = 0;
    // The day the count shown came on.
    QDate countDay_;
    // Whether the last page that came in held a whole page: only then may another follow.
    bool lastPageFull_ = false;
    // The message whose resend was asked for last: rows move with a refresh, ids do not. A
    // message without an id is known only by the row that was tapped.
    QString resendMesId_;
    int resendRow_ = 0;
    // A resend is out: the links take no taps, so a double tap texts the recipient once.
    bool resendOut_ = false;
    std::unique_ptr<KRInterface> interfaceMessages_;
    std::unique_ptr<KRInterface> interfaceResendMessage_;
};
