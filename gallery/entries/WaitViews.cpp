// The ticker caught mid-run and the full-screen loading card.
#include "Gallery.h"

#include "Base/Views/KRLoadingView.h"
#include "Base/Views/KRLoopView.h"
#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Window.h"

namespace {

// The gallery renders a second in: at 285 points a second both texts are well inside.
std::unique_ptr<QWidget> ticker() {
    auto window = gallery::shownWindow();
    // The two rows differ in direction: 1 runs from right to left and 0 from left to right, as the
    // note under them says.
    const struct {
        qreal y;
        qint32 direction;
        QColor back;
        QString text;
    } rows[] = {
        {60, 1, QColor(32, 198, 122), QStringLiteral("今日 18:00 前请完成全部取件")},
        {110, 0, QColor(51, 51, 51), QStringLiteral("系统维护通知：今晚停服一小时")},
    };
    for (const auto& row : rows) {
        auto* loop = new KRLoopView(QRectF(0, row.y, 375, 30));
        loop->setBackColor(row.back);
        // Each ticker has a second text waiting behind the one that is to be seen.
        loop->setTickerArrs({row.text, QStringLiteral("下一条")});
        loop->setSpeed(285);
        loop->setDirection(row.direction);
        window->addSubview(loop);
        // Started last, with texts, speed and direction set and the view in its window.
        loop->start();
    }
    auto* note = new ui::Label(QRectF(15, 150, 345, 20));
    note->setFont(fonts::systemFont(13));
    note->setTextColor(QColor(153, 153, 153));
    note->setText(QStringLiteral("上：从右向左；下：从左向右"));
    window->addSubview(note);
    return window;
}

std::unique_ptr<QWidget> loading() {
    auto window = gallery::shownWindow();
    auto* under = new ui::Label(QRectF(15, 100, 345, 24));
    under->setFont(fonts::systemFont(16));
    under->setText(QStringLiteral("被遮住的页面"));
    window->addSubview(under);
    // No window is passed and no pointer is kept, so the entry's window has to exist before this
    // line for the card to land on it.
    new KRLoadingView();  // puts itself on the key window
    return window;
}

// The pictures depend on the second main lets pass after the build.
const gallery::Registrar e1("shared/loop-view", "two tickers mid-run, both directions", ticker);
const gallery::Registrar e2("shared/loading-view", "dimmed screen with the spinner card", loading);

}  // namespace
