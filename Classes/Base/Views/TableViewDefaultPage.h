#pragma once

#include <QString>
#include <functional>

namespace ui {
class TableView;
class View;
}  // namespace ui

// The empty-list page a table can carry: an image, a title, an optional subtitle and an
// optional button, found again by tags 100 to 103. It starts hidden; the owning screen
// shows it while its list is empty.
class TableViewDefaultPage {
public:
    using Action = std::function<void()>;

    // Also turns the table's row separators off, page or not.
    static ui::View* defaultPageView(ui::TableView* table);
    static void setDefaultPageView(ui::TableView* table, ui::View* page);

    // Each add form builds the page only when the table has none yet.
    static void addDefaultPageWithImageName(ui::TableView* table, const QString& imageName,
                                            const QString& title);
    static void addDefaultPageWithImageName(ui::TableView* table, const QString& imageName,
                                            const QString& title, const QString& subTitle);
    static void addDefaultPageWithImageName(ui::TableView* table, const QString& imageName,
                                            const QString& title, const QString& subTitle,
                                            const QString& btnImage, const QString& btnTitle,
                                            Action btnAction);
    // Changes the texts, image, button title and action of an existing page (frames stay).
    static void setDefaultPageWithImageName(ui::TableView* table, const QString& imageName,
                                            const QString& title, const QString& subTitle,
                                            const QString& btnImage, const QString& btnTitle,
                                            Action btnAction);
};
