// The app's own dialogs and input panels over a plain screen.
#include "Gallery.h"

#include "App/KRSpeechToTextView.h"
#include "Base/Views/KRAlertView.h"
#include "Base/Views/KRMoreAlertView.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Base/Views/KRTextAlertView.h"
#include "Speech/Recognizer.h"
#include "UI/Lists/PickerView.h"
#include "UI/Views/Window.h"

namespace {

// Shows the app's alerts, menu, picker and speech panel, one per entry, over an otherwise empty
// window. This class feeds the picker with one column of made-up sites, as both its data source
// and its delegate. The builder functions create the window first, then the dialog, which either
// shows itself or is added as a subview. The registrars at the end tie each builder to its id.
class Sites : public QObject, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    int numberOfComponentsInPickerView(ui::PickerView*) override { return 1; }
    int numberOfRowsInComponent(ui::PickerView*, int) override { return 6; }
    QString titleForRow(ui::PickerView*, int row, int) override {
        // Rows count from 0 and titles from 1, so row 0 reads 第 1 网点 and row 5 reads 第 6 网点.
        return QStringLiteral("第 %1 网点").arg(row + 1);
    }
};

std::unique_ptr<QWidget> alert() {
    // Created first although the alert is never given it: show() takes no window, so one must
    // already be up for the alert to appear over.
    auto window = gallery::shownWindow();
    auto* a = new KRAlertView(QStringLiteral("扫描的单号尚未保存，确定要离开吗？"), nullptr,
                              QStringLiteral("取消"), QStringLiteral("确定"));
    a->setColor_Title(QColor(51, 51, 51));
    a->show();
    return window;
}

std::unique_ptr<QWidget> alertSingle() {
    // The alert below gets a null string as its second button title, which leaves one button. Its
    // long title runs over several lines.
    auto window = gallery::shownWindow();
    (new KRAlertView(QStringLiteral("您的账号已在其他设备登录，如非本人操作请及时修改密码。"
                                    "请尽快确认。"),
                     nullptr, QStringLiteral("知道了"), QString()))
        ->show();
    return window;
}

std::unique_ptr<QWidget> menu() {
    auto window = gallery::shownWindow();
    (new KRMoreAlertView(
         QStringList{QStringLiteral("扫一扫"), QStringLiteral("发消息"), QStringLiteral("设置")},
         nullptr, 64, 350))
        ->show();
    return window;
}

std::unique_ptr<QWidget> textAlert() {
    auto window = gallery::shownWindow();
    auto* a = new KRTextAlertView(QStringLiteral("手动输入运单号"), nullptr, QString(), QString());
    // This and the next setting go in before show(), so the field appears already set up.
    a->setKeyboardTypeNumber(1);
    a->setContentCount(24);
    a->show();
    return window;
}

std::unique_ptr<QWidget> picker() {
    auto window = gallery::shownWindow();
    auto* sites = new Sites;
    // The picker is handed bare pointers to this object, so the window becomes its parent and
    // deletes it in the end. Without a parent it would leak, and as a local it would be gone while
    // the picker still used it.
    sites->setParent(window.get());
    auto* p = new KRSelectPickerView(window->bounds());
    p->setTitle(QStringLiteral("选择网点"));
    p->setUpExchangeButtonWithTitle(QStringLiteral("手动输入网点"), "personal_uparrow");
    p->pickerView()->setDataSource(sites);
    p->pickerView()->setDelegate(sites);
    // Reloaded once both roles are set, so that row count and titles are both read from the sites.
    p->pickerView()->reloadAllComponents();
    // The picker is added directly as a subview, so the dimming behind it is set here, at one
    // fifth of full strength.
    p->backView()->setAlpha(0.2);
    window->addSubview(p);
    return window;
}

std::unique_ptr<QWidget> speechPanel() {
    // The recogniser's set-up is shared by the whole program. Both speech entries call it before
    // making their panel, so neither depends on which was opened earlier.
    speech::setUp("appid=gallery");
    auto window = gallery::shownWindow();
    // The panel takes the lowest 216 points of a 375 by 667 screen, so its top is at 451.
    auto* panel = new KRSpeechToTextView(QRectF(0, 667 - 216, 375, 216));
    window->addSubview(panel);
    panel->startTimerAnimation();
    return window;
}

// No application id: the recogniser refuses to start, as it does when it fails.
std::unique_ptr<QWidget> speechPanelStopped() {
    speech::setUp("");
    auto window = gallery::shownWindow();
    auto* panel = new KRSpeechToTextView(QRectF(0, 667 - 216, 375, 216));
    window->addSubview(panel);
    panel->startTimerAnimation();
    return window;
}

const gallery::Registrar e1("dialogs/alert", "two-button alert", alert);
const gallery::Registrar e2("dialogs/alert-single", "one button, a title of several lines",
                            alertSingle);
const gallery::Registrar e3("dialogs/menu", "drop-down menu", menu);
const gallery::Registrar e4("dialogs/text-alert", "text-input alert above the keyboard", textAlert);
const gallery::Registrar e5("dialogs/picker", "select picker with the switch button", picker);
const gallery::Registrar e6("dialogs/speech", "speech panel listening", speechPanel);
const gallery::Registrar e7("dialogs/speech-stopped", "speech panel that stopped listening",
                            speechPanelStopped);

}  // namespace
