/*
 * Shows a two-tab strip above a table of sample rewards. The constructor makes the rewards, so the
 * data is complete before the view loads and the table asks for it. Loading the view builds the
 * strip first and then the table, which takes its position from the strip. Which tab is selected
 * is held in no field: it is read back from the tabs' background colours.
 */
#include "KRPrizeListController.h"

#include "MyCenter/Centre/KRPrizeTableViewCell.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <cmath>

namespace krprizelist {

constexpr int kSampleCount = 10;
// The tabs carry 7777 and 7778, in the order of arrayButtons_. The tags are compared with one
// another, so they need to differ, whatever the base.
constexpr qint64 kFirstTag = 7777;
constexpr qreal kStripHeight = 44;

QColor dividerGrey() {
    return QColor(215, 215, 215);
}

}  // namespace krprizelist

// The source is used during construction and not stored, so a caller's function need not outlive
// this call. An empty function is replaced first, since calling one would throw.
KRPrizeListController::KRPrizeListController(std::function<quint32()> random) {
    if (!random) {
        random = [] { return QRandomGenerator::global()->generate(); };
    }
    initWithData(random);
}

KRPrizeListController::~KRPrizeListController() = default;

// Draws one number per row, in row order, so a fixed source gives a predictable list: draws of 7,
// 4 and 1 give 20元, 15元 and 20元.
void KRPrizeListController::initWithData(const std::function<quint32()>& random) {
    for (int i = 0; i < krprizelist::kSampleCount; ++i) {
        arrayPrize_.append(QJsonObject{
            {"title", QStringLiteral("新人接单奖")},
            {"message", QStringLiteral("开发及律师费就打开附件是打开了房间设计费肯定。")},
            {"time", QStringLiteral("2016-02-21————2016-05-21")},
            {"state", (random() & 1u) ? QStringLiteral("20元") : QStringLiteral("15元")},
        });
    }
}

void KRPrizeListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(238, 238, 238));
    adaptNavBarWithBgTag(2, QStringLiteral("活动奖励"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    krCreateForViewTop();
    // Has to follow krCreateForViewTop, because it reads the frame of viewTop, which is null until
    // then.
    krCrateForTableView();
}

// The transparent background is more than looks: onClickWithCheck takes it as the mark of an
// unselected tab. A change of that colour here must be made there too.
void KRPrizeListController::styleTab(ui::Button* tab, bool selected) {
    tab->setBackgroundColor(selected ? QColor(255, 91, 17) : QColor(Qt::transparent));
    tab->setTitleColor(selected ? QColor(Qt::white) : QColor(51, 51, 51));
}

void KRPrizeListController::krCreateForViewTop() {
    using namespace krprizelist;
    const qreal w = view()->bounds().width();
    // The strip stands under the bar, where the list begins.
    viewTop = new ui::View(QRectF(0, kNavBarHeight, w, kStripHeight));
    viewTop->setBackgroundColor(Qt::white);
    // Rounded down to leave a whole column for the divider: at a width of 375 half is 187, so the
    // first tab covers 0 to 187, the divider 187 to 188 and the second tab 188 to 375.
    const qreal half = std::floor(w / 2);
    const QString titles[] = {QStringLiteral("活动进行中"), QStringLiteral("历史活动")};
    for (int i = 0; i < 2; ++i) {
        auto* tab = new ui::Button(QRectF(i == 0 ? 0 : half + 1, 0, half, kStripHeight));
        tab->setTitle(titles[i]);
        tab->setTitleFont(fonts::systemFont(14));
        tab->setTag(kFirstTag + i);
        tab->setAdjustsImageWhenHighlighted(false);
        styleTab(tab, i == 0);
        tab->addAction(ui::ControlEvent::TouchUpInside, this,
                       [this, tab] { onClickWithCheck(tab); });
        viewTop->addSubview(tab);
        arrayButtons_ << tab;
    }
    auto* divider = new ui::View(QRectF(half, 0, 1, kStripHeight));
    divider->setBackgroundColor(dividerGrey());
    viewTop->addSubview(divider);
    auto* bottomLine = new ui::View(QRectF(0, kStripHeight - 0.5, w, 1));
    bottomLine->setBackgroundColor(dividerGrey());
    viewTop->addSubview(bottomLine);
    view()->addSubview(viewTop);
}

void KRPrizeListController::onClickWithCheck(ui::Button* tab) {
    if (tab->backgroundColor() != QColor(Qt::transparent)) {
        return;  // already the selected tab
    }
    // Restyles both tabs in one pass, so the old selection is cleared as the new one is set and
    // one tab stays selected.
    for (ui::Button* each : arrayButtons_) {
        styleTab(each, each->tag() == tab->tag());
    }
}

void KRPrizeListController::krCrateForTableView() {
    const QRectF strip = viewTop->frame();
    // Takes what is left below the strip, so a change of the bar or strip height moves the table
    // along with it.
    prizeTableView_ = new ui::TableView(QRectF(0, strip.bottom(), view()->bounds().width(),
                                               view()->bounds().height() - strip.bottom()));
    prizeTableView_->setBackgroundColor(Qt::white);
    prizeTableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    prizeTableView_->setDataSource(this);
    prizeTableView_->setDelegate(this);
    view()->addSubview(prizeTableView_);
}

int KRPrizeListController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(arrayPrize_.size());
}

ui::TableViewCell* KRPrizeListController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                const ui::IndexPath& path) {
    const QString identifier = QStringLiteral("prizeTableViewCell");
    auto* cell = qobject_cast<KRPrizeTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(identifier));
    // A reused cell already has its colours and selection style; just the reward has to be set
    // again, which is done below for new and reused cells alike.
    if (!cell) {
        cell = new KRPrizeTableViewCell(identifier);
        cell->setBackgroundColor(Qt::transparent);
        cell->setSelectionStyle(ui::CellSelectionStyle::Gray);
    }
    cell->setCellForPrize(arrayPrize_.at(path.row).toObject());
    return cell;
}

qreal KRPrizeListController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                     const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    // Matches the layout in KRPrizeTableViewCell, whose bottom line ends at 67.5 + 0.5 = 68.
    // Change the two together.
    return 68;
}

void KRPrizeListController::didSelectRowAtIndexPath(ui::TableView* tableView,
                                                    const ui::IndexPath& path) {
    // Drops the selection at once, so the grey highlight does not stay on the tapped row.
    tableView->deselectRowAtIndexPath(path);
}
