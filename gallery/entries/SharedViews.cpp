// Tables, pickers, alerts and sheets, and the app's shared small views.
#include "Gallery.h"

#include "Base/Views/KRGuideView.h"
#include "Base/Views/KRProgressView.h"
#include "Base/Views/KRStarGradeView.h"
#include "Base/Views/MessageHUD.h"
#include "Base/Views/QRCodeGenerator.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "UI/Lists/PickerView.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/ActionSheet.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Text/Label.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"

namespace {

// One object answers for the table and for the picker, so both entries draw from the same made-up
// rows. It keeps no state besides the number of sections; everything else is worked out from the
// index asked for.
class Sample : public QObject,
               public ui::TableViewDataSource,
               public ui::PickerViewDataSource,
               public ui::PickerViewDelegate {
public:
    // The object is shared through sample(), so a change made here for one entry would also be
    // seen by those built after it.
    int sections = 3;
    int numberOfSectionsInTableView(ui::TableView*) override { return sections; }
    int numberOfRowsInSection(ui::TableView*, int) override { return 6; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* t, const ui::IndexPath& p) override {
        // A cell that has scrolled away is taken up again under the identifier "row". Null means
        // none is free, and a new one is made under the same identifier so that it can be found
        // later.
        ui::TableViewCell* cell = t->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = new ui::TableViewCell(ui::TableViewCellStyle::Subtitle, "row");
        }
        // Both texts are set on every call, as a reused cell still carries those of the row it
        // showed before.
        cell->textLabel()->setText(QStringLiteral("订单 %1-%2").arg(p.section).arg(p.row));
        cell->detailTextLabel()->setText(QStringLiteral("寄件人地址 %1 号").arg(p.row + 1));
        return cell;
    }
    QString titleForHeaderInSection(ui::TableView*, int s) override {
        // Section 0 gives "A" and section 2 gives "C", matching the fixed index titles below. With
        // more than three sections the later headers would have no index title.
        return QString(QChar('A' + s));
    }
    QStringList sectionIndexTitlesForTableView(ui::TableView*) override { return {"A", "B", "C"}; }
    bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return true; }
    int numberOfComponentsInPickerView(ui::PickerView*) override { return 2; }
    // Component 0 is the wheel of 30 days, the other the wheel of 12 months; titleForRow makes the
    // same split.
    int numberOfRowsInComponent(ui::PickerView*, int c) override { return c ? 12 : 30; }
    QString titleForRow(ui::PickerView*, int row, int c) override {
        // Rows count from zero and titles from one: row 13 of the first wheel reads "14 日" and row
        // 5 of the second "6 月", the two that picker() selects.
        return c ? QStringLiteral("%1 月").arg(row + 1) : QStringLiteral("%1 日").arg(row + 1);
    }
};

// Made on first use and kept until the program ends, so the plain pointers given to tables and
// pickers stay valid however long their windows live.
Sample& sample() {
    static Sample s;
    return s;
}

std::unique_ptr<QWidget> table() {
    auto window = gallery::shownWindow();
    auto* t = new ui::TableView(window->bounds());
    window->addSubview(t);
    // The data source has to be there before a cell is asked for below, since the cells come from
    // it.
    t->setDataSource(&sample());
    t->setRowHeight(56);
    // One row swiped open to show its delete button.
    if (ui::TableViewCell* cell = t->cellForRowAtIndexPath({0, 1})) {
        // The button is asked for first, because the offset is taken from its width: moving the
        // cell left by exactly that much uncovers the whole button and nothing more.
        cell->deleteButton(QStringLiteral("删除"));
        cell->setSwipeOffset(-cell->deleteButtonWidth());
    }
    return window;
}

std::unique_ptr<QWidget> picker() {
    auto window = gallery::shownWindow();
    // 451 + 216 = 667, so the wheels reach down to the bottom of a window 667 high.
    auto* p = new ui::PickerView(QRectF(0, 451, 375, 216));
    window->addSubview(p);
    p->setDataSource(&sample());
    p->setDelegate(&sample());
    // The selection follows the data source and delegate, as a row can only be chosen once the
    // wheel has rows. Passing false leaves out the animation, so the wheels are at rest at once.
    p->selectRow(13, 0, false);
    p->selectRow(5, 1, false);
    return window;
}

std::unique_ptr<QWidget> alert() {
    auto window = gallery::shownWindow();
    // The cancel title is passed apart from the list of the others; one title in that list makes
    // the two buttons of the description.
    auto* a =
        new ui::AlertView(QStringLiteral("提示"), QStringLiteral("确定要退出登录吗？"), nullptr,
                          QStringLiteral("取消"), {QStringLiteral("确定")}, window.get());
    a->show();
    return window;
}

std::unique_ptr<QWidget> sheet() {
    auto window = gallery::shownWindow();
    // After the title come the cancel text, the destructive text and then the list of the others.
    // That is the order of the arguments, not the order in which the sheet shows its buttons.
    auto* s = new ui::ActionSheet(
        QStringLiteral("选择图片"), nullptr, QStringLiteral("取消"), QStringLiteral("删除照片"),
        {QStringLiteral("拍照"), QStringLiteral("从相册选择")}, window.get());
    s->showInView(window.get());
    return window;
}

std::unique_ptr<QWidget> emptyPage() {
    auto window = gallery::shownWindow();
    auto* t = new ui::TableView(window->bounds());
    window->addSubview(t);
    // The table gets no data source, so nothing but the page stands in it.
    TableViewDefaultPage::addDefaultPageWithImageName(
        t, "default_empty_list", QStringLiteral("暂无订单"), QStringLiteral("下拉可以刷新"), "",
        QStringLiteral("去接单"), {});
    // The page is looked up through its table and therefore has to be added first. It is unhidden
    // by hand, as no list answer arrives here to do it.
    TableViewDefaultPage::defaultPageView(t)->setHidden(false);
    return window;
}

std::unique_ptr<QWidget> hud() {
    auto window = gallery::shownWindow();
    // The message is attached to this entry's window, so it goes away with it before the next
    // entry is built.
    MessageHUD::showSuccess(QStringLiteral("提交成功"), window.get());
    return window;
}

std::unique_ptr<QWidget> guide() {
    auto window = gallery::shownWindow();
    auto* g = KRGuideView::initGuideViewWithPageCount(4);
    // The factory takes only the number of pages, so the size is given afterwards.
    g->setFrame(window->bounds());
    window->addSubview(g);
    return window;
}

std::unique_ptr<QWidget> smallViews() {
    auto window = gallery::shownWindow();
    // Centred in 375 points: (375 - 212) / 2 = 81.5. The stars (154) and the code (87.5) get their
    // left edges in the same way from their widths of 67 and 200.
    auto* arc = new KRProgressView(QRectF(81.5, 40, 212, 212));
    arc->setPercent(0.25f);
    window->addSubview(arc);
    auto* stars = new KRStarGradeView(QRectF(154, 280, 67, 14));
    stars->setProgress(3.7);
    stars->display();
    window->addSubview(stars);
    auto* code = new ui::ImageView(QRectF(87.5, 320, 200, 200));
    code->setBackgroundColor(Qt::white);
    // The image is asked for at 400, twice the view's 200 points, which fits main's default scale
    // of 2.
    code->setImage(QRCodeGenerator::qrImageForString(QStringLiteral("邀请码 A12"), 400));
    window->addSubview(code);
    return window;
}

// The short names can be used again in another file because they are local to this one. The
// registered name is what the command line matches, so "ui/" picks the first four entries, and its
// slash becomes an underscore in the picture's file name.
const gallery::Registrar e1("ui/table", "sections, headers, index, a swiped row", table);
const gallery::Registrar e2("ui/picker", "two wheels", picker);
const gallery::Registrar e3("ui/alert", "two-button alert", alert);
const gallery::Registrar e4("ui/action-sheet", "destructive, others and cancel", sheet);
const gallery::Registrar e5("shared/empty-page", "empty-list page with button", emptyPage);
const gallery::Registrar e6("shared/hud", "success HUD", hud);
const gallery::Registrar e7("shared/guide", "first guide page", guide);
const gallery::Registrar e8("shared/small-views", "progress arc, stars, QR image", smallViews);

}  // namespace
