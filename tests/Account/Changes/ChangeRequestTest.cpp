#include "../Entry/AccountTest.h"

#include "Account/Changes/KRChangeBaseCell.h"
#include "Account/Changes/KRChangeCompanyCheckController.h"
#include "Account/Changes/KRChangeCompanyDetailController.h"
#include "Account/Changes/KRChangeLocationCheckController.h"
#include "Account/Changes/KRChangeSiteCheckController.h"
#include "Account/Changes/KRChangeSiteDetailController.h"
#include "Account/Changes/KRSiteInputView.h"
#include "Account/KRCompanySelectController.h"
#include "Account/KRCourierCompanyCell.h"
#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Defaults/Defaults.h"
#include "Map/ReGeocodeSearch.h"
#include "Model/City.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/PickerView.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Screen.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

namespace changerequesttest {

using krtest::waitUntil;

const QString kPhone = QStringLiteral("13800000000");
constexpr int kSocketSend = 1002;
constexpr int kSocketCheck = 3003;
constexpr int kRange = 3022;
constexpr int kCompanyChange = 3023;
constexpr int kSiteChange = 3024;
constexpr int kSites = 3035;
// Where the map knows the district: Beijing, Chaoyang (two sites of company 7) and Shanghai,
// Pudong.
const KRCenterCoordinate::Coordinate kChaoyang{39.9219, 116.4431};
const KRCenterCoordinate::Coordinate kPudong{31.2050, 121.6020};
const KRCenterCoordinate::Coordinate kNowhere{0, 0};
// The region of Beijing, Dongcheng, where devservice lists no site.
constexpr int kBeijingRow = 0;
constexpr int kDongchengRow = 0;
constexpr int kShanghaiRow = 8;
constexpr int kPudongRow = 10;
// Jilin, Changchun, 朝阳区: a district named as Beijing's.
constexpr int kChangchun[] = {6, 0, 2};

// Records what the panel reports.
class PanelRecorder : public QObject, public KRSiteInputViewDelegate {
public:
    void cancelSiteInputView(KRSiteInputView* view) override {
        Q_UNUSED(view);
        reports << QStringLiteral("cancel");
    }
    void saveSiteInputView(KRSiteInputView* view, const QString& text) override {
        Q_UNUSED(view);
        reports << QStringLiteral("save:") + text;
    }
    void changeToPickerViewInInputView(KRSiteInputView* view) override {
        Q_UNUSED(view);
        reports << QStringLiteral("switch");
    }
    QStringList reports;
};

class ChangeRequestTest : public krtest::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        KRCenterCoordinate::setCenterCoordinateWithCoor(kNowhere);
    }
    void TearDown() override {
        map::ReGeocodeSearch::resetPlaces();
        City::setResourcePath(QString());
        AccountTest::TearDown();
    }

    int sent(int code) { return int(receivedBodies(withCode(code)).size()); }
    QJsonObject lastSent(int code) { return callersPart(receivedBodies(withCode(code)).last()); }
    void logIn() { logInThroughScreen(kPhone, "123456"); }
    // The stored courier record as the service's staff changed it.
    static void editStoredRecord(const std::function<void(QJsonObject&)>& edit) {
        QJsonObject record = defaults::value(QStringLiteral("localUserInfo")).toObject();
        edit(record);
        defaults::setValue(QStringLiteral("localUserInfo"), record);
    }
    void openPersonalDetails() {
        homeStack()->pushViewController(new KRPersonalDetailController, false);
        settle();
    }
    KRChangeSiteDetailController* openSiteForm() {
        return pass<KRChangeSiteDetailController>(push(siteChangeCheck()));
    }
    KRChangeCompanyDetailController* openCompanyForm() {
        return pass<KRChangeCompanyDetailController>(push(companyChangeCheck()));
    }
    void tapRow(KRChangeDetailBaseController* form, int row) {
        ui::TableView* table = form->tableView();
        tapAt(table->convertRect(table->rectForRowAtIndexPath({0, row}), nullptr).center());
        settle();
    }
    // Taps the site row and waits for the site list's answer to open an overlay.
    void askForSites(KRChangeDetailBaseController* form, int row) {
        const int before = sent(kSites);
        tapRow(form, row);
        ASSERT_TRUE(waitForReceived(withCode(kSites), before + 1));
        ASSERT_TRUE(waitUntil([&] { return form->selectPickerView() || form->siteInputView(); }));
        finishSliding();
    }
    // The courier turns a wheel to a row.
    static void turn(KRChangeDetailBaseController* form, int component, int row) {
        ui::PickerView* wheels = form->selectPickerView()->pickerView();
        wheels->selectRow(row, component, false);
        form->didSelectRow(wheels, row, component);
    }
    static QList<int> wheelRows(KRChangeDetailBaseController* form) {
        ui::PickerView* wheels = form->selectPickerView()->pickerView();
        return {wheels->selectedRowInComponent(0), wheels->selectedRowInComponent(1),
                wheels->selectedRowInComponent(2)};
    }
    static QList<qint64> indexes(KRChangeDetailBaseController* form) {
        return {form->selectedPvIndex(), form->selectedctIndex(), form->selectedarIndex()};
    }
    // The address picker saved on a province, city and district row.
    void saveAddress(KRChangeDetailBaseController* form, int province, int city, int area) {
        tapRow(form, 0);
        finishSliding();
        turn(form, 0, province);
        turn(form, 1, city);
        turn(form, 2, area);
        tapOn(form->selectPickerView()->saveButton());
        finishSliding();
    }
    // Body runs on the site form and then the company form, each just opened, with the row of
    // its site; the form goes again after.
    void onEachForm(
        const std::function<void(KRChangeDetailBaseController* form, int siteRow)>& body) {
        struct Case {
            const char* name;
            std::function<KRChangeDetailBaseController*()> open;
            int siteRow;
        };
        const Case cases[] = {
            {"site form", [this] { return openSiteForm(); }, 1},
            {"company form", [this] { return openCompanyForm(); }, 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            KRChangeDetailBaseController* form = c.open();
            ASSERT_NE(form, nullptr);
            body(form, c.siteRow);
            homeStack()->popToRootViewController(false);
            settle();
        }
    }
    // Logged in where the position is Chaoyang, named 5 s after it is asked for: body runs on
    // each form as onEachForm runs it.
    void onEachFormLocatedLate(
        const std::function<void(KRChangeDetailBaseController* form, int siteRow)>& body) {
        map::ReGeocodeSearch::setPlaces(
            {{kChaoyang.latitude, kChaoyang.longitude, {"北京市", "", "朝阳区"}, 5000}});
        KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
        logIn();
        onEachForm(body);
    }
    void submitSiteForm(KRChangeSiteDetailController* form) {
        tapOn(form->submitButton());
        settle();
    }
};

// The panel and the row.

TEST_F(ChangeRequestTest, PanelReportsEveryTapAsItIs) {
    struct Case {
        const char* name;
        QString typed;
        ui::View* (*target)(KRSiteInputView*);
        QString report;
    };
    const Case cases[] = {
        {"cancel", "望京", [](KRSiteInputView* p) -> ui::View* { return p->cancelButton(); },
         "cancel"},
        // The dimmed area above the panel.
        {"background", "", [](KRSiteInputView* p) -> ui::View* { return p->backView(); }, "cancel"},
        {"save", "望京站", [](KRSiteInputView* p) -> ui::View* { return p->saveButton(); },
         "save:望京站"},
        {"save empty", "", [](KRSiteInputView* p) -> ui::View* { return p->saveButton(); },
         "save:"},
        {"save blanks", "  ", [](KRSiteInputView* p) -> ui::View* { return p->saveButton(); },
         "save:  "},
        {"switch", "", [](KRSiteInputView* p) -> ui::View* { return p->exchangeButton(); },
         "switch"},
    };
    const QRectF screen = ui::Screen::bounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRecorder recorder;
        auto* panel = new KRSiteInputView(
            QRectF(0, 0, screen.width(), screen.height() + KRSiteInputView::kRise));
        panel->setDelegate(&recorder);
        panel->backView()->setAlpha(0.2);
        window->addSubview(panel);
        panel->setFrame(panel->frame().translated(0, -KRSiteInputView::kRise));
        panel->inputTextField()->setText(c.typed);
        ui::View* target = c.target(panel);
        // The backdrop's tap lands above the panel.
        tapAt(target == panel->backView()
                  ? QPointF(100, 100)
                  : target->convertRect(target->bounds(), nullptr).center());
        EXPECT_EQ(recorder.reports, QStringList{c.report});
        delete panel;
    }
    // Without a delegate, or with one gone, the buttons do nothing.
    auto* panel = new KRSiteInputView(QRectF(0, 0, screen.width(), screen.height()));
    {
        PanelRecorder gone;
        panel->setDelegate(&gone);
    }
    panel->pickerSaveClick();
    panel->exchangeButtonClick();
    panel->onClickBackView();
    delete panel;
}

TEST_F(ChangeRequestTest, PanelLiesBelowTheScreenUntilLifted) {
    const QRectF screen = ui::Screen::bounds();
    const qreal h = screen.height() + KRSiteInputView::kRise;
    KRSiteInputView panel(QRectF(0, 0, screen.width(), h));
    panel.layoutSubviews();
    const QRectF body = panel.textBackView()->frame();
    EXPECT_EQ(body, QRectF(0, h - 130, screen.width(), 130));
    EXPECT_GE(body.top(), screen.height());
    const QRectF field = panel.inputTextField()->frame();
    EXPECT_EQ(field.left(), 35);
    EXPECT_EQ(field.right(), screen.width() - 35);
    EXPECT_EQ(panel.lineView()->frame(), QRectF(35, 91, screen.width() - 70, 1));
    EXPECT_EQ(panel.exchangeButton()->frame(), QRectF(screen.width() - 120, 100, 120, 30));
    panel.setFrame(QRectF(0, -KRSiteInputView::kRise, screen.width(), h));
    EXPECT_EQ(panel.frame().top() + body.bottom(), screen.height());
}

TEST_F(ChangeRequestTest, AnEditableRowHidesItsArrow) {
    KRChangeBaseCell cell;
    EXPECT_EQ(cell.frame().height(), 44);
    EXPECT_EQ(cell.textField()->frame().height(), 44);
    EXPECT_EQ(cell.button()->frame().height(), 44);
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        cell.setTextFieldActionEnabledAndHideArrowImage(editable);
        EXPECT_EQ(cell.button()->hidden(), editable);
        EXPECT_EQ(cell.textField()->userInteractionEnabled(), editable);
    }
}

// The checks.

TEST_F(ChangeRequestTest, SiteAndCompanyChecksOpenTheirForms) {
    logIn();
    struct Case {
        const char* name;
        std::function<KRChangeCheckController*()> open;
        int wireType;
        QString notice;
        std::function<KRChangeDetailBaseController*()> form;
    };
    const Case cases[] = {
        {"site", [] { return siteChangeCheck(); }, 2,
         "您当前所在的网点为张江站,变更后将不能接收该网点的快递订单",
         [this] { return top<KRChangeSiteDetailController>(); }},
        {"company", [] { return companyChangeCheck(); }, 3,
         "您当前所在的快递公司为顺达快递，更换后将不能接收顺达快递的快递订单",
         [this] { return top<KRChangeCompanyDetailController>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRChangeCheckController* check = push(c.open());
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->contentMessage()->text(), c.notice);
        EXPECT_EQ(check->phoneTextField()->text(), kPhone);
        EXPECT_FALSE(check->phoneTextField()->userInteractionEnabled());

        // A wrong code stays on the check with the service's word.
        const QString code = sendFor(check);
        const QJsonObject captchaAsked = lastSent(kSocketSend);
        EXPECT_EQ(captchaAsked.value("phone").toString(), kPhone);
        EXPECT_EQ(captchaAsked.value("type").toInt(), c.wireType);
        check->authCodeTextField()->setText(code == "000000" ? "000001" : "000000");
        tapBarRight();
        ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
        EXPECT_EQ(messages(), QStringList{"验证码错误"});
        clearMessages();

        check->authCodeTextField()->setText(code);
        tapBarRight();
        ASSERT_TRUE(waitUntil([&] { return c.form() != nullptr; }));
        const QJsonObject asked = lastSent(kSocketCheck);
        EXPECT_EQ(asked.value("phone").toString(), kPhone);
        EXPECT_EQ(asked.value("captcha").toString(), code);
        EXPECT_EQ(check->checkCaptchaSign().size(), 32);
        tapBack();
        settle();
        tapBack();
        settle();
    }
}

TEST_F(ChangeRequestTest, RangeCheckSendsTheCornersAsNumbers) {
    using Coordinate = KRChangeLocationCheckController::Coordinate;
    struct Case {
        const char* name;
        std::optional<Coordinate> leftTop;
        std::optional<Coordinate> rightBottom;
        double beginLon, beginLat, endLon, endLat;
    };
    const Case cases[] = {
        {"fractional", Coordinate{31.25, 121.45}, Coordinate{31.1875, 121.625}, 121.45, 31.25,
         121.625, 31.1875},
        {"unset", std::nullopt, std::nullopt, 0, 0, 0, 0},
    };
    logIn();
    openPersonalDetails();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* check = new KRChangeLocationCheckController;
        if (c.leftTop) {
            check->setLeftTopCoor(*c.leftTop);
            check->setRightBottomCoor(*c.rightBottom);
        }
        check = push(check);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->phoneTextField()->text(), kPhone);
        EXPECT_FALSE(check->phoneTextField()->userInteractionEnabled());
        const QString code = sendFor(check);
        EXPECT_EQ(lastSent(kSocketSend).value("type").toInt(), 1);
        check->authCodeTextField()->setText(code);
        const int before = int(changes().size());
        tapBarRight();
        // Accepted: back on the personal details, without a word.
        ASSERT_TRUE(waitUntil([&] { return top<KRPersonalDetailController>() != nullptr; }));
        const QJsonObject body = lastSent(kRange);
        EXPECT_EQ(body.value("phone").toString(), kPhone);
        EXPECT_EQ(body.value("captcha").toString(), code);
        EXPECT_EQ(body.value("capSign").toString().size(), 32);
        for (const auto& [key, value] :
             {std::pair{"beginLon", c.beginLon}, std::pair{"beginLat", c.beginLat},
              std::pair{"endLon", c.endLon}, std::pair{"endLat", c.endLat}}) {
            EXPECT_TRUE(body.value(key).isDouble()) << key;
            EXPECT_EQ(body.value(key).toDouble(), value) << key;
        }
        EXPECT_EQ(int(changes().size()), before + 1);
        EXPECT_TRUE(messages().isEmpty());
    }
}

// The check's answer is scripted: only a signature of 32 characters sends the change, with
// the blanks of the typed code gone.
TEST_F(ChangeRequestTest, RangeChangeFollowsOnlyAWholeSignature) {
    logIn();
    auto* check = push(new KRChangeLocationCheckController);
    ASSERT_NE(check, nullptr);
    struct Case {
        int length;
        bool sent;
    };
    const Case cases[] = {{31, false}, {33, false}, {32, true}};
    int checks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        service->fault(kSocketCheck, "body",
                       {{"body", QJsonObject{{"code", 200},
                                             {"msg", ""},
                                             {"capSign", QString(c.length, QLatin1Char('a'))}}}});
        check->authCodeTextField()->setText("12 34 ");
        tapBarRight();
        ASSERT_TRUE(waitForReceived(withCode(kSocketCheck), ++checks));
        const QJsonObject asked = lastSent(kSocketCheck);
        EXPECT_EQ(asked.value("captcha").toString(), "1234");
        EXPECT_EQ(asked.value("phone").toString(), kPhone);
        if (c.sent) {
            ASSERT_TRUE(waitForReceived(withCode(kRange), 1));
            const QJsonObject body = lastSent(kRange);
            EXPECT_EQ(body.value("captcha").toString(), "1234");
            EXPECT_EQ(body.value("capSign").toString(), QString(32, QLatin1Char('a')));
            // A signature the service never gave: refused, and the screen stays.
            ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
            EXPECT_EQ(messages(), QStringList{"验证信息已失效，请重新验证"});
            EXPECT_EQ(top<KRChangeLocationCheckController>(), check);
        }
    }
    // A change after a short or long signature would have reached the service before the
    // next check: the one change is the last case's.
    EXPECT_EQ(sent(kRange), 1);
    EXPECT_TRUE(changes().isEmpty());
}

// The forms.

// Located in Chaoyang: the located address, the first of the company's two sites there,
// one request, and back on the personal details.
TEST_F(ChangeRequestTest, SiteFormSendsTheLocatedAddressAndAListedSite) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    openPersonalDetails();
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->searcher()->searchesStarted(), 1);
    // The map names the municipality "北京市"; the tree and the row say "北京".
    EXPECT_EQ(form->shownText(0), "北京  朝阳区");
    EXPECT_EQ(form->shownText(1), "");
    askForSites(form, 1);
    EXPECT_EQ(
        lastSent(kSites),
        (QJsonObject{
            {"provId", "110000"}, {"townId", "110100"}, {"areaId", "110105"}, {"corId", "7"}}));
    KRSelectPickerView* picker = form->selectPickerView();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), "请选择网点");
    EXPECT_FALSE(picker->changeStatusButton()->hidden());
    EXPECT_EQ(picker->changeStatusButton()->title(), "手动输入网点");
    EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), 0);
    tapOn(picker->saveButton());
    finishSliding();
    EXPECT_EQ(form->selectPickerView(), nullptr);
    EXPECT_EQ(form->siteInputView(), nullptr);
    EXPECT_EQ(form->shownText(1), "望京站");

    const QString phoneCode =
        receivedBodies(withCode(kSocketCheck)).last().value("captcha").toString();
    // A second tap while the request is out files nothing more.
    service->fault(kSiteChange, "wait", {{"count", 1}});
    submitSiteForm(form);
    ASSERT_TRUE(waitForReceived(withCode(kSiteChange), 1));
    submitSiteForm(form);
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitUntil([&] { return top<KRPersonalDetailController>() != nullptr; }));
    // Counted once a second request, sent at the second tap, would have reached devservice.
    ASSERT_TRUE(requestsArrived());
    EXPECT_EQ(sent(kSiteChange), 1);
    const QJsonObject body = lastSent(kSiteChange);
    EXPECT_EQ(body.value("capSign").toString().size(), 32);
    QJsonObject rest = body;
    rest.remove("capSign");
    EXPECT_EQ(rest, (QJsonObject{{"phone", kPhone},
                                 {"captcha", phoneCode},
                                 {"mainAddr", "北京  朝阳区"},
                                 {"siteId", "41"},
                                 {"siteName", "望京站"},
                                 {"provId", "110000"},
                                 {"townId", "110100"},
                                 {"areaId", "110105"}}));
    ASSERT_EQ(changes().size(), 1);
    EXPECT_EQ(changes().at(0)["kind"].toString(), "site");
    EXPECT_TRUE(messages().isEmpty());
}

// With no position there is no geocoding and no address until one is saved; the site list
// of a district without sites opens the manual panel on the keyboard, whose site goes by
// name alone.
TEST_F(ChangeRequestTest, TypedSiteGoesByNameAlone) {
    logIn();
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->searcher()->searchesStarted(), 0);
    tapRow(form, 1);
    EXPECT_EQ(messages(), QStringList{"请先选择城市"});
    clearMessages();
    EXPECT_EQ(sent(kSites), 0);
    submitSiteForm(form);
    EXPECT_EQ(messages(), QStringList{"请输入地址"});
    clearMessages();

    saveAddress(form, kBeijingRow, 0, kDongchengRow);
    EXPECT_EQ(form->shownText(0), "北京 北京市 东城区");
    submitSiteForm(form);
    EXPECT_EQ(messages(), QStringList{"请输入网点名"});
    clearMessages();

    askForSites(form, 1);
    KRSiteInputView* panel = form->siteInputView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(form->selectPickerView(), nullptr);
    EXPECT_EQ(focus(), panel->inputTextField());
    // On the keyboard: lifted by the panel's rise and the keyboard's 216 points.
    EXPECT_EQ(panel->frame().top(), -135 - ui::Keyboard::kHeight);
    EXPECT_EQ(panel->backView()->alpha(), 0.2);
    tapOn(panel->exchangeButton());
    EXPECT_EQ(messages(), QStringList{"没有列表,请手动输入"});
    clearMessages();
    tapOn(panel->saveButton());
    EXPECT_EQ(messages(), QStringList{"网点不能为空"});
    clearMessages();
    EXPECT_EQ(form->siteInputView(), panel);
    panel->inputTextField()->setText("东城小站");
    tapOn(panel->saveButton());
    finishSliding();
    EXPECT_EQ(form->siteInputView(), nullptr);
    EXPECT_EQ(focus(), nullptr);
    EXPECT_EQ(form->shownText(1), "东城小站");

    submitSiteForm(form);
    ASSERT_TRUE(waitForReceived(withCode(kSiteChange), 1));
    const QJsonObject body = lastSent(kSiteChange);
    EXPECT_FALSE(body.contains("siteId"));
    EXPECT_EQ(body.value("siteName").toString(), "东城小站");
    EXPECT_EQ(body.value("mainAddr").toString(), "北京 北京市 东城区");
    EXPECT_EQ(body.value("areaId").toString(), "110101");
    for (auto it = body.begin(); it != body.end(); ++it) {
        EXPECT_FALSE(it.value().isString() && it.value().toString().isEmpty())
            << it.key().toStdString();
    }
    // No personal details below: accepted, and the form stays.
    ASSERT_TRUE(waitUntil([&] { return changes().size() == 1; }));
    settle();
    EXPECT_EQ(top<KRChangeSiteDetailController>(), form);
    EXPECT_TRUE(messages().isEmpty());
}

// Every overlay state: what save, cancel, the background and the switch do.
TEST_F(ChangeRequestTest, OverlaysMoveBetweenTheirStates) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);
    const qreal h = form->view()->bounds().height();

    // The address picker: up by 280, dimmed; cancel and the background close it.
    for (const char* closer : {"cancel", "background"}) {
        SCOPED_TRACE(closer);
        tapRow(form, 0);
        finishSliding();
        KRSelectPickerView* picker = form->selectPickerView();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->title(), "请选择地址");
        EXPECT_TRUE(picker->changeStatusButton()->hidden());
        EXPECT_EQ(picker->frame(), QRectF(0, -280, form->view()->bounds().width(), h + 280));
        EXPECT_EQ(picker->backView()->alpha(), 0.2);
        // A second tap opens nothing more.
        form->openAddressPicker();
        EXPECT_EQ(form->view()->findChildren<KRSelectPickerView*>().size(), 1);
        if (QString(closer) == "cancel") {
            tapOn(picker->cancelButton());
        } else {
            tapAt(QPointF(100, 200));
        }
        finishSliding();
        EXPECT_EQ(form->selectPickerView(), nullptr);
        EXPECT_TRUE(form->view()->findChildren<KRSelectPickerView*>().isEmpty());
    }

    // The site picker, its switch to the panel and back.
    askForSites(form, 1);
    KRSelectPickerView* picker = form->selectPickerView();
    KRSiteInputView* panel = form->siteInputView();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame().top(), 0);
    tapOn(picker->changeStatusButton());
    finishSliding();
    EXPECT_TRUE(picker->hidden());
    EXPECT_EQ(picker->frame().top(), 0);
    EXPECT_EQ(focus(), panel->inputTextField());
    EXPECT_EQ(panel->frame().top(), -135 - ui::Keyboard::kHeight);
    tapOn(panel->exchangeButton());
    finishSliding();
    EXPECT_FALSE(picker->hidden());
    EXPECT_TRUE(panel->hidden());
    EXPECT_EQ(focus(), nullptr);
    EXPECT_EQ(picker->frame().top(), -280);
    EXPECT_EQ(panel->frame().top(), 0);
    // A cancel drops both.
    tapOn(picker->cancelButton());
    finishSliding();
    EXPECT_EQ(form->selectPickerView(), nullptr);
    EXPECT_EQ(form->siteInputView(), nullptr);
    EXPECT_TRUE(form->view()->findChildren<KRSiteInputView*>().isEmpty());
    EXPECT_EQ(form->shownText(1), "");

    // The panel's own cancel, by its background, drops both as well.
    askForSites(form, 1);
    tapOn(form->selectPickerView()->changeStatusButton());
    finishSliding();
    ASSERT_NE(form->siteInputView(), nullptr);
    tapAt(QPointF(100, 100));
    finishSliding();
    EXPECT_EQ(form->selectPickerView(), nullptr);
    EXPECT_EQ(form->siteInputView(), nullptr);
    EXPECT_TRUE(form->view()->findChildren<KRSelectPickerView*>().isEmpty());
}

// The courier leaves the typed site for the wheels and, while they still slide up, taps
// back to typing: the panel stays up with the keyboard, not hidden by the slide cut short.
TEST_F(ChangeRequestTest, TypingCalledBackWhileTheWheelsRiseStaysUp) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);
    askForSites(form, 1);
    KRSelectPickerView* picker = form->selectPickerView();
    KRSiteInputView* panel = form->siteInputView();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(panel, nullptr);
    tapOn(picker->changeStatusButton());
    finishSliding();
    ASSERT_EQ(focus(), panel->inputTextField());

    tapOn(panel->exchangeButton());
    clock->advance(450);  // the wheels nearly up: their switch has come into view
    // Where the switch shows now, the wheels' panel still on its way up.
    ui::Button* back = picker->changeStatusButton();
    const QPointF at = back->convertRect(back->bounds(), nullptr).center() +
                       QPointF(0, picker->shownFrame().top() - picker->frame().top());
    ASSERT_GT(picker->shownFrame().top(), picker->frame().top());
    ASSERT_TRUE(window->bounds().contains(at));
    tapAt(at);
    finishSliding();
    EXPECT_TRUE(picker->hidden());
    EXPECT_FALSE(panel->hidden());
    EXPECT_EQ(focus(), panel->inputTextField());
    EXPECT_EQ(panel->frame().top(), -135 - ui::Keyboard::kHeight);
}

// A turn of the wheels that is then cancelled changes nothing: the site list asks for the
// address the row shows.
TEST_F(ChangeRequestTest, CancelledAddressPickerKeepsTheSelection) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);
    const QList<qint64> located = indexes(form);
    tapRow(form, 0);
    finishSliding();
    EXPECT_EQ(wheelRows(form), (QList<int>{0, 0, 2}));
    turn(form, 0, kShanghaiRow);
    EXPECT_EQ(wheelRows(form), (QList<int>{kShanghaiRow, 0, 0}));
    tapOn(form->selectPickerView()->cancelButton());
    finishSliding();
    EXPECT_EQ(indexes(form), located);
    EXPECT_EQ(form->shownText(0), "北京  朝阳区");
    askForSites(form, 1);
    EXPECT_EQ(lastSent(kSites).value("areaId").toString(), "110105");
}

// The position is named while the courier turns the address wheels: the row shows it and a
// cancel comes back to it, so the site list asks for the address the row shows; the wheels stay
// where the courier turned them, and a save keeps what they show.
TEST_F(ChangeRequestTest, AnAddressLocatedWhileTheWheelsAreTurnedLeavesThemForTheCourier) {
    struct Case {
        const char* name;
        bool save;
        QList<qint64> indexes;
        QString row;
        QString areaId;
    };
    const Case cases[] = {
        {"取消", false, {kBeijingRow, 0, 2}, "北京  朝阳区", "110105"},
        {"保存", true, {kShanghaiRow, 0, 0}, "上海 上海市 黄浦区", "310101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onEachFormLocatedLate([this, &c](KRChangeDetailBaseController* form, int siteRow) {
            tapRow(form, 0);
            finishSliding();
            ASSERT_EQ(form->shownText(0), "") << "located before the wheels came up";
            turn(form, 0, kShanghaiRow);
            clock->advance(5000);
            EXPECT_EQ(form->shownText(0), "北京  朝阳区");
            EXPECT_EQ(wheelRows(form), (QList<int>{kShanghaiRow, 0, 0}));
            KRSelectPickerView* wheels = form->selectPickerView();
            tapOn(c.save ? wheels->saveButton() : wheels->cancelButton());
            finishSliding();
            EXPECT_EQ(indexes(form), c.indexes);
            EXPECT_EQ(form->shownText(0), c.row);
            ASSERT_NO_FATAL_FAILURE(askForSites(form, siteRow));
            EXPECT_EQ(lastSent(kSites).value("areaId").toString(), c.areaId);
        });
    }
}

// The position is named while the address wheels are up and unturned: they turn to it.
TEST_F(ChangeRequestTest, AnAddressLocatedWhileTheWheelsAreUpUnturnedTurnsThem) {
    onEachFormLocatedLate([this](KRChangeDetailBaseController* form, int siteRow) {
        tapRow(form, 0);
        finishSliding();
        clock->advance(5000);
        EXPECT_EQ(wheelRows(form), (QList<int>{kBeijingRow, 0, 2}));
        tapOn(form->selectPickerView()->saveButton());
        finishSliding();
        EXPECT_EQ(form->shownText(0), "北京 北京市 朝阳区");
        ASSERT_NO_FATAL_FAILURE(askForSites(form, siteRow));
        EXPECT_EQ(lastSent(kSites).value("areaId").toString(), "110105");
    });
}

// A site list answers while the courier has the address wheels up, unturned: nothing rises
// over them, the wheels answer their taps, and the site row asks again once they are closed.
TEST_F(ChangeRequestTest, ASiteListAnsweredUnderTheAddressWheelsWaitsForTheSiteRow) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    const struct {
        const char* name;
        QJsonObject held;
    } lists[] = {
        {"no site",
         {{"body", QJsonObject{{"code", 200}, {"msg", ""}, {"siteList", QJsonArray{}}}},
          {"count", 1}}},
        {"two sites", {{"count", 1}}},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        onEachForm([&](KRChangeDetailBaseController* form, int siteRow) {
            const int before = sent(kSites);
            service->fault(kSites, "wait", list.held);
            tapRow(form, siteRow);
            ASSERT_TRUE(waitForReceived(withCode(kSites), before + 1));
            tapRow(form, 0);
            finishSliding();
            ASSERT_NE(form->selectPickerView(), nullptr);
            EXPECT_EQ(releaseAwaited(), 1);
            ASSERT_TRUE(allAnswered());
            finishSliding();
            EXPECT_EQ(form->siteInputView(), nullptr) << "the manual panel rose over the wheels";
            ASSERT_NE(form->selectPickerView(), nullptr);
            EXPECT_EQ(form->selectPickerView()->title(),
                      KRChangeDetailBaseController::kAddressTitle);
            tapOn(form->selectPickerView()->cancelButton());
            finishSliding();
            EXPECT_EQ(form->selectPickerView(), nullptr);
            ASSERT_NO_FATAL_FAILURE(askForSites(form, siteRow));
            EXPECT_EQ(lastSent(kSites).value("areaId").toString(), "110105");
            EXPECT_TRUE(form->selectPickerView() || form->siteInputView());
        });
    }
}

// The address wheels close on what they show when 保存 or 取消 is tapped: a district flicked
// just before is what a save keeps, and a cancel goes back to where they opened; the glide's end
// after the close moves nothing, the site choice included.
TEST_F(ChangeRequestTest, TheAddressWheelsCloseOnWhatTheyShowAtTheTap) {
    logIn();
    const struct {
        const char* name;
        bool save;
        QList<qint64> indexes;
        QString row;
    } closes[] = {
        {"保存", true, {0, 0, 2}, "北京 北京市 朝阳区"},
        {"取消", false, {-1, 0, 0}, ""},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        onEachForm([&](KRChangeDetailBaseController* form, int siteRow) {
            const qint64 site = form->selectedSiteIndex();
            tapRow(form, 0);
            finishSliding();
            KRSelectPickerView* wheels = form->selectPickerView();
            ASSERT_NE(wheels, nullptr);
            krtest::flickWheel(window.get(), wheels->pickerView(), 2, 2);
            clock->advance(100);
            tapOn(c.save ? wheels->saveButton() : wheels->cancelButton());
            finishSliding();
            EXPECT_EQ(form->selectPickerView(), nullptr);
            EXPECT_EQ(indexes(form), c.indexes);
            EXPECT_EQ(form->shownText(0), c.row);
            // Another district saved drops the site chosen; a cancel keeps it.
            EXPECT_EQ(form->selectedSiteIndex(), c.save ? -1 : site)
                << "a closed address wheel chose a site";
            if (c.save) {
                ASSERT_NO_FATAL_FAILURE(askForSites(form, siteRow));
                EXPECT_EQ(lastSent(kSites).value("areaId").toString(), "110105");
            } else {
                clearMessages();
                tapRow(form, siteRow);
                EXPECT_EQ(messages(), QStringList{"请先选择城市"});
            }
        });
    }
}

// The site wheel saved while the site just flicked to still glides: that site is the one kept.
TEST_F(ChangeRequestTest, TheSiteSavedIsTheOneTheWheelShowsAtTheTap) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    onEachForm([this](KRChangeDetailBaseController* form, int siteRow) {
        ASSERT_NO_FATAL_FAILURE(askForSites(form, siteRow));
        KRSelectPickerView* wheel = form->selectPickerView();
        ASSERT_NE(wheel, nullptr);
        ASSERT_EQ(wheel->title(), KRChangeDetailBaseController::kSiteTitle);
        krtest::flickWheel(window.get(), wheel->pickerView(), 0, 1);
        clock->advance(100);
        tapOn(wheel->saveButton());
        finishSliding();
        EXPECT_EQ(form->shownText(siteRow), "三里屯站");
        EXPECT_EQ(form->siteModel().siteId, "42");
        EXPECT_EQ(form->selectedSiteIndex(), 1);
    });
}

// A position found after the courier saved an address of their own leaves theirs: the row, the
// site list asked and what a cancel returns to stay on the address saved.
TEST_F(ChangeRequestTest, AnAddressSavedBeforeThePositionIsFoundStays) {
    onEachFormLocatedLate([this](KRChangeDetailBaseController* form, int siteRow) {
        saveAddress(form, kShanghaiRow, 0, kPudongRow);
        ASSERT_EQ(form->shownText(0), "上海 上海市 浦东新区");
        clock->advance(5000);
        settle();
        EXPECT_EQ(form->shownText(0), "上海 上海市 浦东新区") << "the position replaced it";
        EXPECT_EQ(indexes(form), (QList<qint64>{kShanghaiRow, 0, kPudongRow}));
        ASSERT_NO_FATAL_FAILURE(askForSites(form, siteRow));
        EXPECT_EQ(lastSent(kSites).value("areaId").toString(), "310115");
    });
}

// The position is named 5 s after the form asks for it; meanwhile the courier starts back and
// stays, or goes on and comes back. Either form shows where the courier is once it is named.
TEST_F(ChangeRequestTest, AFormThatStaysHearsWhereTheCourierIs) {
    enum class Way {
        SwipeGivenUp,  // from the left edge to a third of the width, held, and let go
        Covered,       // a screen opened over the form, as an order's pop-up does, and closed
    };
    const struct {
        const char* name;
        Way way;
        int awayMs;  // how long the finger holds, or the form is covered
    } cases[] = {
        {"swipe given up, named after", Way::SwipeGivenUp, 1000},
        {"swipe given up, named while held", Way::SwipeGivenUp, 6000},
        {"covered, named while covered", Way::Covered, 6000},
    };
    map::ReGeocodeSearch::setPlaces(
        {{kChaoyang.latitude, kChaoyang.longitude, {"北京市", "", "朝阳区"}, 5000}});
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        onEachForm([&](KRChangeDetailBaseController* form, int siteRow) {
            Q_UNUSED(siteRow);
            ASSERT_EQ(form->shownText(0), "");
            if (c.way == Way::SwipeGivenUp) {
                // The row holds only for a swipe under way, and, held past the answer, for an
                // answer that came while it was.
                bool slid = false;
                bool namedWhileSliding = false;
                krtest::drag(
                    window.get(), QPointF(4, 300), QPointF(125, 300), c.awayMs / 16, 16, [&] {
                        if (homeStack()->isTransitioning()) {
                            slid = true;
                            namedWhileSliding = namedWhileSliding || !form->shownText(0).isEmpty();
                        }
                    });
                ASSERT_TRUE(slid) << "the swipe never began";
                EXPECT_EQ(namedWhileSliding, c.awayMs > 5000) << "named while the swipe was held";
            } else {
                coverTop();
                clock->advance(c.awayMs);
                homeStack()->popViewController(true);
            }
            finishSliding();
            clock->advance(5000);
            settle();
            ASSERT_EQ(topScreen(), form);
            EXPECT_EQ(form->shownText(0), QStringLiteral("北京  朝阳区"));
        });
    }
}

// A site list answers for the address it was asked for: tapped again for the same address it
// is not asked twice; an address saved meanwhile leaves it unshown, and the site row asks for
// the new one at once.
TEST_F(ChangeRequestTest, ASiteListShowsOnlyForTheAddressItWasAskedFor) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    struct Case {
        const char* name;
        std::function<void(KRChangeSiteDetailController*)> meanwhile;
        int asked;  // site lists sent by the time the first is answered
        bool shownOnAnswer;
        QString address;
        QString areaId;
        QString site;
    };
    const Case cases[] = {
        {"the site row tapped again",
         [this](KRChangeSiteDetailController* form) { tapRow(form, 1); }, 1, true, "北京  朝阳区",
         "110105", "望京站"},
        {"another district saved",
         [this](KRChangeSiteDetailController* form) {
             saveAddress(form, kShanghaiRow, 0, kPudongRow);
         },
         1, false, "上海 上海市 浦东新区", "310115", "张江站"},
        {"another district saved and its sites asked",
         [this](KRChangeSiteDetailController* form) {
             saveAddress(form, kShanghaiRow, 0, kPudongRow);
             tapRow(form, 1);
         },
         2, true, "上海 上海市 浦东新区", "310115", "张江站"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRChangeSiteDetailController* form = openSiteForm();
        ASSERT_NE(form, nullptr);
        const int before = sent(kSites);
        service->fault(kSites, "wait", {{"count", 1}});
        tapRow(form, 1);
        ASSERT_TRUE(waitForReceived(withCode(kSites), before + 1));
        c.meanwhile(form);
        EXPECT_EQ(sent(kSites), before + c.asked);
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(allAnswered());
        finishSliding();
        EXPECT_EQ(form->selectPickerView() != nullptr, c.shownOnAnswer);
        if (!c.shownOnAnswer) {
            EXPECT_EQ(form->siteInputView(), nullptr);
            ASSERT_NO_FATAL_FAILURE(askForSites(form, 1));
        }
        EXPECT_EQ(lastSent(kSites).value("areaId").toString(), c.areaId);
        ASSERT_NE(form->selectPickerView(), nullptr);
        tapOn(form->selectPickerView()->saveButton());
        finishSliding();
        EXPECT_EQ(form->shownText(1), c.site);
        const int filed = sent(kSiteChange);
        submitSiteForm(form);
        ASSERT_TRUE(waitForReceived(withCode(kSiteChange), filed + 1));
        const QJsonObject body = lastSent(kSiteChange);
        EXPECT_EQ(body.value("mainAddr").toString(), c.address);
        EXPECT_EQ(body.value("areaId").toString(), c.areaId);
        EXPECT_EQ(body.value("siteName").toString(), c.site);
        ASSERT_TRUE(allAnswered());
        homeStack()->popToRootViewController(false);
        settle();
    }
}

// An empty site list lands while the courier turns the address wheels: no panel rises over
// them, a tap beside them goes back to the address the row shows, and the request carries
// that address's region.
TEST_F(ChangeRequestTest, AnEmptySiteListLandingOnTurnedWheelsLeavesTheShownRegion) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);
    service->fault(kSites, "wait",
                   {{"body", QJsonObject{{"code", 200}, {"msg", ""}, {"siteList", QJsonArray{}}}},
                    {"count", 1}});
    tapRow(form, 1);
    ASSERT_TRUE(waitForReceived(withCode(kSites), 1));
    tapRow(form, 0);
    finishSliding();
    turn(form, 0, kShanghaiRow);
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(allAnswered());
    finishSliding();
    tapAt(QPointF(100, 100));  // the dimmed area above the wheels
    finishSliding();
    EXPECT_EQ(form->selectPickerView(), nullptr);
    EXPECT_EQ(form->siteInputView(), nullptr);
    EXPECT_EQ(indexes(form), (QList<qint64>{kBeijingRow, 0, 2}));
    ASSERT_NO_FATAL_FAILURE(askForSites(form, 1));
    EXPECT_EQ(lastSent(kSites).value("areaId").toString(), "110105");
    ASSERT_NE(form->selectPickerView(), nullptr);
    tapOn(form->selectPickerView()->saveButton());
    finishSliding();
    submitSiteForm(form);
    ASSERT_TRUE(waitForReceived(withCode(kSiteChange), 1));
    const QJsonObject body = lastSent(kSiteChange);
    EXPECT_EQ(body.value("mainAddr").toString(), "北京  朝阳区");
    EXPECT_EQ(body.value("provId").toString(), "110000");
    EXPECT_EQ(body.value("areaId").toString(), "110105");
    EXPECT_EQ(body.value("siteName").toString(), "望京站");
}

// The picker opened without an address starts on the first entries; cancelled, the row
// stays empty and the site row still wants a city.
TEST_F(ChangeRequestTest, PickerWithoutAnAddressStartsOnTheFirstEntries) {
    logIn();
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);
    tapRow(form, 0);
    finishSliding();
    EXPECT_EQ(wheelRows(form), (QList<int>{0, 0, 0}));
    tapOn(form->selectPickerView()->cancelButton());
    finishSliding();
    EXPECT_EQ(form->shownText(0), "");
    EXPECT_EQ(form->selectedPvIndex(), -1);
    tapRow(form, 1);
    EXPECT_EQ(messages(), QStringList{"请先选择城市"});
    EXPECT_EQ(sent(kSites), 0);
}

// A site goes only with the region it was listed for: saving another district empties the
// row and the request wants a site again, and so does a district of the same name in another
// city; the same address saved again keeps it.
TEST_F(ChangeRequestTest, ASiteGoesOnlyWithTheRegionItWasListedFor) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    const struct Case {
        const char* name;
        QList<int> saved;
        QString site;
    } cases[] = {
        {"the same address", {kBeijingRow, 0, 2}, "望京站"},
        {"another district", {kBeijingRow, 0, kDongchengRow}, ""},
        {"Changchun's 朝阳区", {kChangchun[0], kChangchun[1], kChangchun[2]}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onEachForm([&](KRChangeDetailBaseController* form, int siteRow) {
            saveAddress(form, kBeijingRow, 0, 2);
            ASSERT_NO_FATAL_FAILURE(askForSites(form, siteRow));
            tapOn(form->selectPickerView()->saveButton());
            finishSliding();
            ASSERT_EQ(form->shownText(siteRow), "望京站");
            saveAddress(form, c.saved[0], c.saved[1], c.saved[2]);
            EXPECT_EQ(form->shownText(siteRow), c.site);
            EXPECT_EQ(form->siteModel().siteName, c.site);
            if (c.site.isEmpty()) {
                EXPECT_EQ(form->siteModel().siteId, "") << "a site of another region";
            }
        });
    }
    // Nothing to file without a site.
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);
    saveAddress(form, kBeijingRow, 0, 2);
    ASSERT_NO_FATAL_FAILURE(askForSites(form, 1));
    tapOn(form->selectPickerView()->saveButton());
    finishSliding();
    saveAddress(form, kChangchun[0], kChangchun[1], kChangchun[2]);
    submitSiteForm(form);
    EXPECT_EQ(messages(), QStringList{"请输入网点名"});
    EXPECT_EQ(sent(kSiteChange), 0);
}

// A new list starts the wheel on its first row, and a save without a turn takes that row,
// not the one turned to in an earlier list.
TEST_F(ChangeRequestTest, NewSiteListStartsOnItsFirstRow) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);
    askForSites(form, 1);
    turn(form, 0, 1);
    tapOn(form->selectPickerView()->saveButton());
    finishSliding();
    EXPECT_EQ(form->shownText(1), "三里屯站");
    service->fault(
        kSites, "body",
        {{"body",
          QJsonObject{
              {"code", 200},
              {"msg", ""},
              {"siteList", QJsonArray{QJsonObject{{"siteId", "43"}, {"siteName", "酒仙桥站"}},
                                      QJsonObject{{"siteId", "44"}, {"siteName", "望京西站"}}}}}}});
    askForSites(form, 1);
    EXPECT_EQ(form->selectPickerView()->pickerView()->selectedRowInComponent(0), 0);
    tapOn(form->selectPickerView()->saveButton());
    finishSliding();
    EXPECT_EQ(form->shownText(1), "酒仙桥站");
    EXPECT_EQ(form->siteModel().siteId, "43");
}

// An element of the site list that is no dictionary (null, a number, a text, a list, a flag)
// is no site: the wheel holds the sites only and starts on the first of them, and a list of
// nothing else opens the panel for a typed site.
TEST_F(ChangeRequestTest, ElementsThatAreNoDictionariesAreNoSites) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    logIn();
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);

    service->fault(kSites, "wrong-kinds", {{"kind", "elements"}, {"count", 1}});
    askForSites(form, 1);
    ASSERT_NE(form->selectPickerView(), nullptr);
    EXPECT_EQ(form->numberOfRowsInComponent(form->selectPickerView()->pickerView(), 0), 2);
    tapOn(form->selectPickerView()->saveButton());
    finishSliding();
    EXPECT_EQ(form->shownText(1), "望京站");

    service->fault(
        kSites, "body",
        {{"body",
          QJsonObject{{"code", 200},
                      {"msg", ""},
                      {"siteList", QJsonArray{QJsonValue::Null, 5, "x", QJsonArray{}, true}}}},
         {"count", 1}});
    askForSites(form, 1);
    EXPECT_EQ(form->selectPickerView(), nullptr);
    EXPECT_NE(form->siteInputView(), nullptr);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

// A tree whose last "甲" has no cities: the last match of the located name is taken, its
// wheels are empty and a save keeps the located address.
TEST_F(ChangeRequestTest, AnEmptyLevelKeepsTheAddress) {
    QTemporaryDir dir;
    const QString path = dir.filePath("city.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QJsonObject area{{"name", "丙区"}, {"id", 3}};
    const QJsonObject city{{"name", "乙市"}, {"id", 2}, {"sub", QJsonArray{area}}};
    file.write(
        QJsonDocument(QJsonArray{QJsonObject{{"name", "甲"}, {"id", 1}, {"sub", QJsonArray{city}}},
                                 QJsonObject{{"name", "丁"}, {"id", 4}, {"sub", QJsonArray{city}}},
                                 QJsonObject{{"name", "甲"}, {"id", 5}, {"sub", QJsonArray{}}}})
            .toJson());
    file.close();
    City::setResourcePath(path);
    map::ReGeocodeSearch::setPlaces({{10, 20, {"甲市", "乙市", "丙区"}}});
    KRCenterCoordinate::setCenterCoordinateWithCoor({10, 20});
    logIn();
    KRChangeSiteDetailController* form = openSiteForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(indexes(form), (QList<qint64>{2, 0, 0}));
    EXPECT_EQ(form->shownText(0), "甲 乙市 丙区");
    tapRow(form, 0);
    finishSliding();
    EXPECT_EQ(form->numberOfRowsInComponent(form->selectPickerView()->pickerView(), 1), 0);
    tapOn(form->selectPickerView()->saveButton());
    finishSliding();
    EXPECT_EQ(form->selectPickerView(), nullptr);
    EXPECT_EQ(form->selectedAddress(), "甲 乙市 丙区");
    EXPECT_EQ(form->shownText(0), "甲 乙市 丙区");
}

// The stored company and site start the form; located in Pudong, the request carries the
// stored company's id and the typed work number, and ends on the personal details.
TEST_F(ChangeRequestTest, CompanyFormSendsThePresetCompany) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kPudong);
    logIn();
    // The service writes the company id as a number.
    editStoredRecord([](QJsonObject& record) { record["corId"] = 7; });
    openPersonalDetails();
    KRChangeCompanyDetailController* form = openCompanyForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->shownText(0), "上海  浦东新区");
    EXPECT_EQ(form->shownText(1), "顺达快递");
    EXPECT_EQ(form->shownText(2), "张江站");
    // The section's header takes no room: the first row starts under the table's top.
    EXPECT_LT(form->tableView()->rectForRowAtIndexPath({0, 0}).top(), 1);
    tapBarRight();
    EXPECT_EQ(messages(), QStringList{"请输入您的工号"});
    clearMessages();
    // The work number is what the field holds after each edit: typed and deleted, none.
    typeInto(form->workIdField(), "SD2");
    pressBackspace(3);
    tapBarRight();
    EXPECT_EQ(messages(), QStringList{"请输入您的工号"});
    clearMessages();
    typeInto(form->workIdField(), "SD2002");
    const QString code = receivedBodies(withCode(kSocketCheck)).last().value("captcha").toString();
    service->fault(kCompanyChange, "wait", {{"count", 1}});
    tapBarRight();
    ASSERT_TRUE(waitForReceived(withCode(kCompanyChange), 1));
    tapBarRight();
    settle();
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitUntil([&] { return top<KRPersonalDetailController>() != nullptr; }));
    // Counted once a second request, sent at the second tap, would have reached devservice.
    ASSERT_TRUE(requestsArrived());
    EXPECT_EQ(sent(kCompanyChange), 1) << "one request per answer";
    QJsonObject body = lastSent(kCompanyChange);
    EXPECT_EQ(body.take("capSign").toString().size(), 32);
    EXPECT_EQ(body, (QJsonObject{{"phone", kPhone},
                                 {"captcha", code},
                                 {"corId", "7"},
                                 {"mainAddr", "上海  浦东新区"},
                                 {"siteName", "张江站"},
                                 {"workId", "SD2002"}}));
    ASSERT_EQ(changes().size(), 1);
    EXPECT_EQ(changes().at(0)["kind"].toString(), "company");
    EXPECT_TRUE(messages().isEmpty());
}

// Without a stored company or site and without a position, each check in turn, and a
// company chosen in the picker empties the site and asks for its own sites.
TEST_F(ChangeRequestTest, CompanyFormChecksInOrder) {
    logIn();
    editStoredRecord([](QJsonObject& record) {
        for (const char* key : {"cor", "corId", "site"}) {
            record.remove(key);
        }
    });
    KRChangeCompanyDetailController* form = openCompanyForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->searcher()->searchesStarted(), 0);
    tapBarRight();
    EXPECT_EQ(messages(), QStringList{"请选择您所属快递公司"});
    clearMessages();

    tapRow(form, 1);
    auto* companies = top<KRCompanySelectController>();
    ASSERT_NE(companies, nullptr);
    EXPECT_FALSE(companies->isFromCompleteInfo());
    EXPECT_FALSE(companies->isFromPersonalDetailInfo());
    ASSERT_TRUE(waitUntil([&] { return companies->companys().size() == 3; }));
    tapOn(companies->itemAtIndex(1));
    settle();
    // The picker stays until the courier goes back.
    EXPECT_EQ(top<KRCompanySelectController>(), companies);
    tapBack();
    settle();
    ASSERT_EQ(top<KRChangeCompanyDetailController>(), form);
    EXPECT_EQ(form->shownText(1), "远通速运");
    tapBarRight();
    EXPECT_EQ(messages(), QStringList{"请选择您的所在地址"});
    clearMessages();

    saveAddress(form, kShanghaiRow, 0, kPudongRow);
    EXPECT_EQ(form->shownText(0), "上海 上海市 浦东新区");
    tapBarRight();
    EXPECT_EQ(messages(), QStringList{"请选择或输入您的网点"});
    clearMessages();

    askForSites(form, 2);
    EXPECT_EQ(
        lastSent(kSites),
        (QJsonObject{
            {"provId", "310000"}, {"townId", "310100"}, {"areaId", "310115"}, {"corId", "9"}}));
    tapOn(form->selectPickerView()->saveButton());
    finishSliding();
    EXPECT_EQ(form->shownText(2), "陆家嘴站");
    tapBarRight();
    EXPECT_EQ(messages(), QStringList{"请输入您的工号"});
    clearMessages();

    // Another company: the site goes at once.
    tapRow(form, 1);
    companies = top<KRCompanySelectController>();
    ASSERT_NE(companies, nullptr);
    ASSERT_TRUE(waitUntil([&] { return companies->companys().size() == 3; }));
    tapOn(companies->itemAtIndex(0));
    tapBack();
    settle();
    EXPECT_EQ(form->shownText(1), "顺达快递");
    EXPECT_EQ(form->shownText(2), "");
    typeInto(form->workIdField(), "SD2002");
    tapBarRight();
    EXPECT_EQ(messages(), QStringList{"请选择或输入您的网点"});
    EXPECT_EQ(sent(kCompanyChange), 0);
}

// The address picker opens on the located address, not on one saved before, its wheels as
// long as the located address's lists; cancelled, the saved one stays, also for the site list.
TEST_F(ChangeRequestTest, CompanyPickerOpensOnTheLocatedAddress) {
    // Shenzhen, Longhua: Guangdong has 21 cities and Shenzhen 9 districts, where a
    // municipality has one city and 16 districts.
    const map::Place longhua{
        22.6566,
        114.0296,
        {QStringLiteral("广东省"), QStringLiteral("深圳市"), QStringLiteral("龙华区")}};
    map::ReGeocodeSearch::setPlaces(map::ReGeocodeSearch::places() << longhua);
    const struct Case {
        const char* name;
        KRCenterCoordinate::Coordinate located;
        QList<int> saved;
        QString savedText;
        QList<int> wheels;
        QList<int> wheelLengths;
        QStringList wheelTitles;
        QString areaId;
    } cases[] = {
        {"lists of the same lengths",
         kChaoyang,
         {kShanghaiRow, 0, kPudongRow},
         "上海 上海市 浦东新区",
         {kBeijingRow, 0, 2},
         {31, 1, 16},
         {"北京", "北京市", "朝阳区"},
         "310115"},
        {"a province of many cities",
         {longhua.latitude, longhua.longitude},
         {kBeijingRow, 0, 2},
         "北京 北京市 朝阳区",
         {18, 2, 6},
         {31, 21, 9},
         {"广东省", "深圳市", "龙华区"},
         "110105"},
    };
    logIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRCenterCoordinate::setCenterCoordinateWithCoor(c.located);
        KRChangeCompanyDetailController* form = openCompanyForm();
        ASSERT_NE(form, nullptr);
        saveAddress(form, c.saved[0], c.saved[1], c.saved[2]);
        EXPECT_EQ(form->shownText(0), c.savedText);
        tapRow(form, 0);
        finishSliding();
        EXPECT_EQ(wheelRows(form), c.wheels);
        ui::PickerView* wheels = form->selectPickerView()->pickerView();
        QList<int> lengths;
        QStringList titles;
        for (int component = 0; component < 3; ++component) {
            lengths << wheels->numberOfRowsInComponent(component);
            titles << form->titleForRow(wheels, wheels->selectedRowInComponent(component),
                                        component);
        }
        EXPECT_EQ(lengths, c.wheelLengths);
        EXPECT_EQ(titles, c.wheelTitles);
        tapOn(form->selectPickerView()->cancelButton());
        finishSliding();
        EXPECT_EQ(form->shownText(0), c.savedText);
        EXPECT_EQ(form->selectedAddress(), c.savedText);
        askForSites(form, 2);
        EXPECT_EQ(lastSent(kSites).value("areaId").toString(), c.areaId);
        homeStack()->popToRootViewController(false);
        settle();
    }
}

// A site goes only with the company it was listed for: a company chosen while the site list
// is out, whether the list lands before the choice (its wheel up under the company picker) or
// after it, leaves no wheel of the company left behind, and the request carries a site of the
// company it names.
TEST_F(ChangeRequestTest, ASiteGoesOnlyWithTheCompanyItWasListedFor) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kPudong);
    logIn();
    openPersonalDetails();
    for (const bool landsFirst : {true, false}) {
        SCOPED_TRACE(landsFirst ? "the list lands before the choice" : "the list lands after");
        KRChangeCompanyDetailController* form = openCompanyForm();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->shownText(1), "顺达快递");
        const int asked = sent(kSites);
        service->fault(kSites, "wait", {{"count", 1}});
        tapRow(form, 2);
        ASSERT_TRUE(waitForReceived(withCode(kSites), asked + 1));
        ASSERT_EQ(lastSent(kSites).value("corId").toString(), "7");
        tapRow(form, 1);
        auto* companies = top<KRCompanySelectController>();
        ASSERT_NE(companies, nullptr);
        ASSERT_TRUE(waitUntil([&] { return companies->companys().size() == 3; }));
        if (landsFirst) {
            EXPECT_EQ(releaseAwaited(), 1);
            ASSERT_TRUE(allAnswered());
            finishSliding();
        }
        tapOn(companies->itemAtIndex(1));
        settle();
        if (!landsFirst) {
            EXPECT_EQ(releaseAwaited(), 1);
            ASSERT_TRUE(allAnswered());
        }
        tapBack();
        finishSliding();
        ASSERT_EQ(top<KRChangeCompanyDetailController>(), form);
        EXPECT_EQ(form->shownText(1), "远通速运");
        EXPECT_EQ(form->shownText(2), "");
        EXPECT_EQ(form->selectPickerView(), nullptr) << "the sites of the company left are up";
        EXPECT_EQ(form->siteInputView(), nullptr);
        // Whatever wheel is up, the courier takes its site.
        if (form->selectPickerView()) {
            tapOn(form->selectPickerView()->saveButton());
            finishSliding();
        }
        if (form->shownText(2).isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(askForSites(form, 2));
            EXPECT_EQ(lastSent(kSites).value("corId").toString(), "9");
            tapOn(form->selectPickerView()->saveButton());
            finishSliding();
        }
        typeInto(form->workIdField(), "YT3003");
        const int filed = sent(kCompanyChange);
        tapBarRight();
        ASSERT_TRUE(waitForReceived(withCode(kCompanyChange), filed + 1));
        const QJsonObject body = lastSent(kCompanyChange);
        EXPECT_EQ(body.value("corId").toString(), "9");
        EXPECT_EQ(body.value("siteId").toString(), "31");
        EXPECT_EQ(body.value("siteName").toString(), "陆家嘴站");
        ASSERT_TRUE(allAnswered());
        settle();
        homeStack()->popToViewController(homeStack()->viewControllers().at(1), false);
        settle();
    }
}

// A tap away from the rows puts the work number's keyboard away; a tap on a row is the
// row's.
TEST_F(ChangeRequestTest, TapAwayFromTheRowsEndsTheWorkNumber) {
    logIn();
    KRChangeCompanyDetailController* form = openCompanyForm();
    ASSERT_NE(form, nullptr);
    typeInto(form->workIdField(), "SD1");
    ASSERT_EQ(focus(), form->workIdField());
    tapAt(QPointF(100, 500));
    EXPECT_EQ(focus(), nullptr);
    typeInto(form->workIdField(), "2");
    tapRow(form, 0);
    EXPECT_EQ(focus(), nullptr);
    EXPECT_NE(form->selectPickerView(), nullptr);
    EXPECT_EQ(form->courierWorkId(), "SD12");
}

}  // namespace changerequesttest
