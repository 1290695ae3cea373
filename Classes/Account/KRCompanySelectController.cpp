/*
 * Fetches the courier companies and shows them two to a row in a table, then acts on the one
 * tapped. Each appearance sends a request; its reply comes back through interface(), which hands
 * the list to reloadCompanys, and the table then asks this class for rows and cells. companys_ is
 * the state behind it all: the row count, the cell contents and the tap handling index into it, so
 * a change to it must be followed by reloadData. A tap travels from the item's gesture recognizer
 * to didSelectItemAtIndex.
 */
#include "KRCompanySelectController.h"

#include "Account/Certification/KRNetworkSelectedController.h"
#include "Account/KRCourierCompanyCell.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Model/KRSelfInfomation.h"
#include "Network/KRInterface.h"

#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

namespace krcompanyselect {

const QString kItemIdentifier = QStringLiteral("COMPANYITEM");

}  // namespace krcompanyselect

KRCompanySelectController::KRCompanySelectController() = default;

KRCompanySelectController::~KRCompanySelectController() = default;

void KRCompanySelectController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    adaptNavBarWithBgTag(2, QStringLiteral("您所在的快递公司"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));

    const qreal w = ui::Screen::width();
    const qreal top = kNavBarHeight;
    // The table is created here and not in the constructor, so reloadCompanys and itemAtIndex,
    // which use collectionView_ unconditionally, may be called only after the view has loaded.
    collectionView_ = new ui::TableView(QRectF(0, top, w, ui::Screen::height() - top));
    collectionView_->setBackgroundColor(Qt::white);
    collectionView_->setSeparatorStyle(ui::SeparatorStyle::None);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    // QMarginsF takes left, top, right, bottom, so this is 15 of extra room below the last row.
    collectionView_->setContentInset(QMarginsF(0, 0, 0, 15));
    // A table row holds two companies, so selecting a row could not tell which was meant; the
    // items' own tap recognizers do that instead.
    collectionView_->setAllowsSelection(false);
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    auto* footer = new ui::View(QRectF(0, 0, w, 20));
    auto* footerLabel = new ui::Label(QRectF(0, 10, w, 20));
    footerLabel->setText(QStringLiteral("各大快递公司陆续驻入中.."));
    footerLabel->setFont(fonts::systemFont(12));
    footerLabel->setTextColor(QColor(153, 153, 153));
    footerLabel->setTextAlignment(Qt::AlignCenter);
    footer->addSubview(footerLabel);
    collectionView_->setTableFooterView(footer);
    view()->addSubview(collectionView_);
}

void KRCompanySelectController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    requestCompanyData();
}

void KRCompanySelectController::requestCompanyData() {
    // The request is kept in interfaceCompany_ so that interface() can match the reply against it.
    KRInterface::interfaceIn(interfaceCompany_, this)->interfaceWithType(0x07, {});
}

void KRCompanySelectController::interface(KRInterface* interface, const KRResult& result,
                                          const KRError& error) {
    // Replies are told apart by pointer: one that does not come from the request held now is
    // dropped and cannot overwrite the list.
    if (!interface || interface != interfaceCompany_.get()) {
        return;
    }
    // On an error companys_ is left alone, so a grid loaded earlier stays on screen under the
    // message.
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    reloadCompanys(result ? result->value(QStringLiteral("corList")) : QJsonValue());
}

void KRCompanySelectController::reloadCompanys(const QJsonValue& corList) {
    companys_.clear();
    for (const QJsonObject& entry : KRValue::dictionariesOf(corList)) {
        companys_.append(KRCompanyModel::companyModeloWithDict(entry));
    }
    collectionView_->reloadData();
}

int KRCompanySelectController::numberOfItems() const {
    const int n = int(companys_.size());
    // Rounds up to a full row: 5 companies give 5 + 1 = 6 items and thus 3 rows, 4 stay 4 and 2
    // rows, and 0 gives no row.
    return n + n % 2;
}

int KRCompanySelectController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return numberOfItems() / kColumns;
}

qreal KRCompanySelectController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                         const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return KRCourierCompanyCell::kHeight;
}

ui::TableViewCell* KRCompanySelectController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                    const ui::IndexPath& path) {
    ui::TableViewCell* line =
        tableView->dequeueReusableCellWithIdentifier(krcompanyselect::kItemIdentifier);
    const qreal half = ui::Screen::width() / 2;
    if (!line) {
        line = new ui::TableViewCell(ui::TableViewCellStyle::Default,
                                     krcompanyselect::kItemIdentifier);
        line->setSelectionStyle(ui::CellSelectionStyle::None);
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new KRCourierCompanyCell(
                QRectF(column * half, 0, half, KRCourierCompanyCell::kHeight));
            // The tag is how viewWithTag finds the item of a column again, here when the row is
            // reused and in itemAtIndex; the three places must keep the same column + 1 rule.
            item->setTag(column + 1);
            item->addGestureRecognizer(
                new ui::TapGestureRecognizer([this, item](ui::GestureRecognizer*) {
                    // The index is read from the item when the tap comes, not captured here,
                    // because a reused row shows other companies later while its recognizers stay
                    // the same.
                    didSelectItemAtIndex(int(item->index()));
                }));
            line->contentView()->addSubview(item);
        }
    }
    const int n = int(companys_.size());
    for (int column = 0; column < kColumns; ++column) {
        auto* item =
            static_cast<KRCourierCompanyCell*>(line->contentView()->viewWithTag(column + 1));
        // With 5 companies, row 2 column 1 gives 2 * 2 + 1 = 5, which is not below n, so that item
        // gets no company and becomes the filler.
        const int index = path.row * kColumns + column;
        // The count must be set before setupCellStyleWithIndex, which uses it to recognise the
        // filler and the last line.
        item->setModelcounts(n);
        item->setCompany(index < n ? std::optional(companys_.at(index)) : std::nullopt);
        item->setupCellStyleWithIndex(index);
    }
    return line;
}

KRCourierCompanyCell* KRCompanySelectController::itemAtIndex(int index) const {
    // Reverses the index arithmetic of cellForRowAtIndexPath: index 3 is row 1 and tag 2.
    ui::TableViewCell* line = collectionView_->cellForRowAtIndexPath({0, index / kColumns});
    return line ? static_cast<KRCourierCompanyCell*>(
                      line->contentView()->viewWithTag(index % kColumns + 1))
                : nullptr;
}

void KRCompanySelectController::didSelectItemAtIndex(int index) {
    if (index < 0 || index >= companys_.size()) {
        return;  // the filler
    }
    // A copy, since the delegate called below could cause a reload, and that clears companys_.
    const KRCompanyModel company = companys_.at(index);
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    // The shared record is written before the delegate is told, so the delegate already finds the
    // new company there.
    record.underCompany = company.companyName;
    record.underCompanyId = company.companyID();
    if (KRCompanySelestControllerDelegate* delegate = delegate_.get()) {
        delegate->KRCSCD_companySelect(this, company);
    }
    // Without either flag nothing here leaves the screen; moving on is then up to the delegate.
    if (!isFromCompleteInfo_ && !isFromPersonalDetailInfo_) {
        return;
    }
    auto* sites = new KRNetworkSelectedController;
    // Should both flags be set, the complete-info one wins and only it is passed on to the site
    // picker.
    if (isFromCompleteInfo_) {
        sites->setIsFromCompleteInfo(true);
    } else {
        sites->setIsFromPersonalDetailInfo(true);
    }
    navigationController()->pushViewController(sites, true);
}
