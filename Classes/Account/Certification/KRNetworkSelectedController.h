#pragma once

#include "Account/KRRegionChoice.h"
#include "Account/KRSiteModel.h"
#include "Base/BaseViewController.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Base/Views/KRTextAlertView.h"
#include "Map/ReGeocodeSearch.h"
#include "Model/KRAreaList.h"
#include "Model/KRCityList.h"
#include "Model/KRProvinceList.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/PickerView.h"
#include "UI/Lists/TableView.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

#include "UI/Text/Label.h"

namespace ui {
class Button;
}  // namespace ui

// The site picker "您所在的快递网点". It settles a region first (the one in the shared
// certification record, else the one reverse geocoding finds for the courier's position, else
// the one the courier turns up on three wheels), asks the service for the chosen company's
// sites there and lists them. A listed site, or a name typed by hand, goes into the shared
// record and the company-information screen follows.
class KRNetworkSelectedController : public BaseViewController,
                                    public KRInterfaceDelegate,
                                    public KRSelectPickerViewDelegate,
                                    public KRTextAlertViewDelegate,
                                    public map::ReGeocodeSearchDelegate,
                                    public ui::PickerViewDataSource,
                                    public ui::PickerViewDelegate,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kPickerRise = 280;
    static constexpr double kPickerSeconds = 0.5;
    static inline const QString kNoLocation = QStringLiteral("无法定位 请选择城市");

    KRNetworkSelectedController();
    ~KRNetworkSelectedController() override;

    bool isFromCompleteInfo() const { return isFromCompleteInfo_; }
    void setIsFromCompleteInfo(bool from) { isFromCompleteInfo_ = from; }
    bool isFromPersonalDetailInfo() const { return isFromPersonalDetailInfo_; }
    void setIsFromPersonalDetailInfo(bool from) { isFromPersonalDetailInfo_ = from; }

    ui::TableView* tableView() const { return tableView_; }
    QString regionText() const { return regionText_; }
    ui::Label* regionLabel() const { return regionLabel_; }
    ui::View* regionView() const { return regionView_; }
    ui::View* footerView() const { return footerView_; }
    ui::Button* footerButton() const { return footerButton_; }
    ui::View* emptyView() const { return emptyView_; }
    ui::Button* emptyButton() const { return emptyButton_; }
    KRSelectPickerView* selectPickerView() const { return selectPickerView_; }
    KRTextAlertView* textAlertView();
    map::ReGeocodeSearch* searcher();
    const QList<KRSiteModel>& arraySiteModel() const { return arraySiteModel_; }
    qint64 selectedPvIndex() const { return selectedPvIndex_; }
    qint64 selectedctIndex() const { return selectedctIndex_; }
    qint64 selectedarIndex() const { return selectedarIndex_; }

    void selectCityRecognizerTap();
    void networkButtonDidClicked();
    // The list anew from a reply's "siteList": the empty page when there is none.
    void reloadSites(const QJsonValue& siteList);
    void getPickerViewIndexByLocationProvinceName(const QString& province, const QString& city,
                                                  const QString& area);

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    void savePickerView(KRSelectPickerView* view) override;
    void cancelPickerView(KRSelectPickerView* view) override;
    void textAlertView(KRTextAlertView* view, const QString& text, qint64 flag) override;
    void onReGeocodeSearchDone(map::ReGeocodeSearch* search, const map::ReGeocodeRequest& request,
                               const map::AddressComponent& response) override;

    int numberOfComponentsInPickerView(ui::PickerView* picker) override;
    int numberOfRowsInComponent(ui::PickerView* picker, int component) override;
    QString titleForRow(ui::PickerView* picker, int row, int component) override;
    QFont fontForRow(ui::PickerView* picker, int row, int component) override;
    QColor colorForRow(ui::PickerView* picker, int row, int component) override;
    void didSelectRow(ui::PickerView* picker, int row, int component) override;

    int numberOfSectionsInTableView(ui::TableView* tableView) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void createPickerViewData();
    // The region tree's top level from the text of "city.json"; nothing for a text that does
    // not parse, which is logged.
    static QJsonArray dictionaryWithJsonString(const QByteArray& json);
    void createTableView();
    void chooseInitialRegion(bool atLoad);
    void userHasLoggedIn();
    bool locationAllowed() const;
    void createReGeoSearch(double latitude, double longitude);
    // Whether an answer is the one to the latest search, still awaited.
    bool isAwaitedSearch(const map::ReGeocodeRequest& request) const;
    // The province, city and district at the current positions; false while a level has
    // nothing at its position (no tree, or a level without children).
    bool regionAtPositions(KRProvinceList* province, KRCityList* city, KRAreaList* area) const;
    void writeRegionIntoRecord();
    // The list shows no site, as before any answer: the footer's manual entry stays in reach.
    void clearSites();
    void keepOpenedRegion();
    void backToOpenedRegion();
    // The city and district lists of the current positions.
    void rebuildLists();
    // A province, city and district of the tree, as a site list is asked for and listed.
    struct Region {
        KRProvinceList province;
        KRCityList city;
        KRAreaList area;
        bool sameAs(const Region& other) const;
    };
    void requestNetWorkData(const Region& region);
    void writeRegionIntoRecord(const Region& region);
    void closePicker();
    void pushCompanyInfo();
    void setRegionText(const QString& text);
    ui::View* makeRegionStrip();

    bool isFromCompleteInfo_ = false;
    bool isFromPersonalDetailInfo_ = false;
    QList<KRProvinceList> arrayProvinceModel_;
    QList<KRCityList> arrayCityModel_;
    QList<KRAreaList> arrayAreaModel_;
    qint64 selectedPvIndex_ = -1;
    qint64 selectedctIndex_ = -1;
    qint64 selectedarIndex_ = -1;
    // The positions as the picker opened on them: what a cancel comes back to.
    qint64 openedPv_ = -1;
    qint64 openedCt_ = -1;
    qint64 openedAr_ = -1;
    QList<KRSiteModel> arraySiteModel_;
    // The region the sites listed belong to, and the one the last site list was asked for.
    std::optional<Region> listedRegion_;
    Region askedRegion_;
    KRRegionChoice regionChoice_;
    // The point of the latest search while its answer is awaited; only that answer names the
    // courier's place.
    std::optional<map::ReGeocodeRequest> awaitedSearch_;
    std::unique_ptr<KRInterface> networkInterface_;
    map::ReGeocodeSearch* searcher_ = nullptr;
    QPointer<KRSelectPickerView> selectPickerView_;
    QPointer<KRTextAlertView> textAlertView_;

    ui::TableView* tableView_ = nullptr;
    // The region strip lives in the table's first row; its text outlives the row's cell.
    QPointer<ui::View> regionView_;
    QPointer<ui::Label> regionLabel_;
    QString regionText_;
    ui::View* footerView_ = nullptr;
    ui::Button* footerButton_ = nullptr;
    ui::View* emptyView_ = nullptr;
    ui::Button* emptyButton_ = nullptr;
};
