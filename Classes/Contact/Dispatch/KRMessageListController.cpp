/*
 * Lists the sent texts page by page and lets one number be searched for and a failed text be sent
 * again. viewDidLoad builds the views and asks for page 1; refresh, load-more, search and cancel
 * all lead to queryByMessageList, which adds searchedPhone_ when there is one. Replies come back
 * through interface(), which hands them to listReply or resendReply by the facade they came from.
 * Both change arrayContent_, which the table callbacks read, so the table is told after each
 * change.
 */
#include "KRMessageListController.h"

#include "KRMsgListTableViewCell.h"

#include "Base/CustomStringUtils.h"
#include "Base/KRDayWatch.h"
#include "Base/Utils/KRValue.h"
#include "Base/Utils/StringExtensions.h"
#include "Base/Views/KRPagedList.h"
#include "Base/Views/MessageHUD.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Network/KRInterface.h"

#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/TextCut.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

#include <QJsonArray>

namespace msglist {

// Request types for interfaceWithType. Replies are told apart by their facade, not by these
// numbers.
constexpr int kMessageList = 0x48;
constexpr int kResendMessage = 0x49;
constexpr qreal kStripHeight = 40;
constexpr qreal kBarHeight = 40;
constexpr int kMaxPhone = 11;

QColor grey(int level) {
    return QColor(level, level, level);
}

}  // namespace msglist

KRMessageListController::KRMessageListController() = default;

// The observers capture this, so they must be gone before the object is, even if the screen was
// never reported as disappeared.
KRMessageListController::~KRMessageListController() {
    notes::NotificationCenter::defaultCenter().remove(this);
}

// The views come before the query: a request without a connection can answer before it returns,
// and listReply then already uses the table, its header and its footer.
void KRMessageListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(msglist::grey(238));
    adaptNavBarWithBgTag(2, QStringLiteral("短信记录"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    createForViewTop();
    createForTableView();
    queryByMessageList();
}

void KRMessageListController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    auto& center = notes::NotificationCenter::defaultCenter();
    // Clears the observers of an earlier appearance, so two appearances in a row do not leave each
    // handler registered twice.
    center.remove(this);
    center.observe(ui::Keyboard::WillShowNotification, this,
                   [this](const notes::Notification& note) { keyBoardWillShow(note); });
    center.observe(ui::Keyboard::WillHideNotification, this,
                   [this](const notes::Notification& note) { keyBoardWillHide(note); });
}

// The keyboard is followed only while this screen shows; otherwise a keyboard raised on another
// screen would move this bar too.
void KRMessageListController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    notes::NotificationCenter::defaultCenter().remove(this);
}

void KRMessageListController::createForViewTop() {
    const qreal w = view()->bounds().width();
    auto* strip = new ui::View(QRectF(0, 64, w, msglist::kStripHeight));
    strip->setBackgroundColor(Qt::white);
    view()->addSubview(strip);
    userSearchBar_ = new ui::SearchBar(QRectF(0, 0, w, msglist::kStripHeight));
    userSearchBar_->setBackgroundColor(Qt::white);
    userSearchBar_->setPlaceholder(QStringLiteral("请输入手机号搜索"));
    userSearchBar_->textField()->setKeyboardType(ui::KeyboardType::NumberPad);
    userSearchBar_->textField()->setTextContentType(ui::TextContentType::TelephoneNumber);
    userSearchBar_->setDelegate(this);
    strip->addSubview(userSearchBar_);
    // A hairline inside the strip's lower edge, from 39.5 to 40, so the table can start right at
    // the strip's end.
    auto* line = new ui::View(QRectF(0, msglist::kStripHeight - 0.5, w, 0.5));
    line->setBackgroundColor(msglist::grey(233));
    strip->addSubview(line);
}

// The table takes what is left below the strip: on a screen 667 high it starts at 64 + 40 = 104
// and is 563 high. The controls made here must exist before the first reply, which ends their
// loading state.
void KRMessageListController::createForTableView() {
    const qreal w = view()->bounds().width();
    const qreal h = ui::Screen::height();
    msgListTable_ =
        new ui::TableView(QRectF(0, 64 + msglist::kStripHeight, w, h - 64 - msglist::kStripHeight));
    msgListTable_->setBackgroundColor(Qt::transparent);
    msgListTable_->setSeparatorStyle(ui::SeparatorStyle::None);
    msgListTable_->setTag(7777);
    msgListTable_->setDataSource(this);
    msgListTable_->setDelegate(this);
    TableViewDefaultPage::addDefaultPageWithImageName(msgListTable_, QStringLiteral("b_no_order"),
                                                      QStringLiteral("暂无短信记录"));
    header_ = new ui::RefreshControl(msgListTable_);
    header_->addAction(ui::ControlEvent::ValueChanged, this, [this] { tableViewHeaderRefresh(); });
    footer_ = new ui::LoadMoreControl(msgListTable_);
    footer_->addAction(ui::ControlEvent::ValueChanged, this, [this] { tableViewFoorterRefresh(); });
    // Nothing to load more of until listReply has seen a full page.
    footer_->setHidden(true);

    totalButton_ = new ui::Button(QRectF(0, 0, w, 32));
    totalButton_->setBackgroundColor(msglist::grey(238));
    totalButton_->setContentHorizontalAlignment(Qt::AlignLeft);
    totalButton_->setTitleEdgeInsets(QMarginsF(15, 0, 0, 0));
    totalButton_->setTitleFont(fonts::systemFont(12));
    totalButton_->setTitleColor(msglist::grey(188));
    // The button serves as a plain caption for the count and takes no taps.
    totalButton_->setUserInteractionEnabled(false);
    totalButton_->setHidden(true);
    msgListTable_->setTableHeaderView(totalButton_);
    // The count is of the day it came on: from midnight on it waits, as before the first
    // list, for a list of the new day.
    connect(new KRDayWatch(view()), &KRDayWatch::turned, this, [this] {
        // A list of the new day may have come in before this signal; countDay_ is then already
        // today and its count stays.
        if (countDay_ != KRDayWatch::today()) {
            totalButton_->setHidden(true);
        }
    });
    view()->addSubview(msgListTable_);
    // Called after the table is added, so that the bar lies above the rows.
    createForButton();
}

// Builds the bar with the cancel and done buttons. It starts at the view's full height, just out
// of sight below the edge, and only the keyboard handlers move it.
void KRMessageListController::createForButton() {
    const QRectF bounds = view()->bounds();
    viewTitle_ = new ui::View(QRectF(0, bounds.height(), bounds.width(), msglist::kBarHeight));
    viewTitle_->setBackgroundColor(msglist::grey(248));
    cancelButton_ = new ui::Button(QRectF(0, 0, 50, msglist::kBarHeight));
    cancelButton_->setTitle(QStringLiteral("取消"));
    cancelButton_->setTitleFont(fonts::systemFont(14));
    cancelButton_->setTitleColor(msglist::grey(102));
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { onClickWithCancel(); });
    viewTitle_->addSubview(cancelButton_);
    saveButton_ = new ui::Button(QRectF(bounds.width() - 50, 0, 50, msglist::kBarHeight));
    saveButton_->setTitle(QStringLiteral("完成"));
    saveButton_->setTitleFont(fonts::systemFont(14));
    saveButton_->setTitleColor(QColor(32, 198, 122));
    saveButton_->setAdjustsImageWhenHighlighted(false);
    saveButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithSave(); });
    viewTitle_->addSubview(saveButton_);
    view()->addSubview(viewTitle_);
}

void KRMessageListController::keyBoardWillShow(const notes::Notification& note) {
    const QRectF end = note.userInfo.value(ui::Keyboard::FrameEndKey).toRectF();
    const double duration = note.userInfo.value(ui::Keyboard::DurationKey).toDouble();
    // The bar rests on the keyboard's upper edge: with a screen of 667 and a keyboard of 216, its
    // top is 667 - 216 - 40 = 411.
    const qreal top = ui::Screen::height() - end.height() - msglist::kBarHeight;
    ui::View::animate(duration, [this, top] {
        viewTitle_->setFrame(QRectF(viewTitle_->frame().x(), top, viewTitle_->frame().width(),
                                    viewTitle_->frame().height()));
    });
}

// Puts the bar back where createForButton placed it, in the time the keyboard takes to go.
void KRMessageListController::keyBoardWillHide(const notes::Notification& note) {
    const double duration = note.userInfo.value(ui::Keyboard::DurationKey).toDouble();
    const qreal top = view()->bounds().height();
    ui::View::animate(duration, [this, top] {
        viewTitle_->setFrame(QRectF(viewTitle_->frame().x(), top, viewTitle_->frame().width(),
                                    viewTitle_->frame().height()));
    });
}

// Works out the text as it would be after the edit, with length characters at location replaced.
// Up to 11 characters the bar may make the edit itself. A longer result, such as 12 after a paste,
// is cut to kMaxPhone and set here, and false keeps the bar from making the edit a second time.
bool KRMessageListController::searchBarShouldChangeText(ui::SearchBar* searchBar, int location,
                                                        int length, const QString& text) {
    const QString current = searchBar->text();
    const QString after = current.left(location) + text + current.mid(location + length);
    if (after.size() < msglist::kMaxPhone + 1) {
        return true;
    }
    searchBar->setText(ui::TextCut::left(after, msglist::kMaxPhone));
    return false;
}

void KRMessageListController::searchBarTextDidChange(ui::SearchBar* searchBar,
                                                     const QString& text) {
    Q_UNUSED(searchBar);
    // Only an emptied bar acts at once and brings back the full list; other edits wait for the
    // search to be confirmed.
    if (text.isEmpty()) {
        searchedPhone_.clear();
        queryByMessageList();
    }
}

// The keyboard's search key runs the same checks as the done button.
void KRMessageListController::searchBarSearchButtonClicked(ui::SearchBar* searchBar) {
    Q_UNUSED(searchBar);
    onClickWithSave();
}

void KRMessageListController::onClickWithCancel() {
    userSearchBar_->setText(QString());
    userSearchBar_->textField()->resignFirstResponder();
    // The bar no longer shows the number the rows are narrowed by: they go back to every
    // record, as when the number is deleted.
    if (!searchedPhone_.isEmpty()) {
        // Cleared before the query, which reads it to build the request. The test above spares a
        // request when the list was not narrowed.
        searchedPhone_.clear();
        queryByMessageList();
    }
}

// Checks the number before anything changes: an empty or malformed one shows an error and leaves
// the list, searchedPhone_ and the keyboard as they are. The empty case comes first so that it
// gets its own message.
void KRMessageListController::onClickWithSave() {
    const QString phone = QString(userSearchBar_->text()).remove(QLatin1Char(' '));
    if (phone.isEmpty()) {
        MessageHUD::showError(QStringLiteral("请输入手机号！"));
        return;
    }
    if (!StringExtensions::isPhoneValid(phone)) {
        MessageHUD::showError(QStringLiteral("手机号格式有误！"));
        return;
    }
    // The service matches whole numbers: send the number as it was checked.
    if (phone != userSearchBar_->text()) {
        userSearchBar_->setText(phone);
    }
    userSearchBar_->textField()->resignFirstResponder();
    searchedPhone_ = phone;
    queryByMessageList();
}

void KRMessageListController::tableViewHeaderRefresh() {
    queryByMessageList();
}

void KRMessageListController::tableViewFoorterRefresh() {
    queryByMessageList(false);
}

// Single way to ask for a list page. paging_ picks the page from refresh and the footer, and
// listReply must later report to it through pageCame or pageFailed.
void KRMessageListController::queryByMessageList(bool refresh) {
    const std::optional<qint64> page = paging_.pageToAsk(refresh, footer_);
    // No page to ask for: nothing is sent and pageIndex_ keeps the last page asked for.
    if (!page) {
        return;
    }
    pageIndex_ = int(*page);
    QJsonObject param{{"page", pageIndex_}};
    if (!searchedPhone_.isEmpty()) {
        param.insert(QStringLiteral("search"), searchedPhone_);
    }
    // Made on first use and then kept, because interface() knows a list reply by this very
    // pointer.
    if (!interfaceMessages_) {
        interfaceMessages_ = KRInterface::interfaceWithDelegate(this);
    }
    interfaceMessages_->interfaceWithType(msglist::kMessageList, param);
}

void KRMessageListController::sendMessageWithRequest(const KRMessageInfo& info) {
    if (!interfaceResendMessage_) {
        interfaceResendMessage_ = KRInterface::interfaceWithDelegate(this);
    }
    interfaceResendMessage_->interfaceWithType(
        msglist::kResendMessage, {{"mesId", info.mesId.isNull() ? QString("") : info.mesId}});
}

// Starts a resend for the tapped row. While one is out, taps on the other rows are dropped too,
// until resendReply clears resendOut_. The range check covers a path that the list has since
// outgrown or lost. The id and row are noted before sending, as the reply handler relies on them.
void KRMessageListController::tableViewCellWithKRMsgList(KRMsgListTableViewCell* cell,
                                                         const ui::IndexPath& path) {
    Q_UNUSED(cell);
    if (resendOut_ || path.row < 0 || path.row >= arrayContent_.size()) {
        return;
    }
    resendMesId_ = arrayContent_[path.row].mesId;
    resendRow_ = path.row;
    // Set first: a request without a connection answers before it returns.
    resendOut_ = true;
    sendMessageWithRequest(arrayContent_[path.row]);
}

// Each facade serves one kind of request, so comparing pointers is enough to route a reply; one
// from neither facade is ignored.
void KRMessageListController::interface(KRInterface* interface, const KRResult& result,
                                        const KRError& error) {
    if (interfaceMessages_ && interface == interfaceMessages_.get()) {
        listReply(result, error);
    } else if (interfaceResendMessage_ && interface == interfaceResendMessage_.get()) {
        resendReply(error);
    }
}

void KRMessageListController::listReply(const KRResult& result, const KRError& error) {
    if (error) {
        MessageHUD::showError(error.domain());
        // The page did not come: the rows stay, and the next pull asks for it again.
        paging_.pageFailed();
        KRPagedList::endAfterFailure(header_, footer_);
        updateFooterAndEmptyPage();
        return;
    }
    // The old rows go only now that page 1 has arrived, so they stay visible while a refresh is
    // under way and survive a failed one.
    if (paging_.refreshing()) {
        arrayContent_.clear();
    }
    totalCount_ = KRValue::integerValue(result->value(QStringLiteral("tNum")));
    const QJsonValue mesList = result->value(QStringLiteral("mesList"));
    // Anything but an array becomes an empty one, which counts as a short page and hides the
    // footer.
    const QJsonArray list = mesList.toArray();
    // paging_ decides which entries become rows, so fewer may be appended than the service sent.
    for (const QJsonObject& entry : paging_.pageCame(mesList)) {
        arrayContent_ << KRMessageInfo::fromReply(entry);
    }
    // A page is full by what the service sent, texts or not: more may follow.
    lastPageFull_ = list.size() >= kPageSize;
    KRPagedList::endAfterPage(header_, footer_, list.size(), kPageSize);
    if (totalCount_ > 0) {
        totalButton_->setTitle(QStringLiteral("今日共发送%1条").arg(totalCount_));
        totalButton_->setHidden(false);
        countDay_ = KRDayWatch::today();
    }
    // The rows have changed, so the table must read their number again before it asks for any of
    // them.
    msgListTable_->reloadData();
    updateFooterAndEmptyPage();
}

void KRMessageListController::updateFooterAndEmptyPage() {
    // The day's count says nothing about the pages of a search; only a full last page can
    // have a next one.
    footer_->setHidden(!lastPageFull_);
    if (ui::View* page = TableViewDefaultPage::defaultPageView(msgListTable_)) {
        // The empty page follows the rows alone, so it also shows when the very first request
        // fails.
        page->setHidden(!arrayContent_.isEmpty());
    }
}

void KRMessageListController::resendReply(const KRError& error) {
    // Cleared for success and failure alike; otherwise one failed resend would block all later
    // ones.
    resendOut_ = false;
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    MessageHUD::showSuccess(QStringLiteral("发送成功"));
    if (CustomStringUtils::isBlankString(resendMesId_)) {
        // Matching by id would take the first other message without one.
        markSent(resendRow_);
        return;
    }
    // A refresh may have moved the message, say from row 2 to row 5 after three newer texts, so
    // the id is looked up anew. If it is no longer listed, no row changes.
    for (int row = 0; row < arrayContent_.size(); ++row) {
        if (arrayContent_[row].mesId == resendMesId_) {
            markSent(row);
            return;
        }
    }
}

void KRMessageListController::markSent(int row) {
    if (row < 0 || row >= arrayContent_.size()) {
        return;
    }
    // Any value but 0 counts as sent, so the redrawn cell loses its badge and link. This is a
    // local change: the next refresh replaces it with the service's record.
    arrayContent_[row].succed = 1;
    msgListTable_->reloadRowsAtIndexPaths({{0, row}});
}

int KRMessageListController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(arrayContent_.size());
}

ui::TableViewCell* KRMessageListController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                  const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRMsgListTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRMsgListTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = new KRMsgListTableViewCell;
    }
    // value() gives a default record for a row out of range, where operator[] would read past the
    // list.
    cell->setCellWithMessageInfo(arrayContent_.value(path.row), path);
    cell->setDelegate(this);
    // The last row has no line below it. It is set both ways because a reused cell may come from
    // any position.
    cell->lblLines()->setHidden(path.row == arrayContent_.size() - 1);
    return cell;
}

// Fills a throwaway cell just as cellForRowAtIndexPath does, so the height includes the resend
// words of a failed message. A different filler here would give rows that do not fit their text.
qreal KRMessageListController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                       const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    KRMsgListTableViewCell measure;
    measure.setCellWithMessageInfo(arrayContent_.value(path.row), path);
    return measure.cellForHeight();
}

void KRMessageListController::scrollViewDidScroll(ui::ScrollView* scrollView) {
    Q_UNUSED(scrollView);
    // Scrolling lowers the keyboard only if the search bar raised it.
    if (ui::Keyboard::firstResponder() == userSearchBar_->textField()) {
        userSearchBar_->textField()->resignFirstResponder();
    }
}
