// The change requests: what every phone check and every form shows of its own, the site check,
// the change-site form under its site picker and the change-company form with the manual site
// panel on the keyboard.
#include "Gallery.h"

#include "Account/Changes/KRChangeBaseCell.h"
#include "Account/Changes/KRChangeCheckController.h"
#include "Account/Changes/KRChangeCompanyDetailController.h"
#include "Account/Changes/KRChangeDetailBaseController.h"
#include "Account/Changes/KRChangeSiteCheckController.h"
#include "Account/Changes/KRChangeSiteDetailController.h"
#include "Account/KRAccountRules.h"

#include "UI/Views/Window.h"

#include <QJsonArray>

namespace changegallery {

// The check with nothing of a flow's own but its notice.
class PlainCheck : public KRChangeCheckController {
protected:
    // The base asks each flow for a captcha kind, so one has to be named even here; the site
    // change's is used.
    int captchaKind() const override { return KRAccountRules::SiteChangeCaptcha; }
    QString noticeText() const override {
        return QStringLiteral("变更后将不能接收原网点的快递订单");
    }
    // The entry shows the check alone and does not go on to a form, so there is none to give.
    ui::ViewController* makeForm(const QString&, const QString&, const QString&) override {
        return nullptr;
    }
};

// The form with nothing of a flow's own (no bar, no button): the address row and the site row
// over the notice.
class PlainForm : public KRChangeDetailBaseController {
public:
    // The two rows are the address at 0 and the site at 1. This count, the test in
    // cellForRowAtIndexPath() and siteRow() must agree.
    int numberOfRowsInSection(ui::TableView*, int) override { return 2; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override {
        // The cell may have served another row before. That is why both its title and its text are
        // set on each call, for whichever row it is.
        KRChangeBaseCell* cell = dequeueCell(tableView);
        const bool address = path.row == 0;
        cell->setUpPlaceHolderText(address ? kAddressTitle : kSiteTitle, QColor(153, 153, 153));
        cell->setUpTextFieldText(address ? addressRowText() : siteRowText());
        return cell;
    }

protected:
    void viewDidLoad() override {
        KRChangeDetailBaseController::viewDidLoad();
        // The base leaves making the table to the form built on it, so it is asked for here, once
        // the base's own loading is done.
        createTableView();
    }
    // This is the row that gets kSiteTitle above. If the rows changed places, the base would take
    // the address for the site.
    int siteRow() const override { return 1; }
    QJsonObject siteListParam(const KRProvinceList&, const KRCityList&,
                              const KRAreaList&) const override {
        // This form adds nothing of a flow's own to the site request, hence the empty object.
        return {};
    }
};

const gallery::Registrar checkBaseEntry(
    "change/check-base", "what every change check shows: the phone locked, the captcha, a notice",
    [] {
        auto* check = new PlainCheck;
        // The phone is set before changeFlowWith() puts the check on show, so it is there from the
        // start.
        check->setPhoneNumber("13800000000");
        return gallery::changeFlowWith(check);
    });

const gallery::Registrar formBaseEntry(
    "change/form-base",
    "what every change form shows: the located address, the site to pick, the notice", [] {
        auto* form = new PlainForm;
        auto window = gallery::changeFlowWith(form);
        // The locator's answer is given by hand once the form is up, with the form's own searcher
        // as the sender. The city is null and only the province and district are filled, as fits a
        // municipality like Beijing.
        form->onReGeocodeSearchDone(
            form->searcher(), {39.9219, 116.4431},
            {QStringLiteral("北京市"), QString(), QStringLiteral("朝阳区")});
        return window;
    });

const gallery::Registrar checkSiteEntry("change/check-site",
                                        "the account's phone locked, the site named in the notice",
                                        [] {
                                            auto* check = new KRChangeSiteCheckController;
                                            // The site's name is what this check adds to the base:
                                            // it appears in the notice. Like the phone, it is set
                                            // before the screen is shown.
                                            check->setIndexSite("张江站");
                                            check->setPhoneNumber("13800000000");
                                            return gallery::changeFlowWith(check);
                                        });

const gallery::Registrar siteFormPickerEntry(
    "change/site-form-picker", "the located address, the site picker over two sites", [] {
        auto* form = new KRChangeSiteDetailController;
        auto window = gallery::changeFlowWith(form);
        // An answer with sites leads to the picker, here with two to choose from. It is given
        // after the form is in its window, over which the picker comes up.
        form->siteListAnswered(QJsonArray{QJsonObject{{"siteId", "41"}, {"siteName", "望京站"}},
                                          QJsonObject{{"siteId", "42"}, {"siteName", "三里屯站"}}});
        return window;
    });

const gallery::Registrar companyFormPanelEntry(
    "change/company-form-panel",
    "the stored company and site, a district without sites: the manual panel on the keyboard", [] {
        auto* form = new KRChangeCompanyDetailController;
        auto window = gallery::changeFlowWith(form);
        // The same call with an empty answer takes the other path: with no site to pick, the
        // courier types one in the manual panel.
        form->siteListAnswered(QJsonArray());
        return window;
    });

}  // namespace changegallery
