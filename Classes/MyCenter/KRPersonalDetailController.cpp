/*
 * Lists the stored user record in a table of three sections and starts a change of phone or
 * company from its last section. The table is built on first use and calls back into this class
 * for its rows, heights and taps. Values are read from the local user store whenever a cell is
 * filled, so reloading the table is enough to show a changed record. A tap must pass two account
 * checks before it can open anything.
 */
#include "KRPersonalDetailController.h"

#include "Account/KRChangePhoneOldController.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Fonts/Fonts.h"
#include "UI/Image.h"
#include "UI/Label.h"
#include "UI/NavigationController.h"
#include "UI/Screen.h"

namespace krpersonaldetail {

// The section and row numbers below are positions in the table; the rows must keep the order of
// personalTitleArray and of the values in cellForRowAtIndexPath.
constexpr int kChangeSection = 2;
constexpr int kPhoneRow = 0;
constexpr int kCompanyRow = 1;
// The one value of the stored auth field that lets a tap go on; didSelectRowAtIndexPath turns down
// the rest.
constexpr qint64 kApproved = 3;

QColor pageGrey() {
    return QColor(238, 238, 238);
}

}  // namespace krpersonaldetail

KRPersonalDetailController::KRPersonalDetailController() = default;

KRPersonalDetailController::~KRPersonalDetailController() = default;

void KRPersonalDetailController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("个人信息"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    // Filled before the table is added, since the number of titles is the row count of the last
    // section.
    personalTitleArray = {QStringLiteral("手机号码"), QStringLiteral("快递公司"),
                          QStringLiteral("我的工号")};
    view()->addSubview(tableView());
}

void KRPersonalDetailController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Back from a change: the stored record as it now stands.
    tableView()->reloadData();
}

// Creates the table on the first call and returns the same one afterwards. Use this rather than
// tableView_, which is null until then.
ui::TableView* KRPersonalDetailController::tableView() {
    if (!tableView_) {
        const qreal top = kNavBarHeight;
        tableView_ =
            new ui::TableView(QRectF(0, top, ui::Screen::width(), ui::Screen::height() - top));
        tableView_->setBackgroundColor(krpersonaldetail::pageGrey());
        tableView_->setSeparatorColor(QColor(233, 233, 233));
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
        tableView_->setTableFooterView(new ui::View(QRectF(0, 0, ui::Screen::width(), 0)));
    }
    return tableView_;
}

int KRPersonalDetailController::numberOfSectionsInTableView(ui::TableView* tableView) {
    Q_UNUSED(tableView);
    return 3;
}

int KRPersonalDetailController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    // Sections 0 and 1 have one row each, section 2 one per title, so 1 + 1 + 3 = 5 rows in all.
    return section == krpersonaldetail::kChangeSection ? int(personalTitleArray.size()) : 1;
}

ui::TableViewCell* KRPersonalDetailController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                     const ui::IndexPath& path) {
    const QString identifier = QStringLiteral("Cell");
    ui::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Value1, identifier);
        cell->setSelectionStyle(ui::CellSelectionStyle::None);
        cell->setBackgroundColor(Qt::white);
        cell->textLabel()->setFont(fonts::systemFont(16));
        cell->textLabel()->setTextColor(QColor(153, 153, 153));
        cell->detailTextLabel()->setFont(fonts::systemFont(16));
        cell->detailTextLabel()->setTextColor(QColor(51, 51, 51));
    }
    // Both texts are set again for each row, even when empty, because a reused cell still carries
    // those of its former row. Section 0, for example, must clear its detail.
    QString title;
    QString detail;
    switch (path.section) {
        case 0:
            title = QStringLiteral("头像");
            break;
        case 1:
            title = QStringLiteral("身份信息");
            detail = KRValue::textValue(KRLocalUserInfoUtils::getUserName());
            break;
        default: {
            title = personalTitleArray.value(path.row);
            const QString values[] = {KRValue::textValue(KRLocalUserInfoUtils::getUserPhone()),
                                      KRValue::textValue(KRLocalUserInfoUtils::getUserCompany()),
                                      KRValue::textValue(KRLocalUserInfoUtils::getUserWorkId())};
            // Titles and values are matched by row: row 1 shows the company title with the company
            // value. A row outside 0 to 2 gets empty texts rather than a read past the array.
            detail = path.row >= 0 && path.row < 3 ? values[path.row] : QString();
            break;
        }
    }
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(detail);
    return cell;
}

qreal KRPersonalDetailController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                          const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    return path.section == 0 ? 65 : 50;
}

qreal KRPersonalDetailController::heightForHeaderInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    // Must agree with the height of the view made in viewForHeaderInSection. The first section
    // sits directly under the bar, the others after a grey gap of 15.
    return section == 0 ? 0 : 15;
}

ui::View* KRPersonalDetailController::viewForHeaderInSection(ui::TableView* tableView,
                                                             int section) {
    Q_UNUSED(tableView);
    auto* header = new ui::View(QRectF(0, 0, ui::Screen::width(), section == 0 ? 0 : 15));
    header->setBackgroundColor(krpersonaldetail::pageGrey());
    return header;
}

void KRPersonalDetailController::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                         const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    // The account checks come before the row is looked at, so a tap on a row that opens nothing
    // still tells the user why the account is held back. A frozen account gets its own message
    // first, whatever its auth value.
    if (KRLocalUserInfoUtils::userLocked()) {
        MessageHUD::showError(QStringLiteral("您的账户已经被冻结"));
        return;
    }
    if (KRValue::integerValue(KRLocalUserInfoUtils::getUserAuth()) != krpersonaldetail::kApproved) {
        MessageHUD::showError(QStringLiteral("您的身份信息未审核通过，无法使用"));
        return;
    }
    if (path.section != krpersonaldetail::kChangeSection ||
        (path.row != krpersonaldetail::kPhoneRow && path.row != krpersonaldetail::kCompanyRow)) {
        return;
    }
    auto* check = new KRChangePhoneOldController;
    check->setOldPhoneNumber(KRValue::textValue(KRLocalUserInfoUtils::getUserPhone()));
    // Both changes go through the same page; the flag is true for the phone row and false for the
    // company row.
    check->setIsModifyPhone(path.row == krpersonaldetail::kPhoneRow);
    navigationController()->pushViewController(check, true);
}
