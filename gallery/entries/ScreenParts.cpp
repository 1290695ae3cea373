// The screens and views that otherwise only show inside others: the two bases of the account
// forms and the parts of home and of the grab list, each on its own.
#include "Gallery.h"

#include "Account/Changes/KRCaptchaStepController.h"
#include "Account/Entry/KRChangePassBaseController.h"
#include "Account/KRCheckPhoneBaseController.h"
#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Clock/ManualClock.h"
#include "Home/KRHomeCell.h"
#include "Home/KRHomeHeadView.h"
#include "Home/KRHomeInfo.h"
#include "Home/KRHomeMessage.h"
#include "Home/KRRushPulseView.h"
#include "Home/OrderViews/KROrdersTableViewCell.h"
#include "Model/KROrderDetail.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/TextField.h"
#include "UI/Views/GradientLayer.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace screenpartsgallery {

// The screen goes inside a navigation stack, so its bar is drawn with it. The entries fill the
// fields only after this call, through the pointer they kept, because the window returned here
// gives no access to the screen's own methods.
std::unique_ptr<ui::Window> stackWith(ui::ViewController* screen) {
    return gallery::windowWith(new BaseNavController(screen));
}

// The keyboard down, as after a tap on the background.
std::unique_ptr<ui::Window> settled(std::unique_ptr<ui::Window> window) {
    // There is no first responder when no field has the focus; the window then passes through
    // unchanged.
    if (ui::View* responder = ui::Keyboard::firstResponder()) {
        responder->resignFirstResponder();
    }
    // A parameter taken by value is moved out on return, so the caller's std::move is the only one
    // needed.
    return window;
}

// The home page's dark ground, which the home's parts are drawn to stand on.
ui::GradientLayer* homeGround(ui::Window* window) {
    // The ground covers the whole window and is added at once, so it has to be laid before any
    // view that should be seen on it: views added later are drawn above it.
    auto* ground = new ui::GradientLayer(window->bounds());
    ground->setColors({QColor(37, 82, 114), QColor(37, 82, 114), QColor(44, 97, 135)});
    // Start and end share the height 0.5, so the colours change from left to right only. The first
    // two colours are equal, which leaves the change to the step towards the third.
    ground->setStartPoint(QPointF(0, 0.5));
    ground->setEndPoint(QPointF(1, 0.5));
    window->addSubview(ground);
    return ground;
}

// A namespace-scope object registers the entry during static initialisation. The lambda is only
// kept at that point: main calls it as the entry's build(), once the application object exists and
// the manual clock is in force.
const gallery::Registrar changePassBaseEntry(
    "account/change-pass-base", "the new password twice with the rule under the fields", [] {
        auto* screen = new KRChangePassBaseController;
        auto window = stackWith(screen);
        // Both fields get the same text, so the form shows two entries that agree.
        screen->firstPassField()->setText("abc123");
        screen->secondPassField()->setText("abc123");
        // Ownership of the window travels through settled() and out to main, which renders it and
        // then destroys it.
        return settled(std::move(window));
    });

// Built like the entry above, with three parts to fill: the phone, the captcha and the explaining
// text. They are set after the window exists, and the keyboard is put down last, since any of the
// steps before it may leave a field focused.
const gallery::Registrar checkPhoneBaseEntry(
    "account/check-phone-base", "phone behind +86, captcha and its send button, the text", [] {
        auto* screen = new KRCheckPhoneBaseController;
        auto window = stackWith(screen);
        screen->phoneTextField()->setText("13800000000");
        screen->authCodeTextField()->setText("482193");
        screen->setUpContentLabel(
            QStringLiteral("为了您的账号安全，请验证当前绑定的手机号，验证码将以短信形式发送"));
        return settled(std::move(window));
    });

// The shared step of the change flows' phone forms, as it stands before a form adds its own
// rule: what it shows is the phone check it is built on, with the bar's step button.
class SampleCaptchaStep : public KRCaptchaStepController {
protected:
    int captchaKind() const override { return 4; }
    // Empty, as is the handler below, so neither the bar's button nor an answer takes this sample
    // beyond the form.
    void nextStep() override {}
    void stepPassed(const KRResult&, const QJsonObject&) override {}
};

// The fields come from the phone check the step is built on, hence the same accessors and sample
// values as in account/check-phone-base.
const gallery::Registrar captchaStepEntry(
    "account/captcha-step", "a change form's phone and captcha with the bar's step button", [] {
        auto* screen = new SampleCaptchaStep;
        auto window = stackWith(screen);
        screen->phoneTextField()->setText("13800000000");
        screen->authCodeTextField()->setText("482193");
        return settled(std::move(window));
    });

const gallery::Registrar homeCellEntry(
    "home/cell", "broadcast rows: a short one, a long title, a text over several lines", [] {
        auto window = gallery::shownWindow();
        homeGround(window.get());
        // The dates are fixed strings, each 7,200,000 below the one before it, which is two hours
        // in milliseconds, so the rows run from newest to oldest whatever the clock says.
        const QJsonObject broadcasts[] = {
            {{"title", "系统升级通知"},
             {"msg", "系统将于今晚/23:00至次日01:00升级，期间暂停接单。"},
             {"date", "1772414400000"}},
            {{"title", "三月接单冲刺活动正式上线，多接多得奖励翻倍"},
             {"msg", "完成十单即可领取现金奖励。"},
             {"date", "1772407200000"}},
            {{"title", "取件规范提醒"},
             {"msg",
              "取件时请核对寄件人信息并当面验视物品，贵重物品请提醒用户保价；"
              "如遇禁寄物品请拒收并上报，切勿私自处理。"},
             {"date", "1772400000000"}},
        };
        // The running top edge of the next row, moved on by each row's own height.
        qreal y = 20;
        for (const QJsonObject& broadcast : broadcasts) {
            auto message = std::make_shared<const KRHomeMessage>(broadcast);
            auto* cell = new KRHomeCell;
            // The height is worked out from the message text alone, before the cell exists; the
            // title has no part in it. Frame and offset both use this value, so rows neither
            // overlap nor leave gaps.
            const qreal height = KRHomeCell::rowHeightForText(message->msg);
            cell->setFrame(QRectF(0, y, window->bounds().width(), height));
            cell->loadHomeCellWithMessage(message);
            window->addSubview(cell);
            y += height;
        }
        return window;
    });

const gallery::Registrar homeHeadEntry(
    "home/head-view", "approved courier: today's figures, the entries, red packet left", [] {
        // Static, because a QTemporaryDir deletes its directory when it is destroyed. This one
        // stays until the program ends, well after the builder has returned and the picture is
        // taken.
        static QTemporaryDir data;
        // The login comes before the head view is built, so the view finds a courier with auth 3,
        // the state this entry shows as approved.
        gallery::courierLoggedIn(data, {{"auth", 3}, {"lock", 0}});
        auto window = gallery::shownWindow();
        homeGround(window.get());
        // The height is the one that leaves room for the red packet and belongs with the
        // "redpacket" figure below; the two have to be changed together.
        auto* head = new KRHomeHeadView(
            QRectF(0, 64, window->bounds().width(), KRHomeHeadView::kHeightWithRedPacket));
        head->loadHomeHeadViewWithMessage(KRHomeInfo(QJsonObject{{"todayincome", "12.5"},
                                                                 {"todayOrderCount", "6"},
                                                                 {"todayOnline", "90"},
                                                                 {"totalOrderCount", "230"},
                                                                 {"pickPercent", "98%"},
                                                                 {"redpacket", "1234"}}));
        window->addSubview(head);
        return window;
    });

const gallery::Registrar ordersCellEntry(
    "home/orders-cell", "grab rows: urgent due today, a long address with tags, a plain one", [] {
        // The centre is set through a static call, not on a cell, so it has to come before the
        // rows are filled and outlives this entry.
        KRCenterCoordinate::setCenterCoordinateWithCoor({31.230416, 121.473701});
        auto window = gallery::shownWindow();
        qreal y = 74;
        // The rows come from the gallery's shared sample orders. Each has the same fixed height,
        // unlike the broadcast rows, so y grows by a constant.
        for (const QJsonValue& order : gallery::offeredOrders()) {
            auto* cell = new KROrdersTableViewCell(ui::TableViewCellStyle::Default,
                                                   QStringLiteral("OrderListCell"));
            cell->setFrame(
                QRectF(0, y, window->bounds().width(), KROrdersTableViewCell::kRowHeight));
            cell->setOrderDetail(KROrderDetail::orderDetailWithDict(order.toObject()));
            window->addSubview(cell);
            y += KROrdersTableViewCell::kRowHeight;
        }
        return window;
    });

const gallery::Registrar rushPulseEntry(
    "home/rush-pulse", "the rush button's rings 3.5 s in, two beyond the picture", [] {
        auto window = gallery::shownWindow();
        // The ground goes in first, below the button and its rings.
        homeGround(window.get());
        // The rush button as the home's footer places it, with its picture on top.
        const qreal size = 100;
        // Centred by its width: in a window 375 wide the left edge is (375 - 100) / 2 = 137.5. The
        // top edge is 160 above the window's bottom.
        auto* button = new ui::Button(QRectF((window->bounds().width() - size) / 2,
                                             window->bounds().height() - 160, size, size));
        window->addSubview(button);
        // The rings are added before the thumbnail and so lie under it; in the other order they
        // would be drawn across the picture.
        button->addSubview(new KRRushPulseView(button->bounds()));
        auto* thumbnail = new ui::ImageView(ui::Image::named(QStringLiteral("order_rushorder")));
        // 12.5 on each side of 75 fills the button's 100, so the picture shares its centre with
        // the rings.
        thumbnail->setFrame(QRectF(12.5, 12.5, 75, 75));
        // A radius of 37 on a side of 75 is just under half, which makes the picture all but round
        // once it is clipped.
        thumbnail->setCornerRadius(37);
        thumbnail->setClipsToBounds(true);
        button->addSubview(thumbnail);
        // A second in, every ring is still under the picture; by 3.5 s one has just left it
        // and the one before is fading at its widest.
        if (auto* manual = dynamic_cast<clk::ManualClock*>(&clk::current())) {
            // Main advances the clock by another 1000 after the build, so 2500 + 1000 gives the
            // 3.5 s of the description. Under a clock that is not manual the cast yields null and
            // the step is left out.
            manual->advance(2500);
        }
        return window;
    });

}  // namespace screenpartsgallery
