/*
 * Loads courier companies, groups them and shows them in a table from which one is picked. Two
 * requests feed two lists: the full one, which may come from the shared cache instead, and the
 * common one, which is requested on each load. Replies meet in interface(), which stores the list
 * and calls reloadWithTableView() to rebuild titleChats_ and contentSections_. The table callbacks
 * read only those two, so a section number is a position in titleChats_, and that title is the key
 * into contentSections_.
 */
#include "KRQueryCCListViewController.h"

#include "KRCourierCompanyViewCell.h"

#include "Account/KRCompanyModel.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"
#include "Store/KRGlobalVariables.h"

#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "Intl/IndexSections.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"

#include <QJsonDocument>

KRQueryCCListViewController::KRQueryCCListViewController(KRQueryCCListViewDelegate* delegate)
    : delegate_(delegate) {}

// Defaulted here rather than in the header, where KRInterface is only forward declared: destroying
// the unique_ptr members needs the complete type.
KRQueryCCListViewController::~KRQueryCCListViewController() = default;

// Also used by the query form to fill the same shared cache, so both screens store companies
// prepared alike.
KRQueryCCListViewController::Companies KRQueryCCListViewController::companiesOf(
    const KRResult& result) {
    Companies companies;
    // An absent result gives an empty list, so callers may pass a reply on without checking it
    // first.
    if (!result) {
        return companies;
    }
    for (const QJsonObject& entry :
         KRValue::dictionariesOf(result->value(QStringLiteral("corList")))) {
        auto company = std::make_shared<KRCompanyModel>(entry);
        company->setCompanyLogo(KRCompanyModel::logoAddressOf(company->companyID()));
        company->companySelect = false;
        company->companyModelType = 1;
        companies << company;
    }
    return companies;
}

// Groups the companies by companyName under the current collation. The titles travel in their own
// list because a QHash keeps no order; the hash only finds a title's companies.
KRQueryCCListViewController::Sections KRQueryCCListViewController::dictionaryForSections(
    const Companies& companies) {
    const auto sectioned = intl::indexSections(
        intl::IndexCollation::current(), companies,
        [](const std::shared_ptr<KRCompanyModel>& c) { return c->companyName; });
    Sections out;
    out.existChatsCompany = sectioned.titles;
    for (auto it = sectioned.sections.begin(); it != sectioned.sections.end(); ++it) {
        out.existSectionsCompany.insert(it.key(), it.value());
    }
    return out;
}

void KRQueryCCListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(238, 238, 238));
    adaptNavBarWithBgTag(2, QStringLiteral("快递公司"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    // The table has to exist before the requests go out, because a successful reply ends in
    // reloadWithTableView(), which uses courierTableView_.
    krCreateForTableView();
    getCompany();
    queryByCommonCompany();
}

void KRQueryCCListViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Takes the cached list when there is one; a cache never filled counts as an empty list. Once
    // arrayContent_ holds companies, later appearances leave it and the table alone. The copied
    // list shares its company objects with the cache.
    if (arrayContent_.isEmpty()) {
        arrayContent_ =
            KRGlobalVariables::sharedInstance().arrayCourierCompany.value_or(Companies());
        reloadWithTableView();
    }
}

void KRQueryCCListViewController::onClickLeftItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

void KRQueryCCListViewController::krCreateForTableView() {
    const QSizeF size = view()->bounds().size();
    courierTableView_ =
        new ui::TableView(QRectF(0, kNavBarHeight, size.width(), size.height() - kNavBarHeight));
    courierTableView_->setBackgroundColor(Qt::white);
    courierTableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    courierTableView_->setSectionIndexColor(QColor(51, 51, 51));
    courierTableView_->setDataSource(this);
    courierTableView_->setDelegate(this);
    view()->addSubview(courierTableView_);
}

void KRQueryCCListViewController::getCompany() {
    // A cached empty list counts as not fetched, so a reply without companies is asked for again
    // on the next load.
    const auto& cache = KRGlobalVariables::sharedInstance().arrayCourierCompany;
    if (cache && !cache->isEmpty()) {
        return;
    }
    // Stored in the member before the call, because interface() tells the two replies apart by
    // comparing its sender with these pointers.
    if (!interfaceAllCompany_) {
        interfaceAllCompany_ = KRInterface::interfaceWithDelegate(this);
    }
    interfaceAllCompany_->interfaceWithType(kAllCompanies, QJsonObject());
}

void KRQueryCCListViewController::queryByCommonCompany() {
    if (!interfaceCommonCompany_) {
        interfaceCommonCompany_ = KRInterface::interfaceWithDelegate(this);
    }
    interfaceCommonCompany_->interfaceWithType(kCommonCompanies, QJsonObject());
}

void KRQueryCCListViewController::reloadWithTableView() {
    if (arrayContent_.isEmpty() && arrayCommonCompany_.isEmpty()) {
        return;
    }
    // Both are emptied before rebuilding; otherwise the second reply would prepend another "☆" to
    // titles that already have one.
    titleChats_.clear();
    contentSections_.clear();
    if (!arrayContent_.isEmpty()) {
        const Sections sections = dictionaryForSections(arrayContent_);
        titleChats_ = sections.existChatsCompany;
        contentSections_ = sections.existSectionsCompany;
    }
    // Rebuilt from both lists each time, so "☆" stands first once whichever list came last.
    if (!arrayCommonCompany_.isEmpty()) {
        // Titles "A", "S" become "☆", "A", "S", so the common companies are section 0 and "A"
        // moves to section 1.
        titleChats_.prepend(kCommonTitle);
        contentSections_.insert(kCommonTitle, arrayCommonCompany_);
    }
    courierTableView_->reloadData();
}

void KRQueryCCListViewController::interface(KRInterface* interface, const KRResult& result,
                                            const KRError& error) {
    if (interfaceAllCompany_ && interface == interfaceAllCompany_.get()) {
        // A failure leaves the list and the cache as they were, so the next load can ask again.
        if (error) {
            MessageHUD::showError(error.domain());
            return;
        }
        arrayContent_ = companiesOf(result);
        // Filling the cache also spares the query form its own request, since its getCompany()
        // checks the same list.
        KRGlobalVariables::sharedInstance().arrayCourierCompany = arrayContent_;
        reloadWithTableView();
    } else if (interfaceCommonCompany_ && interface == interfaceCommonCompany_.get()) {
        // Logged ahead of the error check so that failures appear too. Either part may be absent,
        // hence "(null)". The two-argument arg() fills both places in one pass, so a "%2" inside
        // the JSON is not replaced.
        console::log(QStringLiteral("常用快递公司\n_____________result:%1___________error:%2")
                         .arg(result ? QString::fromUtf8(
                                           QJsonDocument(*result).toJson(QJsonDocument::Compact))
                                     : QStringLiteral("(null)"),
                              error ? error.domain() : QStringLiteral("(null)")));
        if (error) {
            MessageHUD::showError(error.domain());
            return;
        }
        arrayCommonCompany_ = companiesOf(result);
        reloadWithTableView();
    }
}

int KRQueryCCListViewController::numberOfSectionsInTableView(ui::TableView* tableView) {
    Q_UNUSED(tableView);
    return int(titleChats_.size());
}

int KRQueryCCListViewController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    // value() falls back to a default for an unknown position or title, so a title without a list
    // counts 0 rows.
    return int(contentSections_.value(titleChats_.value(section)).size());
}

ui::TableViewCell* KRQueryCCListViewController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                      const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRCourierCompanyViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRCourierCompanyViewCell::kIdentifier));
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // class; either way a new one is made.
    if (!cell) {
        cell = new KRCourierCompanyViewCell;
        cell->setBackgroundColor(Qt::white);
    }
    const Companies section = contentSections_.value(titleChats_.value(path.section));
    cell->setCellForCompany(section.value(path.row));
    // The last row has no line beneath it: in a section of 3 companies, row 2 hides it. Set both
    // ways each time, because a reused cell keeps its earlier state.
    cell->lblLine()->setHidden(path.row == section.size() - 1);
    return cell;
}

QStringList KRQueryCCListViewController::sectionIndexTitlesForTableView(ui::TableView* tableView) {
    Q_UNUSED(tableView);
    return titleChats_;
}

int KRQueryCCListViewController::sectionForSectionIndexTitle(ui::TableView* tableView,
                                                             const QString& title, int index) {
    Q_UNUSED(title);
    // Index titles and sections are both titleChats_, so the index is the section number: with
    // "☆", "A", "S", tapping "S" gives 2 and scrolls to row 0 of section 2. Scrolling needs such a
    // row, hence the range and row count checks.
    if (index >= 0 && index < tableView->numberOfSections() &&
        tableView->numberOfRowsInSection(index) > 0) {
        tableView->scrollToRowAtIndexPath({index, 0}, ui::ScrollPosition::Top, true);
    }
    return index;
}

qreal KRQueryCCListViewController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                           const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return KRCourierCompanyViewCell::kHeight;
}

qreal KRQueryCCListViewController::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return kHeaderHeight;
}

ui::View* KRQueryCCListViewController::viewForHeaderInSection(ui::TableView* tableView,
                                                              int section) {
    const QString title = titleChats_.value(section);
    auto* header = new ui::Button(QRectF(0, 0, tableView->frame().width(), kHeaderHeight));
    header->setBackgroundColor(QColor(238, 238, 238));
    // The side index keeps the short "☆", while the header spells it out.
    header->setTitle(title == kCommonTitle ? QStringLiteral("常用快递公司") : title);
    header->setContentHorizontalAlignment(Qt::AlignLeft);
    header->setTitleEdgeInsets(QMarginsF(15, 0, 0, 0));
    header->setTitleFont(fonts::systemFont(14));
    header->setTitleColor(QColor(188, 188, 188));
    return header;
}

void KRQueryCCListViewController::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                          const ui::IndexPath& path) {
    tableView->deselectRowAtIndexPath(path);
    const Companies section = contentSections_.value(titleChats_.value(path.section));
    const std::shared_ptr<KRCompanyModel> company = section.value(path.row);
    // A path outside the current sections yields a null company, and the picker then stays open
    // without telling the delegate.
    if (!company) {
        return;
    }
    company->companySelect = false;
    QList<ui::IndexPath> rows{path};
    if (section.size() < 2) {
        rows.clear();
        for (int row = 0; row < section.size(); ++row) {
            rows << ui::IndexPath{path.section, row};
        }
    }
    tableView->reloadRowsAtIndexPaths(rows);
    // The delegate is told before the pop, so the form already holds the company when it is shown
    // again. It is held weakly and may be gone, in which case the picker just closes.
    if (KRQueryCCListViewDelegate* delegate = delegate_.get()) {
        delegate->queryCCListViewWithCompany(company);
    }
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}
