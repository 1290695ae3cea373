/*
 * Lists the delivery sites of one region and records the one the courier taps or types. The region
 * comes from the shared record, from a map search on the courier's position, or from three wheels
 * for province, city and area. Three positions index three lists, where the city and area lists
 * hold the children of the node chosen above them, so a position and the lists below it have to
 * change together. A complete region is sent to the server, and the answer fills the table.
 * Choosing a site writes it into the shared record before the company screen is pushed.
 */
#include "KRNetworkSelectedController.h"

#include "Account/Certification/KRCompanyInfoController.h"
#include "Account/Certification/KRNetWorkCell.h"
#include "Account/KRAccountRules.h"
#include "Base/AppNotifications.h"
#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Model/City.h"
#include "Model/KRSelfInfomation.h"
#include "Network/KRInterface.h"

#include "Fonts/Fonts.h"
#include "Location/Manager.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Text/Label.h"
#include "UI/Views/Animator.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

namespace krnetworkselected {

const QString kRegionIdentifier = QStringLiteral("REGIONCELL");
// Two to twenty characters, each between 一 and 龥: "城东网点" fits, while "城" is too short and "A站"
// fails on its Latin letter. Digits, spaces and punctuation fail too.
const QString kSitePattern = QStringLiteral("^[一-龥]{2,20}+$");
constexpr int kRegionSection = 0;
constexpr qreal kRowHeight = 60;
constexpr qreal kHeaderHeight = 15;

bool blank(const QString& text) {
    return CustomStringUtils::isBlankString(text);
}

}  // namespace krnetworkselected

KRNetworkSelectedController::KRNetworkSelectedController() = default;

// The alert is built on first use, so the pointer may still be null here, and deleting null does
// nothing.
KRNetworkSelectedController::~KRNetworkSelectedController() {
    notes::NotificationCenter::defaultCenter().remove(this);
    // Shown or not, it goes with the screen: it never stays over the screens after it.
    delete textAlertView_.data();
}

// The region tree and the table have to exist before a region is chosen: choosing one looks its
// names up in the tree and may clear and reload the table at once. The two origin flags are read
// here, so they must be set before the view loads. With neither set, no region is chosen until the
// courier uses the wheels.
void KRNetworkSelectedController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(233, 233, 233));
    adaptNavBarWithBgTag(2, QStringLiteral("您所在的快递网点"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    createPickerViewData();
    createTableView();
    if (isFromPersonalDetailInfo_ || isFromCompleteInfo_) {
        chooseInitialRegion(true);
    }
}

void KRNetworkSelectedController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto& center = notes::NotificationCenter::defaultCenter();
    // Removing first keeps a single observer even if the screen appears twice without a
    // disappearance between; otherwise one login would choose the region twice.
    center.remove(this, kUserLoggedInNotification);
    center.observe(kUserLoggedInNotification, this,
                   [this](const notes::Notification&) { userHasLoggedIn(); });
}

// While another screen covers this one a login is not heard here; the observer comes back with the
// next viewWillAppear.
void KRNetworkSelectedController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    notes::NotificationCenter::defaultCenter().remove(this, kUserLoggedInNotification);
}

// Despite its name it returns an array: the top level of the parsed text.
QJsonArray KRNetworkSelectedController::dictionaryWithJsonString(const QByteArray& json) {
    return City::arrayWithJsonString(json, true);
}

// The city and area lists start with the children of the first province and of its first city, so
// that the wheels have rows to show before any region is known.
void KRNetworkSelectedController::createPickerViewData() {
    arrayProvinceModel_ = City::nodesOf<KRProvinceList>(City::readResourceFile(true));
    if (!arrayProvinceModel_.isEmpty()) {
        arrayCityModel_ = City::nodesOf<KRCityList>(arrayProvinceModel_.first().sub);
        arrayAreaModel_ = arrayCityModel_.isEmpty()
                              ? QList<KRAreaList>()
                              : City::nodesOf<KRAreaList>(arrayCityModel_.first().sub);
    } else {
        MessageHUD::showError(QStringLiteral("未获取到城市列表"));
    }
    // -1 means that nothing has been chosen yet, although the lists already show the first nodes.
    // regionAtPositions refuses it, and savePickerView turns it into 0.
    selectedPvIndex_ = selectedctIndex_ = selectedarIndex_ = -1;
}

void KRNetworkSelectedController::createTableView() {
    const qreal w = ui::Screen::width();
    const qreal top = kNavBarHeight;
    tableView_ = new ui::TableView(QRectF(0, top, w, ui::Screen::height() - top));
    tableView_->setBackgroundColor(Qt::transparent);
    tableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setShowsHorizontalScrollIndicator(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);

    footerView_ = new ui::View(QRectF(0, 0, w, krnetworkselected::kRowHeight));
    const QFont font = fonts::systemFont(12);
    // Both texts are measured as one string so that the pair is centred, not the label alone. On a
    // width of 375 with a text of 192, the label starts at 91.5 and ends at 191.5, and the button
    // starts 8 points before that, at 183.5.
    const qreal textW =
        QFontMetricsF(font).horizontalAdvance(QStringLiteral("没找到您的网点？手动输入网点名称"));
    auto* ask = new ui::Label(QRectF((w - textW) / 2, 0, 100, krnetworkselected::kRowHeight));
    ask->setText(QStringLiteral("没找到您的网点？"));
    ask->setFont(font);
    ask->setTextColor(QColor(153, 153, 153));
    footerView_->addSubview(ask);
    footerButton_ =
        new ui::Button(QRectF(ask->frame().right() - 8, 0, 100, krnetworkselected::kRowHeight));
    footerButton_->setTitle(QStringLiteral("手动输入网点名称"));
    footerButton_->setTitleFont(font);
    footerButton_->setTitleColor(KRAccountRules::accentGreen());
    footerButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { networkButtonDidClicked(); });
    footerView_->addSubview(footerButton_);
    tableView_->setTableFooterView(footerView_);

    const qreal tableH = tableView_->frame().height();
    // Shown in place of the footer when a region has no sites. Inside it the parts stack
    // downwards: the picture from 90 to 195, the text from 210 to 226, then the button from 226 to
    // 286.
    emptyView_ = new ui::View(
        QRectF(0, krnetworkselected::kRowHeight, w, tableH - krnetworkselected::kRowHeight));
    emptyView_->setHidden(true);
    auto* noSite = new ui::ImageView(QRectF((w - 105) / 2, 90, 105, 105));
    noSite->setImage(ui::Image::named("no_site"));
    emptyView_->addSubview(noSite);
    auto* noSiteLabel = new ui::Label(QRectF(0, noSite->frame().bottom() + 15, w, 16));
    noSiteLabel->setText(QStringLiteral("系统还未收录该地区网点信息"));
    noSiteLabel->setFont(fonts::systemFont(16));
    noSiteLabel->setTextColor(QColor(153, 153, 153));
    noSiteLabel->setTextAlignment(Qt::AlignCenter);
    emptyView_->addSubview(noSiteLabel);
    emptyButton_ = new ui::Button(QRectF(0, noSiteLabel->frame().bottom(), w, 60));
    emptyButton_->setTitle(QStringLiteral("请手动输入"));
    emptyButton_->setTitleFont(fonts::systemFont(16));
    emptyButton_->setTitleColor(KRAccountRules::accentGreen());
    emptyButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                            [this] { networkButtonDidClicked(); });
    emptyView_->addSubview(emptyButton_);
    tableView_->addSubview(emptyView_);
    view()->addSubview(tableView_);
}

// Builds the content of the region row and remembers its label, so that setRegionText can reach it
// later. The label ends at w - 30, five points before the arrow, and the arrow's 12 points are
// centred in the 60-point row by starting at 24.
ui::View* KRNetworkSelectedController::makeRegionStrip() {
    const qreal w = ui::Screen::width();
    auto* strip = new ui::View(QRectF(0, 0, w, krnetworkselected::kRowHeight));
    strip->setBackgroundColor(Qt::white);
    auto* title = new ui::Label(QRectF(15, 0, 100, krnetworkselected::kRowHeight));
    title->setText(QStringLiteral("当前城市"));
    title->setFont(fonts::systemFont(14));
    title->setTextColor(QColor(153, 153, 153));
    strip->addSubview(title);
    auto* label = new ui::Label(QRectF(w - 230, 0, 200, krnetworkselected::kRowHeight));
    label->setFont(fonts::systemFont(14));
    label->setTextColor(QColor(51, 51, 51));
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    strip->addSubview(label);
    auto* arrow = new ui::ImageView(QRectF(w - 25, 24, 10, 12));
    arrow->setImage(ui::Image::named("personal_rightarrow-1"));
    strip->addSubview(arrow);
    strip->addGestureRecognizer(new ui::TapGestureRecognizer(
        [this](ui::GestureRecognizer*) { selectCityRecognizerTap(); }));
    regionView_ = strip;
    regionLabel_ = label;
    // The region may have been settled before the table asked for this row, so the stored text is
    // applied now.
    label->setText(regionText_);
    return strip;
}

// The text is stored even when the row has not been built yet; makeRegionStrip picks it up from
// there.
void KRNetworkSelectedController::setRegionText(const QString& text) {
    regionText_ = text;
    if (regionLabel_) {
        regionLabel_->setText(text);
    }
}

// Only an explicit denial counts as a refusal. A courier who has not been asked yet is allowed
// through, so the search is still tried.
bool KRNetworkSelectedController::locationAllowed() const {
    return loc::Manager::locationServicesEnabled() &&
           loc::Manager::authorizationStatus() != loc::AuthorizationStatus::Denied;
}

// Tries the sources in order: the region in the shared record, then the courier's position. A
// recorded city with a blank name counts as none. The atLoad flag tells the first showing from a
// login, when sites of an earlier region may already be listed.
void KRNetworkSelectedController::chooseInitialRegion(bool atLoad) {
    const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    if (record.city && !krnetworkselected::blank(record.city->name)) {
        // The region is settled here and now: a search still out names an older place.
        awaitedSearch_.reset();
        const QString area = record.area ? record.area->name : QString();
        setRegionText(QStringLiteral("%1 %2").arg(record.city->name, area));
        getPickerViewIndexByLocationProvinceName(
            record.procvince ? record.procvince->name : QString(), record.city->name, area);
        return;
    }
    if (!locationAllowed()) {
        awaitedSearch_.reset();
        setRegionText(kNoLocation);
        // At load nothing has been listed yet. At a login the old sites have to go, together with
        // the region they were listed for.
        if (!atLoad) {
            arraySiteModel_.clear();
            listedRegion_.reset();
            tableView_->reloadData();
        }
        return;
    }
    // A login without a fix changes nothing: the label, the sites and a search still under way all
    // stay.
    const KRCenterCoordinate::Coordinate here = KRCenterCoordinate::getMyLocationCoordinate();
    // At a login only a real fix is worth a search; at load the stored point is used as it is.
    if (atLoad || (here.latitude > 0 && here.longitude > 0)) {
        createReGeoSearch(here.latitude, here.longitude);
    }
}

// The same condition as in viewDidLoad: a screen that did not choose a region at load does not
// start to do so at a login.
void KRNetworkSelectedController::userHasLoggedIn() {
    if (isFromPersonalDetailInfo_ || isFromCompleteInfo_) {
        chooseInitialRegion(false);
    }
}

// One search object serves all requests of this screen, which is why an answer has to be matched
// to its request by isAwaitedSearch.
map::ReGeocodeSearch* KRNetworkSelectedController::searcher() {
    if (!searcher_) {
        searcher_ = new map::ReGeocodeSearch(this);
        searcher_->setDelegate(this);
    }
    return searcher_;
}

void KRNetworkSelectedController::createReGeoSearch(double latitude, double longitude) {
    // Set before the search starts, so that an answer is recognised however soon it comes. A
    // second call overwrites the first point, and the first answer is then ignored.
    awaitedSearch_ = map::ReGeocodeRequest{latitude, longitude};
    searcher()->reGeocodeSearch(*awaitedSearch_);
}

// The coordinates are compared exactly, with no tolerance, because the request is expected back
// with the very values it was sent with. Two searches for the same point look alike: the first
// answer settles the region and clears awaitedSearch_, so the second is dropped.
bool KRNetworkSelectedController::isAwaitedSearch(const map::ReGeocodeRequest& request) const {
    return awaitedSearch_ && awaitedSearch_->latitude == request.latitude &&
           awaitedSearch_->longitude == request.longitude;
}

void KRNetworkSelectedController::onReGeocodeSearchDone(map::ReGeocodeSearch* search,
                                                        const map::ReGeocodeRequest& request,
                                                        const map::AddressComponent& response) {
    Q_UNUSED(search);
    if (!isAwaitedSearch(request)) {
        // An earlier point's answer, landing after a later search or a region settled since
        // (a login's): the courier is no longer there.
        return;
    }
    awaitedSearch_.reset();
    if (!regionChoice_.takesFoundRegion()) {
        return;  // the courier saved a region of their own before the map named this one
    }
    const QString province = City::provinceNameOfMap(response.province);
    // Only the address text goes into the record here. The province, city and area nodes are
    // written when the courier saves the wheels or taps a site, so a region the map merely guessed
    // does not count as a recorded one in chooseInitialRegion.
    KRSelfInfomation::shareSelfInfomation().underAddress =
        QStringLiteral("%1 %2 %3").arg(province, response.city, response.district);
    setRegionText(krnetworkselected::blank(response.city)
                      ? kNoLocation
                      : QStringLiteral("%1 %2").arg(response.city, response.district));
    getPickerViewIndexByLocationProvinceName(province, response.city, response.district);
}

// Turns three names into positions, from the top down: each list has to be rebuilt from the node
// just found before the next name is looked up in it. A region complete on all three levels is
// then requested.
void KRNetworkSelectedController::getPickerViewIndexByLocationProvinceName(const QString& province,
                                                                           const QString& city,
                                                                           const QString& area) {
    if (arrayProvinceModel_.isEmpty()) {
        return;  // no tree: no region to ask for
    }
    // The positions as the courier may have turned them, copied before the lookup overwrites them;
    // they are needed below if the picker is open.
    const KRRegionChoice::Positions turned{selectedPvIndex_, selectedctIndex_, selectedarIndex_};
    selectedPvIndex_ = City::lastPositionOf(arrayProvinceModel_, province);
    arrayCityModel_ = City::nodesOf<KRCityList>(arrayProvinceModel_.at(selectedPvIndex_).sub);
    selectedctIndex_ = City::lastPositionOf(arrayCityModel_, city);
    arrayAreaModel_ = arrayCityModel_.isEmpty()
                          ? QList<KRAreaList>()
                          : City::nodesOf<KRAreaList>(arrayCityModel_.at(selectedctIndex_).sub);
    selectedarIndex_ = City::lastPositionOf(arrayAreaModel_, area);
    Region found;
    // Copied now, because the positions may be changed again below for an open picker. The request
    // at the end is thus for the region that was found, not for the one the wheels stand on.
    const bool whole = regionAtPositions(&found.province, &found.city, &found.area);
    if (selectPickerView_) {
        // Found while the picker is up: a cancel comes back to it.
        keepOpenedRegion();
        if (regionChoice_.keepsTurnedWheels(turned, selectedPvIndex_, selectedctIndex_,
                                            selectedarIndex_, selectPickerView_)) {
            // The lists were just built for the found region. When the turned wheels are kept, the
            // lists must match their positions again, or the rows would show another province's
            // cities.
            rebuildLists();
        }
    }
    if (whole) {
        requestNetWorkData(found);
    }
}

// Remembers the region that a cancel returns to: taken when the picker opens, and again when a
// region is found while it is up.
void KRNetworkSelectedController::keepOpenedRegion() {
    openedPv_ = selectedPvIndex_;
    openedCt_ = selectedctIndex_;
    openedAr_ = selectedarIndex_;
}

// Makes the city and area lists fit the current positions. A position past the end yields a
// default node instead of failing, as value() does for a missing index.
void KRNetworkSelectedController::rebuildLists() {
    // An unset position stands for the first node, as the lists were first built.
    const KRProvinceList province = arrayProvinceModel_.value(qMax<qint64>(0, selectedPvIndex_));
    arrayCityModel_ = City::nodesOf<KRCityList>(province.sub);
    const KRCityList city = arrayCityModel_.value(qMax<qint64>(0, selectedctIndex_));
    arrayAreaModel_ = City::nodesOf<KRAreaList>(city.sub);
}

// Succeeds only when all three positions lie inside their lists; otherwise the outputs are left
// untouched. A city without areas has an area list of size 0, so even position 0 fails there and
// the region is incomplete.
bool KRNetworkSelectedController::regionAtPositions(KRProvinceList* province, KRCityList* city,
                                                    KRAreaList* area) const {
    if (selectedPvIndex_ < 0 || selectedPvIndex_ >= arrayProvinceModel_.size() ||
        selectedctIndex_ < 0 || selectedctIndex_ >= arrayCityModel_.size() ||
        selectedarIndex_ < 0 || selectedarIndex_ >= arrayAreaModel_.size()) {
        return false;
    }
    *province = arrayProvinceModel_.at(selectedPvIndex_);
    *city = arrayCityModel_.at(selectedctIndex_);
    *area = arrayAreaModel_.at(selectedarIndex_);
    return true;
}

// Writes the region at the current positions, or nothing at all when one of the levels is missing.
void KRNetworkSelectedController::writeRegionIntoRecord() {
    Region region;
    if (regionAtPositions(&region.province, &region.city, &region.area)) {
        writeRegionIntoRecord(region);
    }
}

// The address text and the three nodes are written together, so that the text in the record names
// the same region as the nodes.
void KRNetworkSelectedController::writeRegionIntoRecord(const Region& region) {
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    record.underAddress =
        QStringLiteral("%1 %2 %3").arg(region.province.name, region.city.name, region.area.name);
    record.procvince = region.province;
    record.city = region.city;
    record.area = region.area;
}

// Compares ids, not names, and needs all three to agree.
bool KRNetworkSelectedController::Region::sameAs(const Region& other) const {
    return province.provinceId == other.province.provinceId && city.cityId == other.city.cityId &&
           area.areaId == other.area.areaId;
}

// Asking again for the region already listed keeps its sites on screen until the new answer
// replaces them; another region empties the list first.
void KRNetworkSelectedController::requestNetWorkData(const Region& region) {
    if (!listedRegion_ || !listedRegion_->sameAs(region)) {
        // Another region's sites are none of this one's: none is listed, nor tapped, until
        // this region's own answer, and none at all when it fails.
        clearSites();
    }
    // Remembered because the answer is handled without its region: interface() takes it from here
    // once the sites have arrived.
    askedRegion_ = region;
    const QString company = KRSelfInfomation::shareSelfInfomation().underCompanyId;
    // A company id that is null goes out as an empty string that is not null.
    KRInterface::interfaceIn(networkInterface_, this)
        ->interfaceWithType(0x37, {{"provId", QString::number(region.province.provinceId)},
                                   {"townId", QString::number(region.city.cityId)},
                                   {"areaId", QString::number(region.area.areaId)},
                                   {"corId", company.isEmpty() ? QString("") : company}});
}

void KRNetworkSelectedController::interface(KRInterface* interface, const KRResult& result,
                                            const KRError& error) {
    // An answer is taken only from the facade this screen holds now.
    if (!interface || interface != networkInterface_.get()) {
        return;
    }
    // After a failure the list stays as requestNetWorkData left it: empty for a new region, with
    // the earlier sites for a repeated one. listedRegion_ is not touched either, so it still
    // agrees with the rows.
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    reloadSites(result ? result->value(QStringLiteral("siteList")) : QJsonValue());
    // The facade hands on only the answer to the last request.
    listedRegion_ = askedRegion_;
}

// The notice that a region has no sites must wait for an answer that says so, so it is hidden
// here. The footer is shown instead, which keeps typing a name possible while the request is out
// or after it fails.
void KRNetworkSelectedController::clearSites() {
    listedRegion_.reset();
    arraySiteModel_.clear();
    emptyView_->setHidden(true);
    footerView_->setHidden(false);
    tableView_->reloadData();
}

void KRNetworkSelectedController::reloadSites(const QJsonValue& siteList) {
    arraySiteModel_.clear();
    for (const QJsonObject& entry : KRValue::dictionariesOf(siteList)) {
        arraySiteModel_.append(KRSiteModel::siteModelWithDict(entry));
    }
    // Exactly one of the two is visible after an answer. Both carry a button that opens the same
    // dialog, so a name can be typed with or without sites.
    emptyView_->setHidden(!arraySiteModel_.isEmpty());
    footerView_->setHidden(arraySiteModel_.isEmpty());
    tableView_->reloadData();
}

// The region picker.

void KRNetworkSelectedController::selectCityRecognizerTap() {
    // A second tap while the picker is up must not lay another one over it, and without a tree the
    // wheels would have no rows.
    if (selectPickerView_ || arrayProvinceModel_.isEmpty()) {
        return;
    }
    const qreal w = ui::Screen::width();
    const qreal h = ui::Screen::height();
    // Taller than the screen by kPickerRise, so its lowest part starts below the edge and comes
    // into view when the whole picker slides up by that amount.
    auto* picker = new KRSelectPickerView(QRectF(0, 0, w, h + kPickerRise));
    picker->setDelegate(this);
    picker->pickerView()->setDataSource(this);
    picker->pickerView()->setDelegate(this);
    picker->pickerView()->reloadAllComponents();
    selectPickerView_ = picker;
    // Taken before a wheel can turn, since turning one changes the positions immediately.
    keepOpenedRegion();
    regionChoice_.wheelsOpened();
    view()->addSubview(picker);
    ui::Animator::animate(kPickerSeconds, [picker, w, h] {
        picker->backView()->setAlpha(0.2);
        picker->setFrame(QRectF(0, -kPickerRise, w, h + kPickerRise));
    });
    // With any position unset the wheels are left at their start.
    if (selectedPvIndex_ != -1 && selectedctIndex_ != -1 && selectedarIndex_ != -1) {
        picker->turnWheelsTo({selectedPvIndex_, selectedctIndex_, selectedarIndex_});
    }
}

// Wheel 0 is the province, 1 the city and 2 the area; the methods below depend on this numbering.
int KRNetworkSelectedController::numberOfComponentsInPickerView(ui::PickerView* picker) {
    Q_UNUSED(picker);
    return 3;
}

int KRNetworkSelectedController::numberOfRowsInComponent(ui::PickerView* picker, int component) {
    Q_UNUSED(picker);
    switch (component) {
        case 0:
            return int(arrayProvinceModel_.size());
        case 1:
            return int(arrayCityModel_.size());
        default:
            return int(arrayAreaModel_.size());
    }
}

QFont KRNetworkSelectedController::fontForRow(ui::PickerView* picker, int row, int component) {
    Q_UNUSED(picker);
    Q_UNUSED(row);
    Q_UNUSED(component);
    return KRSelectPickerView::rowFont();
}

QColor KRNetworkSelectedController::colorForRow(ui::PickerView* picker, int row, int component) {
    Q_UNUSED(picker);
    Q_UNUSED(row);
    Q_UNUSED(component);
    return KRSelectPickerView::rowColor();
}

// An index outside the list gives an empty title, since value() returns a default node.
QString KRNetworkSelectedController::titleForRow(ui::PickerView* picker, int row, int component) {
    Q_UNUSED(picker);
    switch (component) {
        case 0:
            return arrayProvinceModel_.value(row).name;
        case 1:
            return arrayCityModel_.value(row).name;
        default:
            return arrayAreaModel_.value(row).name;
    }
}

// A turned wheel resets the levels below it: from positions 3, 2, 5, turning the province to 4
// gives 4, 0, 0. The label, the record and the sites wait until the courier saves.
void KRNetworkSelectedController::didSelectRow(ui::PickerView* picker, int row, int component) {
    regionChoice_.wheelTurned();
    if (component == 0) {
        arrayCityModel_ = City::nodesOf<KRCityList>(arrayProvinceModel_.value(row).sub);
        arrayAreaModel_ = arrayCityModel_.isEmpty()
                              ? QList<KRAreaList>()
                              : City::nodesOf<KRAreaList>(arrayCityModel_.first().sub);
        selectedPvIndex_ = row;
        selectedctIndex_ = 0;
        selectedarIndex_ = 0;
        // The new lists must be in place before this, because reloading a wheel asks for its row
        // count and titles again.
        picker->reloadComponent(1);
        picker->reloadComponent(2);
        picker->selectRow(0, 1, true);
        picker->selectRow(0, 2, true);
    } else if (component == 1) {
        arrayAreaModel_ = City::nodesOf<KRAreaList>(arrayCityModel_.value(row).sub);
        selectedctIndex_ = row;
        selectedarIndex_ = 0;
        picker->reloadComponent(2);
        picker->selectRow(0, 2, true);
    } else {
        selectedarIndex_ = row;
    }
}

void KRNetworkSelectedController::savePickerView(KRSelectPickerView* view) {
    Q_UNUSED(view);
    // An untouched wheel shows its first row, so unset becomes 0. If only the city was turned, to
    // row 2, the positions are -1, 2, 0 and are saved as 0, 2, 0.
    for (qint64* position : {&selectedPvIndex_, &selectedctIndex_, &selectedarIndex_}) {
        if (*position == -1) {
            *position = 0;
        }
    }
    KRProvinceList p;
    KRCityList c;
    KRAreaList a;
    // A level without children leaves nothing to save: the region stays as it was.
    if (regionAtPositions(&p, &c, &a)) {
        // From here on the courier's own choice stands, and a map answer that arrives later is not
        // taken.
        regionChoice_.regionSaved();
        setRegionText(QStringLiteral("%1 %2").arg(c.name, a.name));
        writeRegionIntoRecord();
        requestNetWorkData({p, c, a});
    } else {
        backToOpenedRegion();
    }
    closePicker();
}

void KRNetworkSelectedController::cancelPickerView(KRSelectPickerView* view) {
    Q_UNUSED(view);
    // Has to come before closePicker, which clears selectPickerView_; without a picker
    // backToOpenedRegion does nothing.
    backToOpenedRegion();
    closePicker();
}

// Turning the wheels moves the region at once; what was not saved goes back to the region the
// label shows, so a site tapped next is recorded with the region it was listed for.
void KRNetworkSelectedController::backToOpenedRegion() {
    if (!selectPickerView_) {
        return;
    }
    selectedPvIndex_ = openedPv_;
    selectedctIndex_ = openedCt_;
    selectedarIndex_ = openedAr_;
    rebuildLists();
}

void KRNetworkSelectedController::closePicker() {
    QPointer<KRSelectPickerView> picker = selectPickerView_;
    if (!picker) {
        return;
    }
    // Cleared before the animation, so that a tap on the region row can open a new picker while
    // the old one slides out, and a second close finds nothing to do.
    selectPickerView_ = nullptr;
    const qreal w = ui::Screen::width();
    const qreal h = ui::Screen::height();
    ui::Animator::animate(
        kPickerSeconds,
        [picker, w, h] {
            picker->backView()->setAlpha(0);
            picker->setFrame(QRectF(0, 0, w, h + kPickerRise));
        },
        [picker](bool) {
            // The screen may have gone during the animation and taken the picker with it; the
            // guarded pointer is then null. deleteLater leaves the deletion to the event loop, so
            // the picker is not destroyed under a call still running in it.
            if (picker) {
                picker->removeFromSuperview();
                picker->deleteLater();
            }
        });
}

// The site list.

int KRNetworkSelectedController::numberOfSectionsInTableView(ui::TableView* tableView) {
    Q_UNUSED(tableView);
    return 2;
}

int KRNetworkSelectedController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    return section == krnetworkselected::kRegionSection ? 1 : int(arraySiteModel_.size());
}

ui::TableViewCell* KRNetworkSelectedController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                      const ui::IndexPath& path) {
    if (path.section == krnetworkselected::kRegionSection) {
        ui::TableViewCell* cell =
            tableView->dequeueReusableCellWithIdentifier(krnetworkselected::kRegionIdentifier);
        if (!cell) {
            cell = new ui::TableViewCell(ui::TableViewCellStyle::Default,
                                         krnetworkselected::kRegionIdentifier);
            cell->setSelectionStyle(ui::CellSelectionStyle::None);
            cell->contentView()->addSubview(makeRegionStrip());
        }
        // A reused region cell already contains its strip, and setRegionText keeps the label
        // current, so nothing is refilled here.
        return cell;
    }
    // The cast relies on the identifier: cells queued under it are created below as KRNetWorkCell.
    auto* cell = static_cast<KRNetWorkCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRNetWorkCell::kIdentifier));
    if (!cell) {
        cell = new KRNetWorkCell;
    }
    cell->setNetworkName(arraySiteModel_.value(path.row).siteName);
    return cell;
}

qreal KRNetworkSelectedController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                           const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return krnetworkselected::kRowHeight;
}

qreal KRNetworkSelectedController::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return krnetworkselected::kHeaderHeight;
}

ui::View* KRNetworkSelectedController::viewForHeaderInSection(ui::TableView* tableView,
                                                              int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return new ui::View(QRectF(0, 0, ui::Screen::width(), krnetworkselected::kHeaderHeight));
}

void KRNetworkSelectedController::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                          const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    // The region row opens the wheels through its own tap recognizer, so selecting it does nothing
    // here. The row is also checked against the current list before it is used as an index.
    if (path.section == krnetworkselected::kRegionSection || path.row < 0 ||
        path.row >= arraySiteModel_.size()) {
        return;
    }
    // A site goes with the region it was listed for.
    if (listedRegion_) {
        writeRegionIntoRecord(*listedRegion_);
    } else {
        writeRegionIntoRecord();
    }
    // A reference into arraySiteModel_, valid only until the list is reloaded; its last use is
    // before the next screen is pushed.
    const KRSiteModel& site = arraySiteModel_.at(path.row);
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    if (!krnetworkselected::blank(site.siteName)) {
        record.underSite = site.siteName;
    }
    if (!krnetworkselected::blank(site.siteId)) {
        record.underSiteId = site.siteId;
    }
    pushCompanyInfo();
}

// A site typed by hand.

KRTextAlertView* KRNetworkSelectedController::textAlertView() {
    // Built once and shown again for later attempts, with this screen as its delegate.
    if (!textAlertView_) {
        textAlertView_ = new KRTextAlertView(QStringLiteral("请手动输入网点"), this,
                                             QStringLiteral("取消"), QStringLiteral("确定"));
    }
    return textAlertView_;
}

void KRNetworkSelectedController::networkButtonDidClicked() {
    KRTextAlertView* alert = textAlertView();
    alert->setPlaceholder(QStringLiteral("请输入网点"));
    alert->show();
}

void KRNetworkSelectedController::textAlertView(KRTextAlertView* view, const QString& text,
                                                qint64 flag) {
    Q_UNUSED(view);
    // Any other flag, or a blank text, ends the dialog silently; a text that breaks the pattern
    // gets a message instead.
    if (flag != 1 || krnetworkselected::blank(text)) {
        return;
    }
    if (!KRAccountRules::matchesWhole(text, krnetworkselected::kSitePattern)) {
        MessageHUD::showError(QStringLiteral("请输入正确的网点名称"));
        return;
    }
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    record.underSite = text;
    // A typed site is not the listed one chosen before: its id would send the old site.
    record.underSiteId.clear();
    pushCompanyInfo();
}

// Passes on where the courier came from. The complete-info origin wins if both flags are set, and
// with neither the next screen gets no flag. It is set before the push, so it is there when that
// screen's view loads.
void KRNetworkSelectedController::pushCompanyInfo() {
    auto* info = new KRCompanyInfoController;
    if (isFromCompleteInfo_) {
        info->setIsFromCompleteInfo(true);
    } else if (isFromPersonalDetailInfo_) {
        info->setIsFromPersonalDetailInfo(true);
    }
    navigationController()->pushViewController(info, true);
}
