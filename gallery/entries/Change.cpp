// The change requests: the site check, the change-site form under its site picker and the
// change-company form with the manual site panel on the keyboard.
#include "Gallery.h"

#include "Account/KRChangeCompanyDetailController.h"
#include "Account/KRChangeSiteCheckController.h"
#include "Account/KRChangeSiteDetailController.h"

#include "UI/Window.h"

#include <QJsonArray>

namespace changegallery {

const gallery::Registrar checkSiteEntry("change/check-site",
                                        "the account's phone locked, the site named in the notice",
                                        [] {
                                            auto* check = new KRChangeSiteCheckController;
                                            check->setIndexSite("张江站");
                                            check->setPhoneNumber("13800000000");
                                            return gallery::changeFlowWith(check);
                                        });

const gallery::Registrar siteFormPickerEntry(
    "change/site-form-picker", "the located address, the site picker over two sites", [] {
        auto* form = new KRChangeSiteDetailController;
        auto window = gallery::changeFlowWith(form);
        form->siteListAnswered(QJsonArray{QJsonObject{{"siteId", "41"}, {"siteName", "望京站"}},
                                          QJsonObject{{"siteId", "42"}, {"siteName", "三里屯站"}}});
        return window;
    });

const gallery::Registrar companyFormPanelEntry(
    "change/company-form-panel",
    "the stored company and site, a district without sites: the manual panel on the keyboard", [] {
        auto* form = new KRChangeCompanyDetailController;
        auto window = gallery::changeFlowWith(form);
        form->siteListAnswered(QJsonArray());
        return window;
    });

}  // namespace changegallery
