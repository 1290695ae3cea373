#pragma once

#include "Account/Changes/KRSiteInputView.h"
#include "Account/KRRegionChoice.h"
#include "Account/KRSiteModel.h"
#include "Base/BaseViewController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Map/ReGeocodeSearch.h"
#include "Model/KRAreaList.h"
#include "Model/KRCityList.h"
#include "Model/KRProvinceList.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/PickerView.h"
#include "UI/Lists/TableView.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <memory>

class KRChangeBaseCell;

// What the change-site and change-company forms share: the address (preset from the
// courier's located position, else turned up on three wheels), the site (picked from the
// service's list for that address, or typed in the manual panel when the service lists
// none or the courier prefers to) and the return to the personal details once the request
// went through. The forms add their own rows and their request.
class KRChangeDetailBaseController : public BaseViewController,
                                     public KRInterfaceDelegate,
                                     public KRSelectPickerViewDelegate,
                                     public KRSiteInputViewDelegate,
                                     public map::ReGeocodeSearchDelegate,
                                     public ui::PickerViewDataSource,
                                     public ui::PickerViewDelegate,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kPickerRise = 280;
    static constexpr double kOverlaySeconds = 0.5;
    static constexpr double kKeyboardSeconds = 0.25;
    static constexpr qreal kRowHeight = 44;
    static constexpr qreal kFooterHeight = 100;
    static inline const QString kAddressTitle = QStringLiteral("请选择地址");
    static inline const QString kSiteTitle = QStringLiteral("请选择网点");

    KRChangeDetailBaseController();
    ~KRChangeDetailBaseController() override;

    // The proof of the phone check, set by the check screen before the push.
    void setPhoneNumber(const QString& phone) { phoneNumber_ = phone; }
    void setAuthCodeNumber(const QString& code) { authCodeNumber_ = code; }
    void setAuthSignature(const QString& sign) { authSignature_ = sign; }

    ui::TableView* tableView() const { return tableView_; }
    KRSelectPickerView* selectPickerView() const { return selectPickerView_; }
    KRSiteInputView* siteInputView() const { return siteInputView_; }
    map::ReGeocodeSearch* searcher();
    qint64 selectedPvIndex() const { return selectedPvIndex_; }
    qint64 selectedctIndex() const { return selectedctIndex_; }
    qint64 selectedarIndex() const { return selectedarIndex_; }
    qint64 selectedSiteIndex() const { return selectedSiteIndex_; }
    // The address sent as "mainAddr".
    QString selectedAddress() const { return selectedAddress_; }
    const KRSiteModel& siteModel() const { return siteModel_; }
    const QList<KRSiteModel>& siteModelArr() const { return siteModelArr_; }
    // The text of a row's field as the table shows it (empty for a row not on screen).
    QString shownText(int row) const;

    // Row taps.
    void openAddressPicker();
    void requestSiteList();
    // The site list of the company in that region.
    void startSiteList(const KRProvinceList& province, const KRCityList& city,
                       const KRAreaList& area);
    // The site list's answer: the site picker over its sites, else the manual panel.
    void siteListAnswered(const QJsonValue& siteList);

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    void cancelPickerView(KRSelectPickerView* view) override;
    void savePickerView(KRSelectPickerView* view) override;
    void changeToInputViewFromPickerView(KRSelectPickerView* view) override;
    void cancelSiteInputView(KRSiteInputView* view) override;
    void saveSiteInputView(KRSiteInputView* view, const QString& text) override;
    void changeToPickerViewInInputView(KRSiteInputView* view) override;
    void onReGeocodeSearchDone(map::ReGeocodeSearch* search, const map::ReGeocodeRequest& request,
                               const map::AddressComponent& response) override;

    int numberOfComponentsInPickerView(ui::PickerView* picker) override;
    int numberOfRowsInComponent(ui::PickerView* picker, int component) override;
    QString titleForRow(ui::PickerView* picker, int row, int component) override;
    QFont fontForRow(ui::PickerView* picker, int row, int component) override;
    QColor colorForRow(ui::PickerView* picker, int row, int component) override;
    void didSelectRow(ui::PickerView* picker, int row, int component) override;

    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForFooterInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForFooterInSection(ui::TableView* tableView, int section) override;

protected:
    void viewDidLoad() override;

    // The table's rows: which one holds the address and which the site.
    virtual int siteRow() const = 0;
    // The site-list request's parameters for the region's ids.
    virtual QJsonObject siteListParam(const KRProvinceList& province, const KRCityList& city,
                                      const KRAreaList& area) const = 0;
    // Before the address wheels are put on the selection.
    virtual void willOpenAddressPicker() {}
    // What the footer holds under the notice.
    virtual void addFooterContent(ui::View* footer) { Q_UNUSED(footer); }

    void createTableView();
    // The footer's notice, 12 pt grey, laid out at (15, 5) across the view less 30.
    void setUpContentLabel(const QString& text, ui::Label* label);
    KRChangeBaseCell* dequeueCell(ui::TableView* tableView);
    // The address row's text.
    QString addressRowText() const;
    // The site row's text.
    QString siteRowText() const;
    void reloadRows(const QList<int>& rows);
    // The region at the three indexes; false while a level holds nothing there.
    bool regionAtIndexes(KRProvinceList* province, KRCityList* city, KRAreaList* area) const;
    // Selects by names: the last node of each name, else the first.
    void createDataInLocationName(const QString& province, const QString& city,
                                  const QString& area);
    // The wheel or the panel of sites listed for another company or region than the form's
    // now goes: none of its sites is one of this choice.
    void closeSitesListedForAnother();
    void sendSubmission(int operation, const QJsonObject& param);
    // The change is filed and its answer not yet in.
    bool submissionOut() const { return submissionOut_; }
    static void insertFilled(QJsonObject& param, const QString& key, const QString& text);
    // A position is known when latitude and longitude are both above 0.
    static bool locationEnable(const KRCenterCoordinate::Coordinate& coordinate);
    // The region tree's top level from the text of "city.json"; nothing for a text that does
    // not parse, which is logged.
    static QJsonArray dictionaryWithJsonString(const QByteArray& json);

    QString phoneNumber_;
    QString authCodeNumber_;
    QString authSignature_;
    QList<KRProvinceList> provinceModelArr_;
    QList<KRCityList> cityModelArr_;
    QList<KRAreaList> areaModelArr_;
    qint64 selectedPvIndex_ = -1;
    qint64 selectedctIndex_ = 0;
    qint64 selectedarIndex_ = 0;
    bool isSaveSelect_ = false;
    // Whether a saved site also counts as a saved address for the address row.
    bool siteSaveMarksSaved_ = false;
    QString lastSelectedArea_;
    QString locProvince_;
    QString locCity_;
    QString locDistrict_;
    QString selectedAddress_;
    QList<KRSiteModel> siteModelArr_;
    qint64 selectedSiteIndex_ = -1;
    KRSiteModel siteModel_;
    bool isNoSiteList_ = false;
    ui::TableView* tableView_ = nullptr;

private:
    void createData();
    void rebuildLists();
    void createReGeoSearch(double latitude, double longitude);
    void observeKeyboard();
    void moveInputView(qreal y, double seconds);
    void createPickerViewWithTitle(const QString& title);
    void createSiteInputView();
    void showInputViewFromBelow();
    // The manual panel's field takes the keyboard.
    void showKeyBoard();
    void closeOverlay(ui::View* moving, ui::View* backdrop);
    void submissionAnswered(const KRError& error);
    // Whether the site list asked with these parameters is the one of the address (and the
    // company) the form holds now.
    bool asksForShownAddress(const QJsonObject& asked) const;
    // The site-list request's parameters for the region (and the company) the form holds now;
    // nothing while a level holds nothing.
    QJsonObject shownChoice() const;
    bool addressWheelsUp() const;

    map::ReGeocodeSearch* searcher_ = nullptr;
    std::unique_ptr<KRInterface> siteInterface_;
    bool siteListOut_ = false;
    // What the latest site list asked for, what the sites listed were listed for, and what the
    // site chosen goes with: a company and region, as the site list asks for them.
    QJsonObject siteListAsked_;
    QJsonObject listedFor_;
    QJsonObject siteGoesWith_;
    std::unique_ptr<KRInterface> submitInterface_;
    bool submissionOut_ = false;
    QPointer<KRSelectPickerView> selectPickerView_;
    QPointer<KRSiteInputView> siteInputView_;
    // Counts the slides between the overlays; a slide's end hides or focuses only while no
    // newer slide has begun, so a switch taken back mid-slide ends where the last tap asked.
    quint64 overlaySlide_ = 0;
    // The selection the open address picker started from, for a cancel to go back to.
    qint64 openedPv_ = -1;
    qint64 openedCt_ = 0;
    qint64 openedAr_ = 0;
    KRRegionChoice regionChoice_;
};
