/*
 * Builds and updates a table's placeholder page without keeping any state of its own: the page is
 * a direct child of the table, found by object name, and its parts are found by tag. The add forms
 * build on one another, each longer one calling a shorter one and then placing its own part under
 * the last, so a page holds only the parts its form knows. The set forms change whatever parts
 * they find. Button actions go through setButtonAction() in both cases.
 */
#include "TableViewDefaultPage.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

#include <QPointer>
#include <QtMath>

namespace {

constexpr qint64 kImageTag = 100;
constexpr qint64 kTitleTag = 101;
constexpr qint64 kSubTitleTag = 102;
constexpr qint64 kButtonTag = 103;
// pageOf() searches for this object name, so a page is attached by naming it, and one whose name
// is cleared is no longer the table's page.
const char* const kPageName = "VoDefaultPageView";
const QColor kTextColor(188, 188, 188);
const QColor kPageGreen(32, 198, 122);

ui::View* pageOf(ui::TableView* table) {
    return table ? table->findChild<ui::View*>(kPageName, Qt::FindDirectChildrenOnly) : nullptr;
}

ui::AttributedText titleText(const QString& text) {
    ui::ParagraphStyle style;
    style.lineSpacing = 5;
    style.lineBreak = ui::LineBreak::CharWrap;
    style.alignment = Qt::AlignHCenter;
    return {text, fonts::systemFont(14), kTextColor, style};
}

// Every action of the page is registered under the table, so a later set form replaces
// it whichever form added it; a target only gates the call.
void setButtonAction(ui::Button* button, ui::TableView* table,
                     const TableViewDefaultPage::Action& action, QObject* target) {
    // Without this a second call would leave the former action registered beside the new one, and
    // a tap would run both. An empty action thus leaves the button with none.
    button->removeActions(table);
    if (!action) {
        return;
    }
    if (!target) {
        button->addAction(ui::ControlEvent::TouchUpInside, table, action);
        return;
    }
    // The guard turns null when the target is destroyed, and a tap then does nothing; the table
    // stays the owner under which the action is removed later.
    button->addAction(ui::ControlEvent::TouchUpInside, table,
                      [action, guard = QPointer<QObject>(target)] {
                          if (guard) {
                              action();
                          }
                      });
}

}  // namespace

ui::View* TableViewDefaultPage::defaultPageView(ui::TableView* table) {
    if (!table) {
        return nullptr;
    }
    table->setSeparatorStyle(ui::SeparatorStyle::None);
    return pageOf(table);
}

// Replacing leaves the old page among the table's subviews and only takes its name away. The name
// is cleared before the new one is set, so passing the current page again keeps it. A null page
// just detaches the old one; with a page given, the table must not be null.
void TableViewDefaultPage::setDefaultPageView(ui::TableView* table, ui::View* page) {
    if (ui::View* old = pageOf(table)) {
        old->setObjectName(QString());
    }
    if (page) {
        page->setObjectName(kPageName);
        table->addSubview(page);
    }
}

void TableViewDefaultPage::addDefaultPageWithImageName(ui::TableView* table,
                                                       const QString& imageName,
                                                       const QString& title) {
    if (!table || pageOf(table)) {
        return;
    }
    const qreal width = ui::Screen::width();
    auto* page = new ui::View(QRectF(0, 0, width, 305));
    page->setHidden(true);

    auto* image = new ui::Button(QRectF(0, 53, width, 155));
    image->setTag(kImageTag);
    image->setImage(ui::Image::named(imageName));
    image->setAdjustsImageWhenHighlighted(false);
    page->addSubview(image);

    const ui::AttributedText text = titleText(title);
    const qreal textWidth = width - 30;
    // Measured at the label's own width so that the wrapping agrees, then cut to a whole number
    // plus one: 33.4 gives 34, and an exact 34 gives 35.
    const qreal height =
        qFloor(ui::TextLayout::boundingSize(title, text.font, textWidth, text.paragraph).height()) +
        1;
    auto* label = new ui::Label(QRectF(15, image->frame().bottom() + 10, textWidth, height));
    label->setTag(kTitleTag);
    label->setNumberOfLines(0);
    label->setAttributedText(text);
    page->addSubview(label);

    setDefaultPageView(table, page);
}

void TableViewDefaultPage::addDefaultPageWithImageName(ui::TableView* table,
                                                       const QString& imageName,
                                                       const QString& title,
                                                       const QString& subTitle) {
    // The shorter form makes this check too, but returns silently; without it here a second
    // subtitle would be added to the page already there.
    if (!table || pageOf(table)) {
        return;
    }
    addDefaultPageWithImageName(table, imageName, title);
    ui::View* page = pageOf(table);
    const QRectF above = page->viewWithTag(kTitleTag)->frame();
    auto* label = new ui::Label(QRectF(15, above.bottom() + 8, page->frame().width() - 30, 14));
    label->setTag(kSubTitleTag);
    label->setFont(fonts::systemFont(14));
    label->setTextColor(kTextColor);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(subTitle);
    page->addSubview(label);
}

void TableViewDefaultPage::addDefaultPageWithImageName(
    ui::TableView* table, const QString& imageName, const QString& title, const QString& subTitle,
    const QString& btnImage, const QString& btnTitle, Action btnAction) {
    addDefaultPageWithImageName(table, imageName, title, subTitle, btnImage, btnTitle,
                                std::move(btnAction), nullptr);
}

void TableViewDefaultPage::addDefaultPageWithImageName(
    ui::TableView* table, const QString& imageName, const QString& title, const QString& subTitle,
    const QString& btnImage, const QString& btnTitle, Action btnAction, QObject* target) {
    if (!table || pageOf(table)) {
        return;
    }
    addDefaultPageWithImageName(table, imageName, title, subTitle);
    ui::View* page = pageOf(table);
    const QRectF above = page->viewWithTag(kSubTitleTag)->frame();
    // Half of 135 is 67.5, which centres the button: on a page 375 wide it starts at 120.
    auto* button =
        new ui::Button(QRectF(page->frame().width() / 2 - 67.5, above.bottom() + 20, 135, 30));
    button->setTag(kButtonTag);
    button->setBorder(1, kPageGreen);
    button->setCornerRadius(15);
    button->setClipsToBounds(true);
    button->setTitle(btnTitle);
    button->setTitleColor(kPageGreen);
    button->setTitleFont(fonts::systemFont(14));
    if (!btnImage.isEmpty()) {
        button->setBackgroundImage(ui::Image::named(btnImage));
    }
    button->setHidden(btnTitle.isEmpty());
    setButtonAction(button, table, btnAction, target);
    page->addSubview(button);
}

void TableViewDefaultPage::setDefaultPageWithImageName(
    ui::TableView* table, const QString& imageName, const QString& title, const QString& subTitle,
    const QString& btnImage, const QString& btnTitle, Action btnAction) {
    setDefaultPageWithImageName(table, imageName, title, subTitle, btnImage, btnTitle,
                                std::move(btnAction), nullptr);
}

// Parts are looked up one by one because a page from a shorter add form, or one given to
// setDefaultPageView(), may lack some; their arguments are then ignored. The title is not measured
// again, so a longer one has only the height worked out for the first.
void TableViewDefaultPage::setDefaultPageWithImageName(
    ui::TableView* table, const QString& imageName, const QString& title, const QString& subTitle,
    const QString& btnImage, const QString& btnTitle, Action btnAction, QObject* target) {
    Q_UNUSED(btnImage);  // the set form keeps the button's background
    ui::View* page = pageOf(table);
    if (!page) {
        return;
    }
    if (auto* image = qobject_cast<ui::Button*>(page->viewWithTag(kImageTag))) {
        image->setImage(imageName.isEmpty() ? ui::Image() : ui::Image::named(imageName));
    }
    if (auto* label = qobject_cast<ui::Label*>(page->viewWithTag(kTitleTag))) {
        label->setAttributedText(titleText(title));
    }
    if (auto* label = qobject_cast<ui::Label*>(page->viewWithTag(kSubTitleTag))) {
        label->setText(subTitle);
    }
    if (auto* button = qobject_cast<ui::Button*>(page->viewWithTag(kButtonTag))) {
        button->setTitle(btnTitle);
        button->setHidden(btnTitle.isEmpty());
        setButtonAction(button, table, btnAction, target);
    }
}
