// The parts of the courier's centre on their own: the rows of the money lists, the
// invitation records, the "my" page and the personal centre and details, their headers, and
// the money list's base screen with a plain row.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Defaults/Defaults.h"
#include "MyCenter/Centre/KRMyCenter.h"
#include "MyCenter/Centre/KRMyCenterCell.h"
#include "MyCenter/Centre/KRMyCenterGradient.h"
#include "MyCenter/Centre/KRMyCenterHeaderView.h"
#include "MyCenter/Centre/KRPersonalCertifyCell.h"
#include "MyCenter/Centre/KRPersonalIconCell.h"
#include "MyCenter/Centre/KRPrizeTableViewCell.h"
#include "MyCenter/Invitations/KRInviteRecordCell.h"
#include "MyCenter/PersonalCentre/KRPersonalCenterCell.h"
#include "MyCenter/PersonalCentre/KRPersonalListHeadView.h"
#include "MyCenter/Wallet/KRAccountDetailCell.h"
#include "MyCenter/Wallet/KRMoneyListController.h"
#include "MyCenter/Wallet/KRWithdrawListCell.h"
#include "Network/KRError.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace centrepartsgallery {

// Every entry that stacks rows starts its own running y here, so the first row's top is at 40.
constexpr qreal kTop = 40;

// Places a row across the window at y and hands back where the next one goes.
qreal stack(ui::Window* window, ui::View* row, qreal y, qreal height, bool white = true) {
    // The row starts at the left edge and takes the whole screen width; only its top and height
    // differ between calls. The row must not be null, as it is used at once.
    row->setFrame(QRectF(0, y, ui::Screen::width(), height));
    // Rows meant to let the ground behind them show, such as the invitation records and the "my"
    // page's rows, pass false and keep the background they were built with.
    if (white) {
        row->setBackgroundColor(Qt::white);
    }
    window->addSubview(row);
    // The result leaves no gap: a 72 high row placed at 40 gives 112. Callers wanting space add it
    // to the y, either before the call or to its result.
    return y + height;
}

// The registrar is a namespace-scope constant, so it is constructed without any call from
// elsewhere. Its lambda captures nothing: what the entry needs is made inside it, or is static.
const gallery::Registrar withdrawRowsEntry(
    "wallet/cash-out-row", "cash-out rows: in process, paid out, failed with its reason", [] {
        auto window = gallery::shownWindow();
        qreal y = kTop;
        // The one number drives the whole row: the cell's type, its height, the record's status,
        // the date and the amount. Status 1 gives 3 as the first date argument and 150 as the
        // money, status 2 gives 2 and 200, status 3 gives 1 and 250, so the three rows are easy to
        // tell apart.
        for (int status : {1, 2, 3}) {
            KRCashOut cashOut;
            cashOut.cashTime = gallery::marchMs(4 - status, 10, 30);
            cashOut.bankName = QStringLiteral("工商银行");
            cashOut.cardNumber = QStringLiteral("6222020200112340123");
            cashOut.cashMoney = QString::number(100 + status * 50);
            cashOut.cashStatus = QString::number(status);
            // Only the failed cash-out has a reason; the other two get a null string.
            cashOut.cashReason = status == 3 ? QStringLiteral("银行卡信息有误") : QString();
            auto* cell = new KRWithdrawListCell(status);
            cell->setCellCashOut(cashOut);
            // The height is asked for with the same status the cell was built with. A different
            // one would give the row a frame that does not belong to its type.
            y = stack(window.get(), cell, y, KRWithdrawListCell::heightForType(status));
        }
        return window;
    });

const gallery::Registrar accountRowsEntry(
    "wallet/account-flow-row", "account rows: income in green, a cash-out in orange-red", [] {
        auto window = gallery::shownWindow();
        // The sums are all positive, so the direction lies in "come" alone: 1 for the 12.5 and the
        // 5 received, 0 for the 300 cashed out.
        const QJsonObject entries[] = {
            {{"come", 1},
             {"time", gallery::marchMs(2, 9, 15)},
             {"title", "快递费"},
             {"money", 12.5}},
            {{"come", 0}, {"time", gallery::marchMs(2, 8, 0)}, {"title", "提现"}, {"money", 300}},
            {{"come", 1},
             {"time", gallery::marchMs(1, 18, 40)},
             {"title", "邀请奖励"},
             {"money", 5}},
        };
        qreal y = kTop;
        for (const QJsonObject& entry : entries) {
            auto* cell = new KRAccountDetailCell;
            // The entry goes through the model's own conversion from a dictionary, so the keys
            // above have to be those that modelWithDict reads.
            cell->setAccountDetail(KRAccountDetail::modelWithDict(entry));
            y = stack(window.get(), cell, y, KRAccountDetailCell::kHeight);
        }
        return window;
    });

const gallery::Registrar inviteRowsEntry(
    "invitations/record-row", "the header row, a masked number, a 10-digit one without a time", [] {
        auto window = gallery::shownWindow();
        window->setBackgroundColor(QColor(235, 235, 235));
        auto* header = new KRInviteRecordCell;
        // Type 0 makes this the header row and type 1, below, a record. The header gets no record
        // of its own.
        header->selectCellWithType(0);
        // The header's bottom becomes the start of the records, since the two kinds of row have
        // different heights.
        qreal y = stack(window.get(), header, kTop, KRInviteRecordCell::kHeaderHeight, false);
        // The second record has ten digits where the first has eleven, and leaves out "time"
        // altogether instead of giving it an empty value. Both are there to show how the row copes
        // with them.
        const QJsonObject records[] = {
            {{"phone", "13900001000"}, {"time", gallery::marchMs(2, 9, 0)}, {"money", 5}},
            {{"phone", "1381234567"}, {"money", 12}},
        };
        for (const QJsonObject& record : records) {
            auto* cell = new KRInviteRecordCell;
            cell->selectCellWithType(1);
            // The type is chosen before the record is set, the same order for each record.
            cell->setInviteList(KRInviteList::fromReply(record));
            y = stack(window.get(), cell, y, KRInviteRecordCell::kRecordHeight, false);
        }
        return window;
    });

const gallery::Registrar prizeRowsEntry("mycenter/prize-row", "two reward rows", [] {
    auto window = gallery::shownWindow();
    const QJsonObject prizes[] = {
        {{"title", "新人接单奖"},
         {"state", "20元"},
         {"time", "2026-03-01————2026-03-31"},
         {"message", "首月完成10单即可获得"}},
        {{"title", "月度之星"},
         {"state", "150元"},
         {"time", "2026-03-01————2026-03-31"},
         {"message", "取件率不低于98%，月底发放到钱包余额"}},
    };
    qreal y = kTop;
    for (const QJsonObject& prize : prizes) {
        auto* cell = new KRPrizeTableViewCell(QStringLiteral("prize"));
        // This cell takes the JSON object as it is, with no model between, so the keys above are
        // what it works from.
        cell->setCellForPrize(prize);
        // Both rows are 72 high, which puts their tops at 40 and 112.
        y = stack(window.get(), cell, y, 72);
    }
    return window;
});

// The "my" page's parts sit on its dark gradient.
std::unique_ptr<ui::Window> myCenterGround(const QJsonObject& extra) {
    // Being static, the folder is made on the first call and shared by the later ones. It stays
    // until the program ends; a local one would be deleted on return, while the window is still to
    // be shown.
    static QTemporaryDir data;
    // The login is stored before any part is built, so that parts which read the courier's state
    // find it. The extra fields are what one entry adds to it.
    gallery::courierLoggedIn(data, extra);
    auto window = gallery::shownWindow();
    // The gradient goes in before the callers add their rows, which puts it behind them. Those
    // rows are stacked without white for the same reason.
    KRMyCenterGradient::addTo(window.get());
    return window;
}

const gallery::Registrar myCenterRowsEntry(
    "mycenter/menu-row", "menu rows: wallet with its balance, messages with the unread dot", [] {
        auto window = myCenterGround({});
        // The load call below takes no unread count, so the two unread messages are stored here,
        // ahead of the rows being loaded.
        defaults::setValue("Red_Bubble_Info", QJsonObject{{"nNum", 2}});
        const struct {
            const char* image;
            const char* name;
            QJsonValue balance;
        } rows[] = {
            {"personal_mywallet", "我的钱包", "1234.5"},
            {"personal_message", "消息", QString()},
            {"personal_setting", "设置", QString()},
            {"personal_contact", "客服", QString()},
        };
        qreal y = kTop;
        // The bound has to match the number of rows in the table above. With 50 high rows the tops
        // come to 40, 90 and 140, and the last one to 200 instead of 190 because of its extra 10.
        for (int i = 0; i < 4; ++i) {
            auto* cell = new KRMyCenterCell(QStringLiteral("KRMyCenterCell"));
            // The image names are plain ASCII, so Latin-1 is enough for them. The titles are
            // Chinese and must be read as UTF-8, or each of their bytes would turn into a
            // character of its own.
            cell->loadMyCenterWithDisplayImage(QLatin1String(rows[i].image),
                                               QString::fromUtf8(rows[i].name), rows[i].balance);
            // The customer-service row stands apart, as in its own section.
            y = stack(window.get(), cell, y + (i == 3 ? 10 : 0), 50, false);
        }
        return window;
    });

const gallery::Registrar myCenterHeadEntry(
    "mycenter/header", "the head: name and company, stars, totals and yesterday's figures", [] {
        // The header draws on two sources: the account state and the stars are stored with the
        // login here, while the totals and yesterday's figures arrive in the KRMyCenter reply
        // below.
        auto window = myCenterGround({{"auth", 3}, {"star", "4.5"}});
        auto* head = new KRMyCenterHeaderView(
            QRectF(0, 20, ui::Screen::width(), KRMyCenterHeaderView::kHeight));
        head->loadMyCenterHeaderView(KRMyCenter(QJsonObject{{"totalOrderCount", "230"},
                                                            {"pickPercent", "98%"},
                                                            {"lastIncome", "12.5"},
                                                            {"lastOnline", "90"},
                                                            {"lastOrderCount", "6"}}));
        window->addSubview(head);
        return window;
    });

const gallery::Registrar centreRowsEntry(
    "personal/centre-row", "menu rows of the personal centre, messages with 12 unread", [] {
        auto window = gallery::shownWindow();
        // Each line holds the image name, the title and the unread count as text. Only the
        // messages row has a count.
        const char* rows[][3] = {
            {"personal_finishedorder", "我的订单", ""},
            {"personal_wallet", "钱包", ""},
            {"personal_notification", "消息", "12"},
        };
        qreal y = kTop;
        for (const auto& row : rows) {
            auto* cell = new KRPersonalCenterCell;
            cell->loadKRPersonalCenterCellWithImageName(
                QLatin1String(row[0]), QString::fromUtf8(row[1]), QLatin1String(row[2]));
            y = stack(window.get(), cell, y, 48);
        }
        return window;
    });

// One identity row per stored account state.
const gallery::Registrar certifyRowsEntry("personal/certify-row",
                                          "identity rows: approved, not approved, frozen", [] {
                                              // The folder is static so that it outlives the
                                              // lambda: the window is returned and shown after the
                                              // lambda has ended.
                                              static QTemporaryDir data;
                                              auto window = gallery::shownWindow();
                                              const QJsonObject states[] = {
                                                  {{"auth", 3}, {"lock", 0}},
                                                  {{"auth", 1}, {"lock", 0}},
                                                  {{"auth", 3}, {"lock", 1}},
                                              };
                                              qreal y = kTop;
                                              for (const QJsonObject& state : states) {
                                                  // The login is stored anew before each cell is made.
                                                  // The cell is handed only "auth", and the first and
                                                  // third states both have 3 there, so the frozen row
                                                  // can differ from the approved one only through the
                                                  // stored "lock".
                                                  gallery::courierLoggedIn(data, state);
                                                  auto* cell = new KRPersonalCertifyCell(
                                                      QStringLiteral("certify"));
                                                  cell->setName(QStringLiteral("张三"));
                                                  cell->setCertify(state.value("auth"));
                                                  // The 10 is added to the returned y and so separates
                                                  // the rows: with a height of 50 their tops are at
                                                  // 40, 100 and 160.
                                                  y = stack(window.get(), cell, y, 50) + 10;
                                              }
                                              return window;
                                          });

const gallery::Registrar iconRowEntry("personal/icon-row", "the avatar row, placeholder", [] {
    auto window = gallery::shownWindow();
    auto* cell = new KRPersonalIconCell(QStringLiteral("icon"));
    // The null string stands for a courier without a picture, which is the case that brings up the
    // placeholder.
    cell->setIconString(QString());
    stack(window.get(), cell, kTop, 70);
    return window;
});

// The personal centre's header on its own, by the stored account state.
std::unique_ptr<QWidget> headWith(const QJsonObject& state) {
    static QTemporaryDir data;
    // The state must be stored first, because updatePersonCenterHeadView() below is given no
    // arguments and has to find it for itself.
    gallery::courierLoggedIn(data, state);
    auto window = gallery::shownWindow();
    const qreal h = ui::Screen::height();
    // The height has a fixed part, one that grows with the screen and one that shrinks with it.
    // For a screen 667 high it is 58 + 40 + 36000 / 667, about 152. As h is a qreal the divisions
    // keep their fractions; h must not be zero.
    auto* head = new KRPersonalListHeadView(
        QRectF(0, 0, ui::Screen::width(), 58 + 40 * h / 667 + 48 * 750 / h));
    head->updatePersonCenterHeadView();
    window->addSubview(head);
    return window;
}

const gallery::Registrar headApprovedEntry(
    "personal/head-approved", "centre header, approved: stars, 4.6 and finished orders", [] {
        return headWith({{"auth", 3}, {"star", "4.6"}, {"endNum", 1024}});
    });

const gallery::Registrar headRefusedEntry(
    "personal/head-refused", "centre header, refused: 审核未通过 and the resubmit button", [] {
        // No stars or finished orders are stored here, in contrast to the approved header, which
        // shows both.
        return headWith({{"auth", 4}});
    });

// The base screen with the plainest row: the title of each entry.
class PlainMoneyList : public KRMoneyListController {
public:
    // The list's name given to the base is also the key under which moneyList() puts the rows, so
    // the two should be changed together.
    PlainMoneyList()
        : KRMoneyListController(0x23, QStringLiteral("list"), QStringLiteral("账户明细"),
                                QStringLiteral("暂无记录")) {}

    using KRMoneyListController::cellForRowAtIndexPath;
    // The using-declaration above keeps any other base functions of this name visible, which this
    // override would otherwise hide. A new cell is made for every call; none is taken back for
    // reuse.
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override {
        auto* cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, QStringLiteral("row"));
        // The row number indexes the entries directly, so it must lie within them. An entry whose
        // title is missing or not a string gives an empty text.
        cell->textLabel()->setText(entries().at(path.row).value("title").toString());
        return cell;
    }

protected:
    // As the screens built on it do, the table goes in once the base has made it.
    void viewDidLoad() override {
        KRMoneyListController::viewDidLoad();
        view()->addSubview(tableView());
    }
};

std::unique_ptr<ui::Window> moneyList(const QJsonArray& list) {
    auto* screen = new PlainMoneyList;
    // The raw pointer is kept beside the navigation controller because the reply is still to be
    // handed to the screen once the window is up.
    auto window = gallery::windowWith(new BaseNavController(screen));
    // No service here: the screen's own request fails, and its message is not the point.
    ui::ProgressHUD::hideHUDForView(window.get(), false);
    // The reply is passed in by hand, with a default KRError standing for a call without error. It
    // comes after the window is made, as viewDidLoad() has to have run for the table to be there.
    screen->listReplied(QJsonObject{{"list", list}}, KRError());
    return window;
}

const gallery::Registrar moneyListEntry("wallet/money-list", "the base list with three rows", [] {
    return moneyList({QJsonObject{{"title", "快递费"}}, QJsonObject{{"title", "提现"}},
                      QJsonObject{{"title", "邀请奖励"}}});
});

// The empty braces become an empty QJsonArray, so the reply still has its list, with nothing in
// it, and is not a failed call.
const gallery::Registrar moneyListEmptyEntry("wallet/money-list-empty",
                                             "the base list with nothing held",
                                             [] { return moneyList({}); });

}  // namespace centrepartsgallery
