// The toolkit's views and controls on one screen.
#include "Gallery.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/PageControl.h"
#include "UI/Controls/ProgressView.h"
#include "UI/Controls/SegmentedControl.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Text/TextView.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"

namespace {

// Builds one window that shows the toolkit's labels, buttons, indicators and text inputs together,
// for checking their drawing by eye. The views are created one after another, set up, and handed
// to the window with addSubview, top to bottom. Frames are absolute and laid out for a width of
// 375: a margin of 15, 345 of content and 15 again. Nothing is wired to an action, so the values
// set here are what the screen first shows.
std::unique_ptr<QWidget> controls() {
    auto window = gallery::shownWindow();
    // A borrowed pointer for adding views. It stays good when the window is returned, as moving
    // the unique_ptr does not move the window itself.
    ui::View* page = window.get();

    auto* title = new ui::Label(QRectF(15, 30, 345, 24));
    title->setFont(fonts::boldSystemFont(18));
    title->setTextColor(QColor(51, 51, 51));
    title->setTextAlignment(Qt::AlignHCenter);
    title->setText(QStringLiteral("控件一览"));
    page->addSubview(title);

    auto* paragraph = new ui::Label(QRectF(15, 62, 345, 60));
    ui::AttributedText text;
    // Font, colour and paragraph style travel inside the attributed text, whereas the title above
    // sets them on the label.
    text.text =
        QStringLiteral("多行文字，行距 5 点，居中对齐，按字符换行：取件员接单后前往寄件人处取件。");
    text.font = fonts::systemFont(14);
    text.color = QColor(102, 102, 102);
    text.paragraph.lineSpacing = 5;
    text.paragraph.alignment = Qt::AlignHCenter;
    text.paragraph.lineBreak = ui::LineBreak::CharWrap;
    paragraph->setAttributedText(text);
    // Zero means no line limit, so the paragraph can wrap within its 60 points.
    paragraph->setNumberOfLines(0);
    page->addSubview(paragraph);

    auto* button = new ui::Button(QRectF(15, 132, 165, 40));
    button->setBackgroundColor(QColor(32, 198, 122));
    button->setCornerRadius(4);
    button->setTitle(QStringLiteral("确定"));
    page->addSubview(button);

    // The second button starts at 195 = 15 + 165 + 15 and ends at 360, in line with the wide
    // controls.
    auto* outlined = new ui::Button(QRectF(195, 132, 165, 40));
    outlined->setBorder(1, QColor(32, 198, 122));
    // Half of the height of 40, which makes the ends full half circles.
    outlined->setCornerRadius(20);
    outlined->setClipsToBounds(true);
    outlined->setTitle(QStringLiteral("查看订单"));
    outlined->setTitleColor(QColor(32, 198, 122));
    outlined->setImage(ui::Image::named("home_close_green"));
    page->addSubview(outlined);

    auto* segments = new ui::SegmentedControl({"今天", "本周", "本月"});
    segments->setFrame(QRectF(15, 186, 258, 28));
    segments->setTintColor(QColor(32, 198, 122));
    // Indices start at 0, so this picks the middle segment.
    segments->setSelectedSegmentIndex(1);
    page->addSubview(segments);

    auto* spinner = new ui::ActivityIndicator(ui::ActivityIndicator::Style::Gray);
    // Centred on the segments beside it: 190 + 10 and 186 + 14 both give 200. The segments end at
    // 273, clear of its left edge.
    spinner->setFrame(QRectF(300, 190, 20, 20));
    spinner->startAnimating();
    page->addSubview(spinner);

    auto* progress = new ui::ProgressView(QRectF(15, 230, 345, 2));
    progress->setProgressTintColor(QColor(32, 198, 122));
    // Fills 0.6 × 345 = 207 points of the bar.
    progress->setProgress(0.6f);
    page->addSubview(progress);

    auto* dots = new ui::PageControl(QRectF(15, 240, 345, 30));
    // The page count goes in first, so that page 1, the second dot, is within range when it is
    // set.
    dots->setNumberOfPages(4);
    dots->setCurrentPage(1);
    dots->setPageIndicatorTintColor(QColor(221, 221, 221));
    dots->setCurrentPageIndicatorTintColor(QColor(0, 204, 153));
    page->addSubview(dots);

    auto* empty = new ui::TextField(QRectF(15, 282, 345, 40));
    empty->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    empty->setPlaceholder(QStringLiteral("请输入手机号"));
    page->addSubview(empty);

    auto* filled = new ui::TextField(QRectF(15, 332, 345, 40));
    filled->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    // The clear button shows although the field is not being edited.
    filled->setClearButtonMode(ui::TextField::ClearButtonMode::Always);
    filled->setText(QStringLiteral("13800000000"));
    page->addSubview(filled);

    auto* secret = new ui::TextField(QRectF(15, 382, 345, 40));
    secret->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    secret->setSecureTextEntry(true);
    secret->setText(QStringLiteral("secret"));
    page->addSubview(secret);

    auto* notes = new ui::TextView(QRectF(15, 432, 345, 42));
    notes->setBackgroundColor(Qt::white);
    notes->setContentInset(QMarginsF(5, 5, 5, 5));
    // Between one and five lines are allowed. The sample has three, so the box should grow beyond
    // its initial 42 points, and the next view starts at 600 to leave it room.
    notes->setLineLimits(1, 5);
    notes->setText(QStringLiteral("会随文字增高的输入框\n第二行\n第三行"));
    page->addSubview(notes);

    auto* placeholder = new ui::ImageView(ui::Image::named("a_picture_not_drawn_yet"));
    placeholder->setFrame(QRectF(15, 600, 24, 24));
    page->addSubview(placeholder);
    auto* note = new ui::Label(QRectF(48, 600, 300, 24));
    note->setFont(fonts::systemFont(13));
    note->setTextColor(QColor(153, 153, 153));
    note->setText(QStringLiteral("缺少的图片显示为占位图"));
    page->addSubview(note);
    return window;
}

// The builder is passed as a plain function, so it has to be declared above this line.
const gallery::Registrar entry("ui/controls", "labels, buttons, controls and text inputs",
                               controls);

}  // namespace
