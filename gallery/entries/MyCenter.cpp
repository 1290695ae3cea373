// The courier's centre: the "my" page for each account state, personal details, settings,
// about, feedback, the user guide and the prize list.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Defaults/Defaults.h"
#include "MyCenter/Centre/KRAboutController.h"
#include "MyCenter/Centre/KRFeedbackController.h"
#include "MyCenter/Centre/KRGuideController.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "MyCenter/Centre/KRMyCenterTableView.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "MyCenter/Centre/KRPrizeListController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/TextView.h"
#include "UI/Views/Window.h"

#include <QApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextEdit>

namespace mycentergallery {

// Without a service here each screen's request fails at once; the picture shows the screen
// as it stands once the service has answered.
std::unique_ptr<ui::Window> stackWith(ui::ViewController* screen) {
    // The screen is the root of its own navigation stack. The window is returned as ui::Window, so
    // that callers can go on working with it before it turns into the QWidget pointer an entry
    // gives back.
    auto window = gallery::windowWith(new BaseNavController(screen));
    ui::ProgressHUD::hideHUDForView(window.get(), false);
    return window;
}

// The five account states differ just in extra; the unread count and the figures are the same for
// them. The store is filled before the page is built, and the answer is played after the window is
// up.
std::unique_ptr<QWidget> myCenterWith(const QJsonObject& extra) {
    static QTemporaryDir data;
    gallery::courierLoggedIn(data, extra);
    // Written before the page is constructed, so the unread dot is there from its first look at
    // the defaults.
    defaults::setValue("Red_Bubble_Info", QJsonObject{{"nNum", 3}});
    auto* page = new KRMyCenterController;
    auto window = stackWith(page);
    // The failed request took the login flag away; the service's answer finds it set.
    KRLocalUserInfoUtils::updateUserAutoLogin(true);
    // Called last because it needs the login flag set back above. The figures are text, as in the
    // home screen's replies.
    page->myCenterTableView()->myCenterAnswered({{"code", 200},
                                                 {"data", QJsonObject{{"totalOrderCount", "230"},
                                                                      {"pickPercent", "98%"},
                                                                      {"lastIncome", "12.5"},
                                                                      {"lastOnline", "90"},
                                                                      {"lastOrderCount", "6"},
                                                                      {"balance", "326.5"}}}});
    return window;
}

const gallery::Registrar approvedEntry(
    "mycenter/my-center", "approved: no banner, name, stars, figures, balance and unread dot", [] {
        return myCenterWith({{"auth", 3}, {"lock", 0}, {"star", "4.5"}});
    });

// The account is approved as in the entry above, auth 3, and lock 1 is what brings the banner: a
// lock shows over an approval.
const gallery::Registrar frozenEntry("mycenter/my-center-frozen", "frozen banner", [] {
    return myCenterWith({{"auth", 3}, {"lock", 1}, {"star", "4.1"}});
});

// No star is stored, and the rating then reads 0.0. The review entry below stores "0.0" itself.
const gallery::Registrar uncertifiedEntry("mycenter/my-center-uncertified",
                                          "not certified banner, a rating of 0.0", [] {
                                              return myCenterWith({{"auth", 0}, {"lock", 0}});
                                          });

const gallery::Registrar reviewEntry("mycenter/my-center-review", "under review banner", [] {
    return myCenterWith({{"auth", 1}, {"lock", 0}, {"star", "0.0"}});
});

const gallery::Registrar refusedEntry("mycenter/my-center-refused", "refused banner", [] {
    return myCenterWith({{"auth", 4}, {"lock", 0}, {"star", "3.0"}});
});

const gallery::Registrar personalDetailEntry(
    "mycenter/personal-detail", "avatar placeholder, approved badge and the stored rows", [] {
        static QTemporaryDir data;
        gallery::courierLoggedIn(data, {{"workId", "SD1001"}, {"auth", 3}, {"lock", 0}});
        return stackWith(new KRPersonalDetailController);
    });

const gallery::Registrar settingsEntry("mycenter/settings",
                                       "three rows and the logout button at the bottom",
                                       [] { return stackWith(new KRSettingController); });

const gallery::Registrar aboutEntry("mycenter/about", "logo, version, description, footer",
                                    [] { return stackWith(new KRAboutController); });

const gallery::Registrar feedbackEntry(
    "mycenter/feedback", "a two-line comment, the button moved down with it", [] {
        auto* screen = new KRFeedbackController;
        auto window = stackWith(screen);
        // Typed, as the courier types: the entry grows and the button turns usable.
        screen->textQuestion()->becomeFirstResponder();
        // One key press carries the whole comment. QTextEdit inserts the text of the event, so the
        // key code can stay unknown, and the change runs through the editor's own input path.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QStringLiteral("快递员取件很及时，希望能增加夜间派件的提醒功能，"
                                       "方便我们安排时间，谢谢！"));
        // sendEvent delivers at once and does not take the event over, which is why it may live on
        // the stack; the text is in when the call returns.
        QApplication::sendEvent(screen->textQuestion()->editor(), &typed);
        screen->textQuestion()->resignFirstResponder();
        return window;
    });

const gallery::Registrar guideEntry("mycenter/guide", "banner and the newcomer's handbook",
                                    [] { return stackWith(new KRGuideController); });

const gallery::Registrar prizeListEntry(
    "mycenter/prize-list", "ongoing tab selected over ten rows, amounts alternating", [] {
        // The controller draws its numbers from this callable: 0, 1, 2 and on. The lambda counts
        // in its own copy, which mutable allows, so the outer next stays 0 and each run starts
        // again from the same numbers and gives the same picture.
        quint32 next = 0;
        return stackWith(new KRPrizeListController([next]() mutable { return next++; }));
    });

}  // namespace mycentergallery
