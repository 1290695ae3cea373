// The invitation screens as the courier meets them: the invite menu, the invite-users screen
// with its totals in and the share sheet open, and the records with masked numbers; then the
// personal-centre screens no other screen opens, one per header state, the profile header
// and a ranking row.
#include "Gallery.h"

#include "Defaults/Defaults.h"
#include "MyCenter/Invitations/KRInviteClientController.h"
#include "MyCenter/Invitations/KRInviteRecordController.h"
#include "MyCenter/Invitations/KRRecommendPrizeController.h"
#include "MyCenter/PersonalCentre/KRPersonalCenterController.h"
#include "MyCenter/PersonalCentre/KRPersonalRankViewCell.h"
#include "MyCenter/PersonalCentre/KRPersonalTopView.h"
#include "Network/KRError.h"
#include "Store/KRLocalMainParamUtils.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace invitationsgallery {

// The screens make their request at once; without a service here it fails, and the picture
// shows the screen as the reply leaves it.
void withoutFailure(ui::Window* window) {
    // The HUD is looked up by window, so this has to come after overHub has put the screen up and
    // its request has failed; before that there is nothing to hide.
    ui::ProgressHUD::hideHUDForView(window, false);
}

const gallery::Registrar menuEntry("invitations/menu",
                                   "the invite menu: the two campaign pictures on the grey page",
                                   [] {
                                       // Static, so the directory outlives the lambda: a local
                                       // QTemporaryDir would delete its files on return, while the
                                       // window handed back is still to be drawn.
                                       static QTemporaryDir data;
                                       gallery::courierLoggedIn(data);
                                       return gallery::overHub({new KRRecommendPrizeController});
                                   });

// The order is stored values, screen, reply, sheet. The totals reach the screen through its reply
// handler and the sheet is opened last, so it lies over a screen that already shows them.
const gallery::Registrar inviteEntry(
    "invitations/invite-users",
    "invite users with the totals in and the share sheet open over the dimmed screen", [] {
        static QTemporaryDir data;
        gallery::courierLoggedIn(data);
        // Stored before the controller is built, so the reward is there whenever the screen reads
        // it. The entry below does without this call, which is how it comes to show XX.
        KRLocalMainParamUtils::setMainParam(QJsonObject{{"callMoney", 10}, {"award", "5"}});
        auto* screen = new KRInviteClientController;
        auto window = gallery::overHub({screen});
        withoutFailure(window.get());
        // The screen's own handler is called directly, with its own request object as the sender,
        // a body with code 200 and a default KRError for no error. This takes the place of the
        // failed request's outcome.
        screen->interface(screen->homeInterface(),
                          QJsonObject{{"code", 200}, {"totalGained", 135}, {"totalCount", 25}},
                          KRError());
        screen->onClickWithDeduction();
        return window;
    });

const gallery::Registrar inviteTopEntry(
    "invitations/invite-users-rules",
    "invite users scrolled to its rules, reward never fetched (XX)", [] {
        static QTemporaryDir data;
        gallery::courierLoggedIn(data);
        auto* screen = new KRInviteClientController;
        auto window = gallery::overHub({screen});
        withoutFailure(window.get());
        // The furthest offset is asked for once the screen sits in its window, as it follows from
        // the size of the view and its content.
        screen->backScrollView()->setContentOffset(screen->backScrollView()->maximumOffset());
        return window;
    });

const gallery::Registrar recordsEntry(
    "invitations/records",
    "invitation records: masked 11-digit numbers, a 10-digit one shown whole, one without a time",
    [] {
        static QTemporaryDir data;
        gallery::courierLoggedIn(data);
        auto* screen = new KRInviteRecordController;
        auto window = gallery::overHub({screen});
        withoutFailure(window.get());
        // Newest first. 13900001000 has 11 digits and comes out masked, 1381234567 has 10 and is
        // shown whole, and the last record has no time key at all, rather than a null one.
        const QJsonArray list{
            QJsonObject{
                {"phone", "13900001000"}, {"time", gallery::marchMs(2, 9, 0)}, {"money", 5}},
            QJsonObject{{"phone", "1381234567"}, {"time", gallery::marchMs(2, 8, 0)}, {"money", 5}},
            QJsonObject{
                {"phone", "13813815678"}, {"time", gallery::marchMs(1, 21, 30)}, {"money", 12}},
            QJsonObject{{"phone", "13900001004"}, {"money", 5}},
        };
        screen->interface(screen->listInterface(), QJsonObject{{"code", 200}, {"recordList", list}},
                          KRError());
        return window;
    });

// Shared by the four centre entries. The courier's state and the unread count are both stored
// before the controller is constructed; no reply is played afterwards, so the header state has to
// come from what is stored.
std::unique_ptr<QWidget> centreWith(const QJsonObject& state, int unread) {
    static QTemporaryDir data;
    gallery::courierLoggedIn(data, state);
    defaults::setValue(QStringLiteral("RED_BUBBLE_RESULT_KEY"), QJsonObject{{"nNum", unread}});
    return gallery::overHub({new KRPersonalCenterController});
}

// auth 3 without a lock gives the approved header, as in the approved entry below; lock 1 on top
// of it turns the header to frozen, so the lock outweighs the approval.
const gallery::Registrar frozenEntry(
    "personal/centre-frozen",
    "personal centre, frozen approved courier: score area and 冻结中; 12 unread", [] {
        return centreWith({{"lock", 1}, {"auth", 3}, {"star", "4.6"}, {"endNum", 230}}, 12);
    });

const gallery::Registrar reviewEntry("personal/centre-review",
                                     "personal centre, under review: grey 审核中, no unread", [] {
                                         return centreWith({{"auth", 1}}, 0);
                                     });

const gallery::Registrar approvedEntry(
    "personal/centre-approved", "personal centre, approved: stars, 4.6 badge and finished orders",
    [] {
        return centreWith({{"auth", 3}, {"star", "4.6"}, {"endNum", 1024}}, 3);
    });

const gallery::Registrar refusedEntry(
    "personal/centre-refused", "personal centre, refused: 审核未通过 and the resubmit button", [] {
        return centreWith({{"auth", 4}}, 0);
    });

const gallery::Registrar topEntry(
    "personal/profile-header", "the profile header on the dark bar colour", [] {
        static QTemporaryDir data;
        gallery::courierLoggedIn(data, {{"auth", 3},
                                        {"star", "4.6"},
                                        {"mainAddr", "上海市浦东新区"},
                                        {"workId", "SD20260301"}});
        auto window = gallery::shownWindow();
        // The window takes on the dark bar colour itself, because the header is shown here without
        // a screen around it.
        window->setBackgroundColor(QColor(8, 36, 56));
        auto* top = new KRPersonalTopView(QRectF(0, 0, ui::Screen::width(), 300));
        // Takes no arguments: what it shows comes from the stored courier, so courierLoggedIn has
        // to have run first.
        top->updatePersonalInfo();
        window->addSubview(top);
        return window;
    });

const gallery::Registrar rankEntry("personal/ranking-row", "two ranking rows", [] {
    auto window = gallery::shownWindow();
    const QList<QJsonObject> rows{
        {{"name", "张三"}, {"company", "顺达快递"}, {"number", "1024"}, {"ranking", "1"}},
        {{"name", "欧阳小明"}, {"company", "远通速运"}, {"number", "987"}, {"ranking", "12"}},
    };
    for (int i = 0; i < rows.size(); ++i) {
        auto* cell = new KRPersonalRankViewCell;
        // The rows touch: the first runs from 80 to 120, the second, at 80 + 1 * 40, from 120 to
        // 160.
        cell->setFrame(QRectF(0, 80 + i * 40, ui::Screen::width(), 40));
        cell->setBackgroundColor(Qt::white);
        cell->setCellForRanking(rows.at(i));
        window->addSubview(cell);
    }
    return window;
});

}  // namespace invitationsgallery
