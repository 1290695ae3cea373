// The change requests: the site check, the change-site form under its site picker and the
// change-company form with the manual site panel on the keyboard.
#include "Gallery.h"

#include "Account/KRChangeCompanyDetailController.h"
#include "Account/KRChangeSiteCheckController.h"
#include "Account/KRChangeSiteDetailController.h"
#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"

#include "UI/Window.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace changegallery {

// Located in Beijing, Chaoyang, with the courier's company and site stored.
std::unique_ptr<ui::Window> stackWith(ui::ViewController* screen) {
    static QTemporaryDir data;
    gallery::courierLoggedIn(data, {{"corId", "7"}, {"site", "张江站"}});
    KRCenterCoordinate::setCenterCoordinateWithCoor({39.9219, 116.4431});
    return gallery::windowWith(new BaseNavController(screen));
}

const gallery::Registrar checkSiteEntry("change/check-site",
                                        "the account's phone locked, the site named in the notice",
                                        [] {
                                            auto* check = new KRChangeSiteCheckController;
                                            check->setIndexSite("张江站");
                                            check->setPhoneNumber("13800000000");
                                            return stackWith(check);
                                        });

const gallery::Registrar siteFormPickerEntry(
    "change/site-form-picker", "the located address, the site picker over two sites", [] {
        auto* form = new KRChangeSiteDetailController;
        auto window = stackWith(form);
        form->siteListAnswered(QJsonArray{QJsonObject{{"siteId", "41"}, {"siteName", "望京站"}},
                                          QJsonObject{{"siteId", "42"}, {"siteName", "三里屯站"}}});
        return window;
    });

const gallery::Registrar companyFormPanelEntry(
    "change/company-form-panel",
    "the stored company and site, a district without sites: the manual panel on the keyboard", [] {
        auto* form = new KRChangeCompanyDetailController;
        auto window = stackWith(form);
        form->siteListAnswered(QJsonArray());
        return window;
    });

}  // namespace changegallery
