#pragma once

#include "Account/Changes/KRChangeDetailBaseController.h"
#include "UI/Controls/Button.h"

// The change-site form "修改网点信息": the address and a site of the courier's company there,
// sent with "提交" in the footer.
class KRChangeSiteDetailController : public KRChangeDetailBaseController {
    Q_OBJECT
public:
    ui::Button* submitButton() const { return submitButton_; }
    void submitButtonClick();

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    int siteRow() const override { return 1; }
    QJsonObject siteListParam(const KRProvinceList& province, const KRCityList& city,
                              const KRAreaList& area) const override;
    void addFooterContent(ui::View* footer) override;

private:
    bool checkSubmitRequest();
    // The request with the region's ids as texts; an empty id is left out.
    void submitRequestWithPvId(const QString& pvId, const QString& ctId, const QString& arId);
    // The region's ids as the site list and the request carry them.
    static void insertRegion(QJsonObject& param, const KRProvinceList& province,
                             const KRCityList& city, const KRAreaList& area);

    QPointer<ui::Button> submitButton_;
};
