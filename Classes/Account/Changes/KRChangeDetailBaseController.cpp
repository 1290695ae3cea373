/*
 * Carries the part the change forms share: an address picked on three wheels or found by the map,
 * a site taken from a fetched list or typed by hand, and one submission. The region tree is loaded
 * first; three indexes into it are the current address, and siteListParam() turns them into the
 * request for sites. The answer opens the site wheels, with the manual panel waiting behind them,
 * or the panel alone when the list is empty. That same parameter object ties a list, and the site
 * taken from it, to its address, so an outdated answer is dropped.
 */
#include "KRChangeDetailBaseController.h"

#include "Account/Changes/KRChangeBaseCell.h"
#include "Account/KRAccountRules.h"
#include "Account/KRAccountViews.h"
#include "Account/KRPersonalDetailReturn.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Fonts/Fonts.h"
#include "Model/City.h"
#include "Network/KRInterface.h"
#include "Network/KRRequest.h"

#include "Notifications/NotificationCenter.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Animator.h"

namespace krchangedetail {

QString joined(const QString& province, const QString& city, const QString& area) {
    return QStringLiteral("%1 %2 %3").arg(province, city, area);
}

}  // namespace krchangedetail

KRChangeDetailBaseController::KRChangeDetailBaseController() = default;

KRChangeDetailBaseController::~KRChangeDetailBaseController() {
    // The keyboard observers capture this, so they must be gone before the object is.
    notes::NotificationCenter::defaultCenter().remove(this);
}

void KRChangeDetailBaseController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    // The region lists have to be there before the search goes out, since its answer is looked up
    // in them. Without a usable position no search starts, and the address row stays empty until
    // the courier saves an address.
    createData();
    const KRCenterCoordinate::Coordinate here = KRCenterCoordinate::getMyLocationCoordinate();
    if (locationEnable(here)) {
        createReGeoSearch(here.latitude, here.longitude);
    }
    observeKeyboard();
}

void KRChangeDetailBaseController::createData() {
    provinceModelArr_ = City::nodesOf<KRProvinceList>(City::readResourceFile(true));
    // -1 stands for no province chosen yet. rebuildLists() reads it as 0, so the city and district
    // lists are filled from the first province all the same.
    selectedPvIndex_ = -1;
    selectedctIndex_ = 0;
    selectedarIndex_ = 0;
    rebuildLists();
    siteModelArr_.clear();
    lastSelectedArea_ = QString("");
    selectedSiteIndex_ = -1;
}

// The cities of the province at its index (the first while there is none) and the districts
// of the city at its index.
void KRChangeDetailBaseController::rebuildLists() {
    // Has to run after each change of the province or city index, or the lists keep the former
    // region's names. An index outside its list gives an empty list below it, which
    // regionAtIndexes() then reports as no region.
    const qint64 pv = qMax<qint64>(selectedPvIndex_, 0);
    cityModelArr_ = pv < provinceModelArr_.size()
                        ? City::nodesOf<KRCityList>(provinceModelArr_.at(pv).sub)
                        : QList<KRCityList>();
    areaModelArr_ = selectedctIndex_ >= 0 && selectedctIndex_ < cityModelArr_.size()
                        ? City::nodesOf<KRAreaList>(cityModelArr_.at(selectedctIndex_).sub)
                        : QList<KRAreaList>();
}

map::ReGeocodeSearch* KRChangeDetailBaseController::searcher() {
    if (!searcher_) {
        searcher_ = new map::ReGeocodeSearch(this);
        searcher_->setDelegate(this);
    }
    return searcher_;
}

void KRChangeDetailBaseController::createReGeoSearch(double latitude, double longitude) {
    searcher()->reGeocodeSearch({latitude, longitude});
}

void KRChangeDetailBaseController::onReGeocodeSearchDone(map::ReGeocodeSearch* search,
                                                         const map::ReGeocodeRequest& request,
                                                         const map::AddressComponent& response) {
    Q_UNUSED(search);
    Q_UNUSED(request);
    // Kept even when a saved address stands: a form may open its wheels on the found place.
    locProvince_ = City::provinceNameOfMap(response.province);
    locCity_ = response.city;
    locDistrict_ = response.district;
    if (!regionChoice_.takesFoundRegion()) {
        // Found after the courier saved an address of their own: theirs stands, with its site.
        return;
    }
    selectedAddress_ = krchangedetail::joined(locProvince_, locCity_, locDistrict_);
    // The wheels' positions as the courier has turned them, taken before the lookup below
    // overwrites the indexes.
    const KRRegionChoice::Positions turned{selectedPvIndex_, selectedctIndex_, selectedarIndex_};
    createDataInLocationName(locProvince_, locCity_, locDistrict_);
    if (addressWheelsUp()) {
        // Found while the address wheels are up: a cancel comes back to it, the address the
        // row now shows.
        openedPv_ = selectedPvIndex_;
        openedCt_ = selectedctIndex_;
        openedAr_ = selectedarIndex_;
        // When the turned positions are kept, the lists the lookup just built belong to the found
        // region and have to be built again.
        if (regionChoice_.keepsTurnedWheels(turned, selectedPvIndex_, selectedctIndex_,
                                            selectedarIndex_, selectPickerView_)) {
            rebuildLists();
        }
    }
    reloadRows({0});
}

void KRChangeDetailBaseController::createDataInLocationName(const QString& province,
                                                            const QString& city,
                                                            const QString& area) {
    // Works from the top down, as each lower list depends on the index above it: province, its
    // cities, city, its districts, district. The city index is zeroed before the first rebuild so
    // a position from the old province is not applied to the new list.
    selectedPvIndex_ = City::lastPositionOf(provinceModelArr_, province);
    selectedctIndex_ = 0;
    rebuildLists();
    selectedctIndex_ = City::lastPositionOf(cityModelArr_, city);
    rebuildLists();
    selectedarIndex_ = City::lastPositionOf(areaModelArr_, area);
}

bool KRChangeDetailBaseController::regionAtIndexes(KRProvinceList* province, KRCityList* city,
                                                   KRAreaList* area) const {
    // False leaves the three outputs untouched; it comes back before any choice, with the province
    // at -1, and for a province or city with nothing below it.
    if (selectedPvIndex_ < 0 || selectedPvIndex_ >= provinceModelArr_.size() ||
        selectedctIndex_ < 0 || selectedctIndex_ >= cityModelArr_.size() || selectedarIndex_ < 0 ||
        selectedarIndex_ >= areaModelArr_.size()) {
        return false;
    }
    *province = provinceModelArr_.at(selectedPvIndex_);
    *city = cityModelArr_.at(selectedctIndex_);
    *area = areaModelArr_.at(selectedarIndex_);
    return true;
}

// The table.

void KRChangeDetailBaseController::createTableView() {
    const qreal w = view()->bounds().width();
    const qreal top = kNavBarHeight;
    // Called by the form itself once its data is in place, as the table asks for rows from then
    // on; until then reloadRows() does nothing and shownText() gives an empty text.
    tableView_ = new ui::TableView(QRectF(0, top, w, view()->bounds().height() - top),
                                   ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(Qt::white);
    tableView_->setSeparatorColor(KRAccountRules::hairline());
    tableView_->setScrollEnabled(false);
    tableView_->setTableHeaderView(new ui::View(QRectF(0, 0, w, 0.01)));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
}

KRChangeBaseCell* KRChangeDetailBaseController::dequeueCell(ui::TableView* tableView) {
    auto* cell = static_cast<KRChangeBaseCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRChangeBaseCell::kIdentifier));
    if (!cell) {
        cell = new KRChangeBaseCell(ui::TableViewCellStyle::Default, KRChangeBaseCell::kIdentifier);
        cell->setBackgroundColor(Qt::white);
    }
    return cell;
}

QString KRChangeDetailBaseController::addressRowText() const {
    // Three cases: with no province index, the found address or nothing; with one that came from
    // the map, the names as the map gave them; after a save, the names from the region lists,
    // which are the ones the indexes point at.
    if (selectedPvIndex_ < 0) {
        return locProvince_.isEmpty()
                   ? QString("")
                   : krchangedetail::joined(locProvince_, locCity_, locDistrict_);
    }
    if (!isSaveSelect_) {
        return krchangedetail::joined(locProvince_, locCity_, locDistrict_);
    }
    return krchangedetail::joined(provinceModelArr_.value(selectedPvIndex_).name,
                                  cityModelArr_.value(selectedctIndex_).name,
                                  areaModelArr_.value(selectedarIndex_).name);
}

QString KRChangeDetailBaseController::siteRowText() const {
    // A name alone is not shown: the index has to be 0 or more too. requestSiteList() lifts it
    // from -1 to 0, which is what lets a hand-typed site appear.
    return !siteModel_.siteName.isEmpty() && selectedSiteIndex_ >= 0 ? siteModel_.siteName
                                                                     : QString("");
}

QString KRChangeDetailBaseController::shownText(int row) const {
    // Reads the cell and not the data, so a row without a cell counts as empty.
    auto* cell = tableView_
                     ? qobject_cast<KRChangeBaseCell*>(tableView_->cellForRowAtIndexPath({0, row}))
                     : nullptr;
    return cell ? cell->textField()->text() : QString();
}

void KRChangeDetailBaseController::reloadRows(const QList<int>& rows) {
    if (!tableView_) {
        return;
    }
    QList<ui::IndexPath> paths;
    for (int row : rows) {
        paths.append({0, row});
    }
    tableView_->reloadRowsAtIndexPaths(paths);
}

qreal KRChangeDetailBaseController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                            const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return kRowHeight;
}

qreal KRChangeDetailBaseController::heightForFooterInSection(ui::TableView* tableView,
                                                             int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return kFooterHeight;
}

ui::View* KRChangeDetailBaseController::viewForFooterInSection(ui::TableView* tableView,
                                                               int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    const qreal w = view()->bounds().width();
    auto* footer = new ui::View(QRectF(0, 0, w, kFooterHeight));
    footer->setBackgroundColor(Qt::transparent);
    auto* notice = new ui::Label;
    setUpContentLabel(QStringLiteral("请确认以上信息真实无误"), notice);
    footer->addSubview(notice);
    addFooterContent(footer);
    return footer;
}

void KRChangeDetailBaseController::setUpContentLabel(const QString& text, ui::Label* label) {
    // Leaves 15 points on either side: a view 375 wide gives a text 345 wide.
    KRAccountViews::layOutHint(label, text, QPointF(15, 5), view()->bounds().width() - 30,
                               ui::LineBreak::CharWrap);
}

// The address picker.

void KRChangeDetailBaseController::openAddressPicker() {
    if (selectPickerView_) {
        return;
    }
    // The positions are noted before anything moves them, so a cancel can return to "no province"
    // too: opened at -1, the wheels stand at 0, and cancelPickerView() puts -1 back.
    openedPv_ = selectedPvIndex_;
    openedCt_ = selectedctIndex_;
    openedAr_ = selectedarIndex_;
    regionChoice_.wheelsOpened();
    createPickerViewWithTitle(kAddressTitle);
    if (selectedPvIndex_ < 0) {
        selectedPvIndex_ = 0;
    }
    willOpenAddressPicker();
    // Comes last: willOpenAddressPicker() may move the indexes, and the wheels need the lists that
    // go with them.
    selectPickerView_->turnWheelsTo({selectedPvIndex_, selectedctIndex_, selectedarIndex_});
}

int KRChangeDetailBaseController::numberOfComponentsInPickerView(ui::PickerView* picker) {
    Q_UNUSED(picker);
    return addressWheelsUp() ? 3 : 1;
}

int KRChangeDetailBaseController::numberOfRowsInComponent(ui::PickerView* picker, int component) {
    Q_UNUSED(picker);
    if (!addressWheelsUp()) {
        return component == 0 ? int(siteModelArr_.size()) : 0;
    }
    switch (component) {
        case 0:
            return int(provinceModelArr_.size());
        case 1:
            return int(cityModelArr_.size());
        case 2:
            return int(areaModelArr_.size());
        default:
            return 0;
    }
}

QFont KRChangeDetailBaseController::fontForRow(ui::PickerView* picker, int row, int component) {
    Q_UNUSED(picker);
    Q_UNUSED(row);
    Q_UNUSED(component);
    return KRSelectPickerView::rowFont();
}

QColor KRChangeDetailBaseController::colorForRow(ui::PickerView* picker, int row, int component) {
    Q_UNUSED(picker);
    Q_UNUSED(row);
    Q_UNUSED(component);
    return KRSelectPickerView::rowColor();
}

QString KRChangeDetailBaseController::titleForRow(ui::PickerView* picker, int row, int component) {
    Q_UNUSED(picker);
    if (!addressWheelsUp()) {
        return siteModelArr_.value(row).siteName;
    }
    switch (component) {
        case 0:
            return provinceModelArr_.value(row).name;
        case 1:
            return cityModelArr_.value(row).name;
        default:
            return areaModelArr_.value(row).name;
    }
}

void KRChangeDetailBaseController::didSelectRow(ui::PickerView* picker, int row, int component) {
    if (!addressWheelsUp()) {
        selectedSiteIndex_ = row;
        picker->reloadAllComponents();
        return;
    }
    regionChoice_.wheelTurned();
    if (component == 0) {
        // A new province starts at its first city and district: from 4, 2, 5 a turn to province 7
        // gives 7, 0, 0. The lists are rebuilt and reloaded before the lower wheels are set, so
        // that row 0 is a row of the new lists.
        selectedPvIndex_ = row;
        selectedctIndex_ = 0;
        selectedarIndex_ = 0;
        rebuildLists();
        picker->reloadAllComponents();
        picker->selectRow(0, 1, false);
        picker->selectRow(0, 2, false);
    } else if (component == 1) {
        selectedctIndex_ = row;
        selectedarIndex_ = 0;
        rebuildLists();
        picker->reloadAllComponents();
        picker->selectRow(0, 2, false);
    } else {
        selectedarIndex_ = row;
    }
    picker->reloadAllComponents();
}

void KRChangeDetailBaseController::savePickerView(KRSelectPickerView* view) {
    Q_UNUSED(view);
    if (!selectPickerView_) {
        return;
    }
    if (addressWheelsUp()) {
        KRProvinceList p;
        KRCityList c;
        KRAreaList a;
        // A level without nodes leaves no address to save: the one before stays.
        if (regionAtIndexes(&p, &c, &a)) {
            // From here on the address row takes its names from the lists at the indexes, no
            // longer from the map's answer.
            isSaveSelect_ = true;
            regionChoice_.regionSaved();
            selectedAddress_ = krchangedetail::joined(p.name, c.name, a.name);
            // Another district has other sites, and so has a district of the same name in
            // another city: the site chosen before goes too.
            if (a.name != lastSelectedArea_ || siteListParam(p, c, a) != siteGoesWith_) {
                // A site that came with the stored record has no siteGoesWith_, so the first
                // address saved drops it; saving the unchanged address again keeps a site chosen
                // for it.
                selectedSiteIndex_ = -1;
                siteModel_ = KRSiteModel();
                siteGoesWith_ = QJsonObject();
                lastSelectedArea_ = a.name;
            }
            // cancelPickerView() closes the overlay below and puts the opened positions back, so
            // they are moved to the saved ones first; otherwise the save would be undone.
            openedPv_ = selectedPvIndex_;
            openedCt_ = selectedctIndex_;
            openedAr_ = selectedarIndex_;
        }
        reloadRows({0, siteRow()});
    } else {
        // With the flag set by the form, saving a site settles the address as well, and its row
        // then takes the lists' names.
        if (siteSaveMarksSaved_) {
            isSaveSelect_ = true;
        }
        if (siteModelArr_.isEmpty()) {
            siteModel_ = KRSiteModel();
            siteGoesWith_ = QJsonObject();
        } else {
            // An index outside the list falls back to the first site, so at() below stays within
            // range.
            const qint64 index =
                selectedSiteIndex_ >= 0 && selectedSiteIndex_ < siteModelArr_.size()
                    ? selectedSiteIndex_
                    : 0;
            siteModel_ = siteModelArr_.at(index);
            // The key of the request that brought the list, so the site stays tied to the address
            // it was listed for.
            siteGoesWith_ = listedFor_;
        }
        reloadRows({siteRow()});
    }
    cancelPickerView(selectPickerView_);
}

void KRChangeDetailBaseController::cancelPickerView(KRSelectPickerView* view) {
    Q_UNUSED(view);
    if (addressWheelsUp()) {
        // Turning the wheels moved the selection at once; a cancel goes back to where the
        // picker opened, so the site list and the request ask for the address the row shows.
        selectedPvIndex_ = openedPv_;
        selectedctIndex_ = openedCt_;
        selectedarIndex_ = openedAr_;
        // The wheels may have left the lists on another province, so they are rebuilt for the
        // restored indexes.
        rebuildLists();
    }
    closeOverlay(selectPickerView_, selectPickerView_ ? selectPickerView_->backView() : nullptr);
}

void KRChangeDetailBaseController::createPickerViewWithTitle(const QString& title) {
    if (selectPickerView_) {
        return;
    }
    const qreal w = view()->bounds().width();
    const qreal h = view()->bounds().height();
    // Taller than the view by the rise, so its lowest strip starts below the edge: with a height
    // of 600 and, say, a rise of 200, the frame is 800 high and sliding it to -200 brings the last
    // 200 points in.
    auto* picker = new KRSelectPickerView(QRectF(0, 0, w, h + kPickerRise));
    picker->pickerView()->setDataSource(this);
    picker->pickerView()->setDelegate(this);
    picker->setDelegate(this);
    picker->setTitle(title);
    if (title == kSiteTitle) {
        picker->setUpExchangeButtonWithTitle(QStringLiteral("手动输入网点"),
                                             QStringLiteral("personal_uparrow"));
    }
    view()->addSubview(picker);
    selectPickerView_ = picker;
    // The data source was set before selectPickerView_, when addressWheelsUp() was still false and
    // the answer was one column. This reload asks again, now with the title known.
    picker->pickerView()->reloadAllComponents();
    ui::Animator::animate(kOverlaySeconds, [picker, w, h] {
        picker->backView()->setAlpha(0.2);
        picker->setFrame(QRectF(0, -kPickerRise, w, h + kPickerRise));
    });
}

// Closing either overlay drops both.
void KRChangeDetailBaseController::closeOverlay(ui::View* moving, ui::View* backdrop) {
    // The views are held weakly, as they may go before the animation ends. The members are cleared
    // at once, so a new overlay can open while the old one slides away, and the raised
    // overlaySlide_ stops an earlier slide from bringing up the keyboard.
    QPointer<KRSelectPickerView> picker = selectPickerView_;
    QPointer<KRSiteInputView> panel = siteInputView_;
    QPointer<ui::View> mover(moving);
    QPointer<ui::View> dim(backdrop);
    selectPickerView_ = nullptr;
    siteInputView_ = nullptr;
    ++overlaySlide_;
    if (panel) {
        // Comes after siteInputView_ is cleared: the keyboard's hide notification then finds no
        // panel to move, and the closing slide is left alone.
        panel->inputTextField()->resignFirstResponder();
    }
    ui::Animator::animate(
        kOverlaySeconds,
        [mover, dim] {
            if (dim) {
                dim->setAlpha(0);
            }
            if (mover) {
                QRectF frame = mover->frame();
                frame.moveTop(0);
                mover->setFrame(frame);
            }
        },
        [picker, panel](bool) {
            // The overlay that was not on show goes as well: a hidden picker or a waiting panel
            // would otherwise stay in the view.
            for (ui::View* gone : {static_cast<ui::View*>(picker), static_cast<ui::View*>(panel)}) {
                if (gone) {
                    gone->removeFromSuperview();
                    gone->deleteLater();
                }
            }
        });
}

// The site list.

void KRChangeDetailBaseController::requestSiteList() {
    if (selectedSiteIndex_ < 0) {
        selectedSiteIndex_ = 0;
    }
    // Goes by what the row shows, so a found address is enough and a save is not required.
    if (shownText(0).isEmpty()) {
        MessageHUD::showError(QStringLiteral("请先选择城市"));
        return;
    }
    KRProvinceList p;
    KRCityList c;
    KRAreaList a;
    if (!regionAtIndexes(&p, &c, &a)) {
        return;  // an empty level: no region to ask for
    }
    startSiteList(p, c, a);
}

void KRChangeDetailBaseController::startSiteList(const KRProvinceList& province,
                                                 const KRCityList& city, const KRAreaList& area) {
    const QJsonObject param = siteListParam(province, city, area);
    // One list at a time for an address: a second tap would only ask the same again. Another
    // address asks anew, and the facade hears only the newest request.
    if (siteListOut_ && param == siteListAsked_) {
        return;
    }
    // The parameters are kept for the answer, which is used just when the address on show still
    // gives the same ones.
    siteListOut_ = true;
    siteListAsked_ = param;
    KRInterface::interfaceIn(siteInterface_, this)->interfaceWithType(0x37, param);
}

QJsonObject KRChangeDetailBaseController::shownChoice() const {
    KRProvinceList p;
    KRCityList c;
    KRAreaList a;
    return regionAtIndexes(&p, &c, &a) ? siteListParam(p, c, a) : QJsonObject();
}

bool KRChangeDetailBaseController::asksForShownAddress(const QJsonObject& asked) const {
    const QJsonObject shown = shownChoice();
    // An empty choice matches nothing, not even an empty request, so "no region" on both sides
    // does not pass for the same address.
    return !shown.isEmpty() && shown == asked;
}

void KRChangeDetailBaseController::closeSitesListedForAnother() {
    // The panel is made along with every site list, empty or not, so its presence tells that a
    // site overlay is open.
    if (!siteInputView_ || asksForShownAddress(listedFor_)) {
        return;
    }
    // Closes through the overlay that is in view, which is the one that slides down; the other is
    // removed with it.
    if (selectPickerView_ && !selectPickerView_->hidden()) {
        cancelPickerView(selectPickerView_);
    } else {
        cancelSiteInputView(siteInputView_);
    }
}

bool KRChangeDetailBaseController::addressWheelsUp() const {
    return selectPickerView_ && selectPickerView_->title() == kAddressTitle;
}

void KRChangeDetailBaseController::interface(KRInterface* interface, const KRResult& result,
                                             const KRError& error) {
    if (!interface) {
        return;
    }
    if (interface == siteInterface_.get()) {
        // Cleared before the error is looked at, so a failed request can be sent again for the
        // same address.
        siteListOut_ = false;
        if (error) {
            MessageHUD::showError(error.domain());
            return;
        }
        // The sites of an address (or a company) the courier has left meanwhile are not this
        // one's, and while the address wheels are up what the courier saves there decides
        // which sites count: the site row asks again.
        if (addressWheelsUp() || !asksForShownAddress(siteListAsked_)) {
            return;
        }
        listedFor_ = siteListAsked_;
        siteListAnswered(result ? result->value(QStringLiteral("siteList")) : QJsonValue());
    } else if (interface == submitInterface_.get()) {
        submissionAnswered(error);
    }
}

void KRChangeDetailBaseController::siteListAnswered(const QJsonValue& siteList) {
    siteModelArr_.clear();
    for (const QJsonObject& entry : KRValue::dictionariesOf(siteList)) {
        siteModelArr_.append(KRSiteModel::siteModelWithDict(entry));
    }
    if (!siteModelArr_.isEmpty()) {
        isNoSiteList_ = false;
        // The wheel opens on its first row: what a save without a turn takes.
        selectedSiteIndex_ = 0;
        // The panel goes in first and so lies behind the wheels, ready for
        // changeToInputViewFromPickerView().
        createSiteInputView();
        createPickerViewWithTitle(kSiteTitle);
        return;
    }
    isNoSiteList_ = true;
    createSiteInputView();
    showInputViewFromBelow();
}

// The manual panel.

void KRChangeDetailBaseController::createSiteInputView() {
    if (siteInputView_) {
        return;
    }
    const qreal w = view()->bounds().width();
    const qreal h = view()->bounds().height();
    auto* panel = new KRSiteInputView(QRectF(0, 0, w, h + KRSiteInputView::kRise));
    panel->setDelegate(this);
    panel->backView()->setAlpha(0);
    view()->addSubview(panel);
    siteInputView_ = panel;
}

void KRChangeDetailBaseController::showInputViewFromBelow() {
    QPointer<KRSiteInputView> panel = siteInputView_;
    panel->setHidden(false);
    QPointer<KRChangeDetailBaseController> self(this);
    // The number of this slide. Closing or switching an overlay raises overlaySlide_, and the
    // completion then sees a different value and leaves the keyboard down.
    const quint64 slide = ++overlaySlide_;
    ui::Animator::animate(
        kOverlaySeconds,
        [panel] {
            panel->backView()->setAlpha(0.2);
            QRectF frame = panel->frame();
            frame.moveTop(-KRSiteInputView::kRise);
            panel->setFrame(frame);
        },
        [self, slide, panel](bool) {
            if (self && self->overlaySlide_ == slide && panel) {
                self->showKeyBoard();
            }
        });
}

void KRChangeDetailBaseController::showKeyBoard() {
    if (siteInputView_) {
        siteInputView_->inputTextField()->becomeFirstResponder();
    }
}

void KRChangeDetailBaseController::saveSiteInputView(KRSiteInputView* view, const QString& text) {
    Q_UNUSED(view);
    if (text.isEmpty()) {
        MessageHUD::showError(QStringLiteral("网点不能为空"));
        return;
    }
    // A typed name has no id; the one of a site picked earlier must not go out with it.
    siteModel_.siteId = QString("");
    siteModel_.siteName = text;
    // savePickerView() compares this key and drops the typed site when another address is saved.
    siteGoesWith_ = shownChoice();
    reloadRows({siteRow()});
    cancelSiteInputView(siteInputView_);
}

void KRChangeDetailBaseController::cancelSiteInputView(KRSiteInputView* view) {
    Q_UNUSED(view);
    closeOverlay(siteInputView_, siteInputView_ ? siteInputView_->backView() : nullptr);
}

void KRChangeDetailBaseController::changeToInputViewFromPickerView(KRSelectPickerView* view) {
    Q_UNUSED(view);
    QPointer<KRSelectPickerView> picker = selectPickerView_;
    QPointer<KRSiteInputView> panel = siteInputView_;
    if (!picker || !panel) {
        return;
    }
    panel->setHidden(false);
    QPointer<KRChangeDetailBaseController> self(this);
    const quint64 slide = ++overlaySlide_;
    ui::Animator::animate(
        kOverlaySeconds,
        [picker, panel] {
            picker->backView()->setAlpha(0);
            QRectF pickerFrame = picker->frame();
            pickerFrame.moveTop(0);
            picker->setFrame(pickerFrame);
            panel->backView()->setAlpha(0.2);
            // A relative move: it relies on the panel standing at y 0, where its creation and
            // changeToPickerViewInInputView() leave it.
            panel->setFrame(panel->frame().translated(0, -KRSiteInputView::kRise));
        },
        [self, slide, picker, panel](bool) {
            if (!self || self->overlaySlide_ != slide) {
                return;
            }
            if (picker) {
                // Hidden, not removed, so the courier can go back to the same list;
                // closeSitesListedForAnother() also goes by this flag.
                picker->setHidden(true);
            }
            if (panel) {
                panel->inputTextField()->becomeFirstResponder();
            }
        });
}

void KRChangeDetailBaseController::changeToPickerViewInInputView(KRSiteInputView* view) {
    Q_UNUSED(view);
    if (isNoSiteList_) {
        MessageHUD::showError(QStringLiteral("没有列表,请手动输入"));
        return;
    }
    QPointer<KRSelectPickerView> picker = selectPickerView_;
    QPointer<KRSiteInputView> panel = siteInputView_;
    if (!picker || !panel) {
        return;
    }
    picker->setHidden(false);
    // Before the slide: the hide notification sends the panel to -kRise, and the slide to 0 has to
    // be the later move.
    panel->inputTextField()->resignFirstResponder();
    QPointer<KRChangeDetailBaseController> self(this);
    const quint64 slide = ++overlaySlide_;
    ui::Animator::animate(
        kOverlaySeconds,
        [picker, panel] {
            panel->backView()->setAlpha(0);
            QRectF panelFrame = panel->frame();
            panelFrame.moveTop(0);
            panel->setFrame(panelFrame);
            picker->backView()->setAlpha(0.2);
            QRectF pickerFrame = picker->frame();
            pickerFrame.moveTop(-kPickerRise);
            picker->setFrame(pickerFrame);
        },
        [self, slide, panel](bool) {
            if (self && self->overlaySlide_ == slide && panel) {
                panel->setHidden(true);
            }
        });
}

// The keyboard carries the panel while it is up.

void KRChangeDetailBaseController::observeKeyboard() {
    auto& center = notes::NotificationCenter::defaultCenter();
    // Dropped first so that a second call does not leave two observers for one notification.
    center.remove(this, ui::Keyboard::WillShowNotification);
    center.remove(this, ui::Keyboard::WillHideNotification);
    center.observe(ui::Keyboard::WillShowNotification, this,
                   [this](const notes::Notification& note) {
                       const QRectF end = note.userInfo.value(ui::Keyboard::FrameEndKey).toRectF();
                       // The panel goes up by its own rise plus the keyboard: with a rise of, say,
                       // 200 and a keyboard of 260 it goes to -460.
                       moveInputView(-KRSiteInputView::kRise - end.height(), kKeyboardSeconds);
                   });
    center.observe(ui::Keyboard::WillHideNotification, this, [this](const notes::Notification&) {
        moveInputView(-KRSiteInputView::kRise, kKeyboardSeconds);
    });
}

void KRChangeDetailBaseController::moveInputView(qreal y, double seconds) {
    QPointer<KRSiteInputView> panel = siteInputView_;
    if (!panel) {
        return;
    }
    ui::Animator::animate(seconds, [panel, y] {
        QRectF frame = panel->frame();
        // Sets an absolute place, so a keyboard that reports twice does not lift the panel twice.
        frame.moveTopLeft(QPointF(0, y));
        panel->setFrame(frame);
    });
}

// The request.

void KRChangeDetailBaseController::sendSubmission(int operation, const QJsonObject& param) {
    // One request at a time: a second tap would file the change twice, and the captcha the
    // first one used would fail the second, whose refusal is the answer that counts.
    if (submissionOut_) {
        return;
    }
    submissionOut_ = true;
    // Stored before the request goes out, since interface() knows the answer by this pointer.
    submitInterface_ = KRInterface::interfaceWithDelegate(this);
    submitInterface_->interfaceWithType(operation, param);
}

void KRChangeDetailBaseController::submissionAnswered(const KRError& error) {
    // Cleared on failure too, so the courier can correct the form and send it again.
    submissionOut_ = false;
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    KRPersonalDetailReturn::popBack(this);
}

bool KRChangeDetailBaseController::locationEnable(
    const KRCenterCoordinate::Coordinate& coordinate) {
    return KRRequest::locationEnable(coordinate);
}

QJsonArray KRChangeDetailBaseController::dictionaryWithJsonString(const QByteArray& json) {
    return City::arrayWithJsonString(json, true);
}

void KRChangeDetailBaseController::insertFilled(QJsonObject& param, const QString& key,
                                                const QString& text) {
    // An empty value leaves its key out of the request instead of sending an empty text.
    if (!text.isEmpty()) {
        param.insert(key, text);
    }
}
