// The certification: personal data, the company grid, the site picker (listed, empty, the
// region wheels), the company information and the sample overlay.
#include "Gallery.h"

#include "Account/Certification/KRCompanyInfoController.h"
#include "Account/Certification/KRCompleteInfoCell.h"
#include "Account/Certification/KRCompleteInfoController.h"
#include "Account/Certification/KRNetworkSelectedController.h"
#include "Account/Certification/KRSampleplateView.h"
#include "Account/KRCompanySelectController.h"
#include "Base/BaseNavController.h"
#include "Model/City.h"
#include "Model/KRSelfInfomation.h"

#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace certgallery {

// A stack over a stand-in of the screen before, the calls' failures (no service here) taken
// away.
std::unique_ptr<ui::Window> stackWith(ui::ViewController* screen) {
    // One folder serves every entry that comes through here, and being static it remains after the
    // function has returned its window.
    static QTemporaryDir data;
    // The login comes before the screen is shown. Its work and waybill numbers are the ones the
    // company information entry displays; the shared record filled in below does not set them.
    gallery::courierLoggedIn(data,
                             {{"auth", 0}, {"workId", "SD1001"}, {"expressNum", "SD88000001"}});
    gallery::regionTreeStored();
    auto window = gallery::windowWith(new BaseNavController(screen));
    ui::ProgressHUD::hideHUDForView(window.get(), false);
    // A field may have taken the focus as the screen came up. It gives it back here, so that the
    // screen is shown at rest; the pointer is null when nothing has the focus.
    if (ui::View* responder = ui::Keyboard::firstResponder()) {
        responder->resignFirstResponder();
    }
    return window;
}

// The record as the screens before the site picker leave it, with the region of Chaoyang.
void chosenCompanyAndRegion() {
    // The object is named so that it lasts until the function returns, and so covers the reading
    // of the region tree below. An unnamed temporary would be gone at the end of this line.
    const gallery::Staging staging;
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    // The record is one object shared by all entries, and the reference writes straight into it.
    // Starting from a fresh one removes what an entry shown earlier left behind.
    record = KRSelfInfomation();
    record.underCompany = "顺达快递";
    record.underCompanyId = "7";
    record.underSite = "望京站";
    // The region is taken by position: the tree's first province, then that province's first city.
    // The tree must therefore be filled and begin with Beijing. The province is copied, so it does
    // not depend on the returned list.
    const KRProvinceList beijing = City::proviceArray().first();
    const KRCityList city(beijing.sub.first().toObject());
    record.procvince = beijing;
    record.city = city;
    // Only the district is looked for by name. Without a match the area stays as the reset above
    // left it, and the record holds just a province and a city.
    for (const QJsonValue& area : city.sub) {
        if (area[QStringLiteral("name")].toString() == QStringLiteral("朝阳区")) {
            record.area = KRAreaList(area.toObject());
        }
    }
}

KRNetworkSelectedController* sitePicker() {
    // The record is filled before the picker is built, so that the picker can find the region. The
    // callers then show it with stackWith() and hand it its sites.
    chosenCompanyAndRegion();
    auto* picker = new KRNetworkSelectedController;
    picker->setIsFromCompleteInfo(true);
    return picker;
}

const gallery::Registrar completeInfoEntry("cert/complete-info",
                                           "personal data typed, the three photos not yet picked",
                                           [] {
                                               // The site picker's entries leave a company and a
                                               // region in the shared record. It is cleared before
                                               // the form is built, so that this entry looks the
                                               // same whatever was shown before it.
                                               KRSelfInfomation::shareSelfInfomation() =
                                                   KRSelfInfomation();
                                               auto* screen = new KRCompleteInfoController;
                                               auto window = stackWith(screen);
                                               // The fields are filled only once stackWith() has
                                               // brought the screen up, since they belong to its
                                               // view.
                                               screen->nameField()->setText("张三丰");
                                               screen->IDField()->setText("11010119900307123X");
                                               return window;
                                           });

const gallery::Registrar completeInfoCellEntry(
    "cert/complete-info-cell",
    "the form's rows: a field with its hint, a settled value with its mark, a photo without a line",
    [] {
        // No controller takes part here: each row is set up by hand to show one state of the same
        // cell class, which a real form would mix with its own logic.
        auto window = gallery::shownWindow();
        gallery::Stack stack(window.get());
        auto* name = new KRCompleteInfoCell;
        name->headLabel()->setText("真实姓名");
        name->setPlaceHolder("请输入真实姓名");
        stack.place(name, KRCompleteInfoCell::kHeight, 0);
        auto* company = new KRCompleteInfoCell;
        company->headLabel()->setText("快递公司");
        company->changeTextFieldStatus(false, "home_rightarrow", "顺达快递");
        stack.place(company, KRCompleteInfoCell::kHeight, 0);
        auto* photo = new KRCompleteInfoCell;
        photo->headLabel()->setText("身份证正面");
        photo->setIdPhotoImage(ui::Image::named("personal_cardFront"));
        photo->setUnderLineHidden();
        stack.place(photo, KRCompleteInfoCell::kHeight, 0);
        return window;
    });

const gallery::Registrar sampleEntry(
    "cert/sample-overlay", "the card front's sample over the personal data", [] {
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        auto* screen = new KRCompleteInfoController;
        auto window = stackWith(screen);
        // The overlay belongs to the screen, so it is asked for after the screen is up. Its
        // colour, picture and prompt are all set before show().
        KRSampleplateView* sample = screen->sampleplateView();
        // The alpha of 153 out of 255 is 60 percent black, so the form remains visible underneath.
        sample->setBackgroundColor(QColor(0, 0, 0, 153));
        sample->setPhotoName("personal_IDplate");
        sample->setPrompt("请确保您的身份证摆正平整，信息清晰可见");
        sample->show();
        return window;
    });

const gallery::Registrar companyGridEntry("cert/company-grid",
                                          "three companies: the last line ends in a filler", [] {
                                              auto* screen = new KRCompanySelectController;
                                              auto window = stackWith(screen);
                                              // The companies are given by hand after stackWith()
                                              // has cleared away the failed request. The number
                                              // matters: three leave the last line of the grid
                                              // unfilled, and that is the case shown here.
                                              screen->reloadCompanys(QJsonArray{
                                                  QJsonObject{{"corId", "7"}, {"name", "顺达快递"}},
                                                  QJsonObject{{"corId", "9"}, {"name", "远通速运"}},
                                                  QJsonObject{{"corId", "12"},
                                                              {"name", "中联快运"}},
                                              });
                                              return window;
                                          });

const gallery::Registrar sitePickerEntry(
    "cert/site-picker", "the stored region and its two sites, the manual entry below", [] {
        KRNetworkSelectedController* screen = sitePicker();
        auto window = stackWith(screen);
        // The sites go in after stackWith(), so they come after the message of the screen's own
        // failed request has been taken down.
        screen->reloadSites(QJsonArray{QJsonObject{{"siteId", "41"}, {"siteName", "望京站"}},
                                       QJsonObject{{"siteId", "42"}, {"siteName", "三里屯站"}}});
        return window;
    });

const gallery::Registrar sitePickerEmptyEntry("cert/site-picker-empty",
                                              "a region without sites: the empty page", [] {
                                                  KRNetworkSelectedController* screen =
                                                      sitePicker();
                                                  auto window = stackWith(screen);
                                                  // An empty array is an answered request for a region
                                                  // without sites, which is a different case from a
                                                  // failed one.
                                                  screen->reloadSites(QJsonArray());
                                                  return window;
                                              });

const gallery::Registrar siteWheelsEntry(
    "cert/site-wheels", "the region wheels up, turned to the stored region", [] {
        KRNetworkSelectedController* screen = sitePicker();
        auto window = stackWith(screen);
        screen->reloadSites(QJsonArray{QJsonObject{{"siteId", "41"}, {"siteName", "望京站"}}});
        // The tap's handler is called directly, with the site list already in place, so the wheels
        // open over a filled page.
        screen->selectCityRecognizerTap();
        return window;
    });

// The region wheels up on a region given by names; the record holds it as a stored region.
std::unique_ptr<QWidget> wheelsOn(const QString& province, const QString& city,
                                  const QString& area) {
    // This gives the record its company and site, and a complete region to start from. The loops
    // below then replace the region level by level.
    chosenCompanyAndRegion();
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    for (const KRProvinceList& p : City::proviceArray()) {
        // The names must match the tree's exactly. A level that finds no match keeps the value it
        // had, so a misspelt city would leave the new province beside the old city and area.
        if (p.name != province) {
            continue;
        }
        record.procvince = p;
        for (const QJsonValue& c : p.sub) {
            if (c[QStringLiteral("name")].toString() != city) {
                continue;
            }
            // The tree holds cities and districts as plain JSON values, so each match is wrapped
            // in its own type before it goes into the record.
            record.city = KRCityList(c.toObject());
            // The city was assigned just above, so it can be dereferenced here, and the search
            // stays within the districts of that city. For Xinjiang the path runs from 新疆维吾尔自治区
            // through 克孜勒苏柯尔克孜自治州 to 阿克陶县.
            for (const QJsonValue& a : record.city->sub) {
                if (a[QStringLiteral("name")].toString() == area) {
                    record.area = KRAreaList(a.toObject());
                }
            }
        }
    }
    // The picker is built here and not with sitePicker(), which would fill the record again and
    // put the region back to Chaoyang.
    auto* screen = new KRNetworkSelectedController;
    screen->setIsFromCompleteInfo(true);
    auto window = stackWith(screen);
    screen->reloadSites(QJsonArray{QJsonObject{{"siteId", "41"}, {"siteName", "积石山站"}}});
    screen->selectCityRecognizerTap();
    return window;
}

const gallery::Registrar longProvinceEntry(
    "cert/site-wheels-long-city", "the longest province and city names of the region tree", [] {
        // The long names test the width of the province and city wheels; the next entry does the
        // same for the district wheel.
        return wheelsOn(QStringLiteral("新疆维吾尔自治区"),
                        QStringLiteral("克孜勒苏柯尔克孜自治州"), QStringLiteral("阿克陶县"));
    });

const gallery::Registrar longAreaEntry("cert/site-wheels-long-district",
                                       "the longest district name of the region tree", [] {
                                           return wheelsOn(
                                               QStringLiteral("甘肃省"),
                                               QStringLiteral("临夏回族自治州"),
                                               QStringLiteral("积石山保安族东乡族撒拉族自治县"));
                                       });

const gallery::Registrar companyInfoEntry("cert/company-info",
                                          "company, site, the stored work and waybill numbers", [] {
                                              // The company and site come from this record, while
                                              // the work and waybill numbers come from the login
                                              // stored in stackWith(). Both are in place before
                                              // the screen is shown.
                                              chosenCompanyAndRegion();
                                              return stackWith(new KRCompanyInfoController);
                                          });

}  // namespace certgallery
