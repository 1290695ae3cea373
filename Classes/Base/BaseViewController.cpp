/*
 * Builds and dresses the bar at the top of a screen, then switches it between its normal content
 * and a connecting state. viewDidLoad creates the bar and all its children once, and the adapt and
 * update methods fill and place them later, loading the view first if needed. Colours flow from
 * the scheme table through applyScheme into the screen's colour fields, which the item methods
 * read when they run, so the scheme has to be set before the items. Frames depend on order too:
 * the second button on either side is placed from the frame of the first. Taps reach the screen
 * through virtual hooks, and the wish for the pan-back is kept here and handed to the stack again
 * at each appearance.
 */
#include "BaseViewController.h"

#include "Base/BaseNavController.h"
#include "Base/CustomStringUtils.h"
#include "Base/Extensions/MultipleConstraints.h"
#include "Base/Extensions/ViewExtensions.h"
#include "Base/Utils/CustomSizeUtils.h"

#include "Analytics/Analytics.h"
#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "Reachability/Reachability.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/SegmentedControl.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

#include <QPainter>
#include <QPointer>

namespace {

const QString kConnectingText = QStringLiteral("连接中...");
constexpr qreal kSegmentWidth = 86;
constexpr qreal kSegmentHeight = 28;
constexpr qreal kSegmentBottomPadding = 10;

// The channels run from 0 to 255 but alpha from 0 to 1, so 0.4 gives a colour that is 40 percent
// opaque.
QColor rgb(int r, int g, int b, qreal alpha = 1) {
    QColor c(r, g, b);
    c.setAlphaF(float(alpha));
    return c;
}

// One row per scheme tag; an invalid colour leaves the screen's colour as it was.
struct Scheme {
    qint64 tag;
    QColor background, title, separator, itemNormal, itemHighlighted, firstRight;
};

// The table is static, so the returned row stays valid for the life of the program. A tag outside
// 1 to 6 gives null, which applyScheme takes as "change nothing".
const Scheme* schemeFor(qint64 tag) {
    static const Scheme schemes[] = {
        {1, rgb(167, 10, 10), Qt::white, rgb(133, 11, 11), Qt::white, rgb(255, 255, 255, 0.4),
         QColor()},
        {2, rgb(8, 36, 56), Qt::white, QColor(), Qt::white, Qt::white, rgb(122, 153, 175)},
        {3, rgb(37, 82, 114), Qt::white, QColor(), Qt::white, Qt::white, Qt::white},
        {4, rgb(247, 247, 247), rgb(51, 51, 51), rgb(170, 170, 170), rgb(32, 198, 122),
         rgb(242, 206, 206), QColor()},
        {5, rgb(250, 250, 250), rgb(33, 33, 33), rgb(128, 128, 128), rgb(214, 44, 44),
         rgb(242, 206, 206), QColor()},
        {6, rgb(30, 30, 30), Qt::white, QColor(), Qt::white, Qt::white, QColor()},
    };
    for (const Scheme& s : schemes) {
        if (s.tag == tag) {
            return &s;
        }
    }
    return nullptr;
}

// Copies only a valid colour, which makes schemes cumulative on one screen. After scheme 4, scheme
// 2 replaces the background, but its empty separator entry leaves the grey 170, 170, 170 in place.
void keep(QColor& field, const QColor& value) {
    if (value.isValid()) {
        field = value;
    }
}

qreal screenWidth() {
    return ui::Screen::width();
}

qreal titleWidth(const QString& text) {
    return CustomSizeUtils::simpleSizeWithStr(text, fonts::systemFont(15)).width();
}

// The back arrow with a text beside it, drawn into one image per state.
ui::Image arrowWithText(const ui::Image& arrow, const QString& text, const QColor& color,
                        qreal scale) {
    // The text starts 25 points in, after the arrow, so a title just under 55 points wide ends
    // near 80 and a longer one has up to 90. The text box is 65 wide (25 + 65 = 90), and anything
    // longer is cut with an ellipsis on its single line.
    const qreal width = titleWidth(text) < 55 ? 75 : 90;
    return ui::Image::drawn(QSizeF(width, 44), scale, [&](QPainter& painter) {
        arrow.draw(painter, QRectF(QPointF(0, 0), arrow.size()));
        ui::ParagraphStyle style;
        style.lineBreak = ui::LineBreak::TruncatingTail;
        ui::TextLayout::draw(painter, QRectF(25, 13.5, 65, 16), text, fonts::systemFont(15), color,
                             style, 1);
    });
}

}  // namespace

BaseViewController::BaseViewController() = default;

// The reachability observer's closure captures this, so it must be removed before the object goes;
// a later network change would otherwise call into a destroyed screen.
BaseViewController::~BaseViewController() {
    notes::NotificationCenter::defaultCenter().remove(this);
}

void BaseViewController::loadView() {
    auto* v = new ui::View(ui::Screen::bounds());
    v->setBackgroundColor(Qt::white);
    setView(v);
}

// The hook is a pointer to a virtual member, so calling it through this runs the override of the
// actual screen, although the buttons are wired here in the base.
ui::Button* BaseViewController::makeBarButton(void (BaseViewController::*hook)()) {
    auto* button = new ui::Button;
    button->setTitleFont(fonts::systemFont(15));
    button->addAction(ui::ControlEvent::TouchUpInside, this, [this, hook] { (this->*hook)(); });
    return button;
}

void BaseViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Resets the wish to off while loading, so a screen that wants the pan-back must call
    // enableBackGesture after the base viewDidLoad.
    disableBackGesture();
    const qreal w = screenWidth();

    navBarView_ = new ui::View(QRectF(0, 0, w, kNavBarHeight));
    navBarView_->setAutoresizingMask(ui::FlexibleWidth);
    // Index 0 puts the bar at the back of the view, so content the screen adds afterwards lies
    // above it where they overlap.
    view()->insertSubview(navBarView_, 0);

    navLeftBarBtn = makeBarButton(&BaseViewController::onClickLeftItem);
    navBarView_->addSubview(navLeftBarBtn);

    navTitleLabel = new ui::Label;
    navTitleLabel->setFont(fonts::boldSystemFont(17));
    navTitleLabel->setTextAlignment(Qt::AlignHCenter);
    navBarView_->addSubview(navTitleLabel);

    navSecondLeftBarBtn = makeBarButton(&BaseViewController::onClickSecondLeftItem);
    // Stays hidden until updateNavLeftSecondBarBtnShow(true); giving it images does not reveal it.
    navSecondLeftBarBtn->setHidden(true);
    navBarView_->addSubview(navSecondLeftBarBtn);

    navFirstRightBarBtn = makeBarButton(&BaseViewController::onClickFirstRightItem);
    navBarView_->addSubview(navFirstRightBarBtn);

    navSecondRightBarBtn = makeBarButton(&BaseViewController::onClickSecondRightItem);
    navBarView_->addSubview(navSecondRightBarBtn);

    segmentedControl = new ui::SegmentedControl;
    segmentedControl->setHidden(true);
    segmentedControl->addAction(ui::ControlEvent::ValueChanged, this,
                                [this] { onClickSegment(segmentedControl); });
    navBarView_->addSubview(segmentedControl);

    // The text is measured in the 21-point font but drawn in the 19-point one.
    const qreal textWidth =
        CustomSizeUtils::customSizeWithStr(kConnectingText, fonts::systemFont(21), QSizeF(1e6, 21))
            .width();
    // Spinner and text are centred as one group with a 10-point gap. With a screen of 375, a text
    // of 100 and a natural spinner width of 20, the group is 130 wide and starts at (375 - 130) /
    // 2 = 122.5. Vertically the spinner is centred in the 44 points below the top 20.
    activityIndicatorView = new ui::ActivityIndicator(ui::ActivityIndicator::Style::White);
    const QSizeF natural = activityIndicatorView->frame().size();
    activityIndicatorView->setFrame(QRectF((w - (textWidth + natural.width() + 10)) / 2,
                                           20 + (44 - natural.height()) / 2, 22, 22));
    activityIndicatorView->setHidden(true);
    navBarView_->addSubview(activityIndicatorView);

    // Placed from the spinner's final frame, so the spinner must be laid out first. In the example
    // above the spinner is set 22 wide and ends at 144.5, and the text starts at 154.5.
    connectStatusLabel =
        new ui::Label(QRectF(activityIndicatorView->frame().right() + 10, 32, textWidth, 19));
    connectStatusLabel->setFont(fonts::systemFont(19));
    connectStatusLabel->setTextColor(Qt::white);
    connectStatusLabel->setText(kConnectingText);
    connectStatusLabel->setHidden(true);
    navBarView_->addSubview(connectStatusLabel);

    // The result of reachability() is dropped here. The call matters because the method is
    // virtual: a screen overrides it to react to each network change.
    notes::NotificationCenter::defaultCenter().observe(
        reach::kStatusChangedNotification, this,
        [this](const notes::Notification&) { reachability(); });
}

void BaseViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (ui::NavigationController* nav = navigationController()) {
        nav->setNavigationBarHidden(true, false);
    }
    // The pan-back is one for the whole stack: the screen coming up sets it as it wants it.
    applyBackGesture();
}

void BaseViewController::applyScheme(qint64 tag) {
    const Scheme* s = schemeFor(tag);
    if (!s) {
        return;
    }
    keep(navBarBackgroundColor, s->background);
    keep(navBarTextColor, s->title);
    keep(navBarSeparatorColor, s->separator);
    keep(navItemNormalColor, s->itemNormal);
    keep(navItemHighlightedColor, s->itemHighlighted);
    keep(navFirstRightItemColor, s->firstRight);
}

// The order matters: the scheme comes first because title, segments and line all read its colours,
// and the segment array is stored before the two steps that test it. The tag is stored even when
// no scheme matches, and adaptLeftItemWithTitle later picks its arrow by it, so call this before
// dressing the left item.
void BaseViewController::adaptNavBarWithBgTag(qint64 tag, const QString& navTitle,
                                              const QStringList& segmentArray) {
    // Called for its effect, here and at the start of the other methods that touch the bar: it
    // makes sure the view is loaded, since the bar's pointers are null until viewDidLoad has run.
    view();
    applyScheme(tag);
    navBarView_->setBackgroundColor(navBarBackgroundColor);
    currentSegmentArray = segmentArray;
    customBgTag = tag;
    currentTitle = navTitle;
    updateNavBarWithTitle(navTitle);
    updateSegmentControl();
    updateSeparateLine();
}

void BaseViewController::updateNavBarWithTitle(const QString& title) {
    view();
    // Leaves 50 points free on each side for the buttons, so on a screen of 375 the title is 275
    // wide. Without a scheme colour the text falls back to black.
    navTitleLabel->setFrame(QRectF(50, 20, screenWidth() - 100, 40));
    navTitleLabel->setTextAlignment(Qt::AlignHCenter);
    navTitleLabel->setText(title);
    navTitleLabel->setTextColor(navBarTextColor.isValid() ? navBarTextColor : QColor(Qt::black));
}

void BaseViewController::updateSegmentControl() {
    view();
    if (currentSegmentArray.isEmpty()) {
        segmentedControl->setHidden(true);
        return;
    }
    if (navItemNormalColor.isValid()) {
        segmentedControl->setTintColor(navItemNormalColor);
    }
    segmentedControl->setTitleFont(fonts::systemFont(16));
    const qreal w = screenWidth();
    navBarView_->setFrame(QRectF(0, 0, w, kNavBarHeight));
    // A repeated call with the same list finds the counts equal and inserts nothing, so the
    // segments are not doubled.
    if (segmentedControl->numberOfSegments() != currentSegmentArray.size()) {
        for (int i = 0; i < currentSegmentArray.size(); ++i) {
            segmentedControl->insertSegment(currentSegmentArray[i], i, false);
        }
    }
    // The width follows the number of segments, so this must come after the insertion: three
    // segments give 86 * 3 = 258 points. With 10 points below and a height of 28, the control's
    // top lies at 64 - 10 - 28 = 26 in the bar.
    ViewExtensions::setSize(
        segmentedControl,
        QSizeF(kSegmentWidth * segmentedControl->numberOfSegments(), kSegmentHeight));
    MultipleConstraints::alignCenterSubview(navBarView_, segmentedControl,
                                            BottomPadding{kSegmentBottomPadding});
    segmentedControl->setHidden(false);
}

void BaseViewController::updateSeparateLine() {
    if (!navBarSeparatorColor.isValid()) {
        return;
    }
    ui::View* screen = view();
    // Without segments the half-point line runs from 63.5 to 64, just inside the bar's lower edge.
    const qreal y = currentSegmentArray.isEmpty() ? 63.5 : 107.5;
    auto* line = new ui::View(QRectF(0, y, screen->frame().width(), 0.5));
    line->setBackgroundColor(navBarSeparatorColor);
    screen->addSubview(line);
    MultipleConstraints::resetSubViewWidthEqualToSuperView(screen, line);
}

void BaseViewController::adaptLeftItemWithNormalImage(const ui::Image& normal,
                                                      const ui::Image& highlighted) {
    view();
    if (normal.isNull()) {
        navLeftBarBtn->setHidden(true);
        return;
    }
    navLeftBarBtn->setImage(normal, ui::StateNormal);
    navLeftBarBtn->setImage(highlighted, ui::StateHighlighted);
    // The extra 40 points widen the touch area beyond the picture: an image 12 wide gives a button
    // of 52.
    navLeftBarBtn->setFrame(QRectF(0, 20, normal.size().width() + 40, 44));
}

void BaseViewController::adaptLeftItemWithTitle(const QString& title, bool backArrow) {
    view();
    if (CustomStringUtils::isBlankString(title)) {
        navLeftBarBtn->setHidden(true);
        return;
    }
    navLeftBarBtn->setTitleColor(navItemNormalColor, ui::StateNormal);
    navLeftBarBtn->setTitleColor(navItemHighlightedColor, ui::StateHighlighted);
    // Without an arrow the text is a real button title, coloured per state by the two calls above.
    // With an arrow, text and arrow are drawn together into one image per state, so the colours
    // are baked in and a later scheme change does not reach them until this is called again.
    if (!backArrow) {
        navLeftBarBtn->setTitle(title);
        navLeftBarBtn->setFrame(QRectF(0, 20, titleWidth(title) + 30, 44));
        return;
    }
    QString arrow, arrowSelected;
    // The arrow has to stand out from the bar: white on the dark red of scheme 1, red on the
    // near-white backgrounds of schemes 4 and 5.
    if (customBgTag == 1) {
        arrow = QStringLiteral("nav_back_white.png");
        arrowSelected = QStringLiteral("nav_back_white_selected.png");
    } else if (customBgTag == 4 || customBgTag == 5) {
        arrow = QStringLiteral("nav_back_red.png");
        arrowSelected = QStringLiteral("nav_back_red_selected.png");
    }
    const ui::Image normal =
        arrowWithText(ui::Image::named(arrow), title, navItemNormalColor, ui::Screen::scale());
    const ui::Image highlighted =
        arrowWithText(ui::Image::named(arrowSelected), title, navItemHighlightedColor, 2);
    navLeftBarBtn->setImage(normal, ui::StateNormal);
    navLeftBarBtn->setImage(highlighted, ui::StateHighlighted);
    navLeftBarBtn->setFrame(QRectF(0, 20, normal.size().width(), 44));
}

void BaseViewController::updateNavLeftSecondBarBtnWithNormalImage(const ui::Image& normal,
                                                                  const ui::Image& highlighted) {
    view();
    // Giving the images hides the button again, so updateNavLeftSecondBarBtnShow(true) has to come
    // after this call. The frame starts where the left button ends, so the left item must be
    // dressed first.
    navSecondLeftBarBtn->setHidden(true);
    navSecondLeftBarBtn->setImage(normal, ui::StateNormal);
    navSecondLeftBarBtn->setImage(highlighted, ui::StateHighlighted);
    navSecondLeftBarBtn->setFrame(
        QRectF(navLeftBarBtn->frame().right(), 20, normal.size().width() + 40, 44));
}

void BaseViewController::updateNavLeftSecondBarBtnShow(bool show) {
    view();
    navSecondLeftBarBtn->setHidden(!show);
}

void BaseViewController::adaptFirstRightItemWithTitle(const QString& title) {
    view();
    if (CustomStringUtils::isBlankString(title)) {
        // The fade may outlive the screen, so the callbacks hold a guarded pointer, which becomes
        // null when the button is deleted, instead of this.
        QPointer<ui::Button> button(navFirstRightBarBtn);
        ui::View::animate(
            0.3, [button] { button->setAlpha(0); },
            [button](bool finished) {
                // A title given during the fade stopped it; the button then stays.
                if (button && finished) {
                    // Hidden takes over from the zero alpha, and the alpha goes back to 1 so that
                    // the button is opaque whenever it is unhidden.
                    button->setHidden(true);
                    button->setAlpha(1);
                }
            });
        return;
    }
    navFirstRightBarBtn->setHidden(false);
    navFirstRightBarBtn->setAlpha(1);
    navFirstRightBarBtn->setTitle(title);
    if (navFirstRightItemColor.isValid()) {
        navFirstRightBarBtn->setTitleColor(navFirstRightItemColor, ui::StateNormal);
        navFirstRightBarBtn->setTitleColor(navFirstRightItemColor, ui::StateHighlighted);
    }
    // The button sits flush with the right edge, with 30 points of padding around the text: a
    // title of 45 on a screen of 375 gives a width of 75 at x = 300.
    const qreal t = titleWidth(title);
    navFirstRightBarBtn->setFrame(QRectF(screenWidth() - (t + 30), 20, t + 30, 44));
}

void BaseViewController::adaptFirstRightItemWithNormalImage(const ui::Image& normal,
                                                            const ui::Image& highlighted) {
    view();
    if (normal.isNull()) {
        navFirstRightBarBtn->setHidden(true);
        return;
    }
    navFirstRightBarBtn->setHidden(false);
    // A blank title may have started fading the button out; this brings it back to full opacity.
    navFirstRightBarBtn->setAlpha(1);
    navFirstRightBarBtn->setImage(normal, ui::StateNormal);
    navFirstRightBarBtn->setImage(highlighted, ui::StateHighlighted);
    const qreal i = normal.size().width();
    navFirstRightBarBtn->setFrame(QRectF(screenWidth() - i - 30, 20, i + 30, 44));
}

void BaseViewController::setFirstRightItemEnabled(bool enabled) {
    view();
    navFirstRightBarBtn->setEnabled(enabled);
}

void BaseViewController::adaptSecondRightItemWithTitle(const QString& title) {
    view();
    if (CustomStringUtils::isBlankString(title)) {
        navSecondRightBarBtn->setHidden(true);
        return;
    }
    navSecondRightBarBtn->setHidden(false);
    navSecondRightBarBtn->setTitle(title);
    navSecondRightBarBtn->setTitleColor(navItemNormalColor, ui::StateNormal);
    navSecondRightBarBtn->setTitleColor(navItemHighlightedColor, ui::StateHighlighted);
    const qreal t = titleWidth(title);
    // The first right button's width decides the position, so dress that one first and call this
    // again if its width changes. With a first button of 90 and a text of 40 on a screen of 375,
    // this one is 70 wide at 375 - 90 - 70 = 215.
    const qreal f = navFirstRightBarBtn->frame().width();
    navSecondRightBarBtn->setFrame(QRectF(screenWidth() - f - (t + 30), 20, t + 30, 44));
}

void BaseViewController::adaptSecondRightItemWithNormalImage(const ui::Image& normal,
                                                             const ui::Image& highlighted) {
    view();
    if (normal.isNull()) {
        navSecondRightBarBtn->setHidden(true);
        return;
    }
    navSecondRightBarBtn->setHidden(false);
    navSecondRightBarBtn->setImage(normal, ui::StateNormal);
    navSecondRightBarBtn->setImage(highlighted, ui::StateHighlighted);
    const qreal i = normal.size().width();
    const qreal f = navFirstRightBarBtn->frame().width();
    // Unlike the first right item, the button is exactly as wide as its image, and the 15 points
    // are a gap before the first button. An image of 20 beside a first button of 90 on a screen of
    // 375 spans 250 to 270, and the first button starts at 285.
    navSecondRightBarBtn->setFrame(QRectF(screenWidth() - f - i - 15, 20, i, 44));
}

void BaseViewController::adaptCenterItemWithView(ui::View* centerView) {
    view();
    // Null changes nothing, so the title stays visible; a view given here takes the title's place.
    if (!centerView) {
        return;
    }
    navTitleLabel->setHidden(true);
    // The tag is how showConnectStatus and showCenterItemView find this view again, as no pointer
    // to it is kept. It replaces any tag the caller had set.
    centerView->setTag(kCenterItemTag);
    navBarView_->addSubview(centerView);
    // Centres the view in the lower 44 points of the bar: a height of 30 leaves (44 - 30) / 2 = 7
    // below it. A view taller than 44 gets 0 and sits on the bar's lower edge.
    const qreal bottom = qMax<qreal>((44 - centerView->frame().height()) / 2, 0);
    MultipleConstraints::alignCenterSubview(navBarView_, centerView, BottomPadding{bottom});
}

// Swaps the centre view and the segments for the spinner and its text; showCenterItemView is the
// way back. Nothing is removed, so the selected segment and the centre view's state survive the
// change.
void BaseViewController::showConnectStatus() {
    view();
    activityIndicatorView->setHidden(false);
    activityIndicatorView->startAnimating();
    connectStatusLabel->setHidden(false);
    if (ui::View* center = navBarView_->viewWithTag(kCenterItemTag)) {
        center->setHidden(true);
    }
    segmentedControl->setHidden(true);
}

void BaseViewController::showCenterItemView() {
    view();
    activityIndicatorView->stopAnimating();
    activityIndicatorView->setHidden(true);
    connectStatusLabel->setHidden(true);
    if (ui::View* center = navBarView_->viewWithTag(kCenterItemTag)) {
        center->setHidden(false);
    }
    segmentedControl->setHidden(false);
}

// Does not load the view: before viewDidLoad the control is null and the answer is -1.
qint64 BaseViewController::getCurrentSelectedSegmentIndex() const {
    return segmentedControl ? segmentedControl->selectedSegmentIndex() : -1;
}

void BaseViewController::updateSegmentControlWithIndex(qint64 index) {
    view();
    segmentedControl->setSelectedSegmentIndex(int(index));
}

void BaseViewController::adaptNavigationBarHidden(bool hidden) {
    view();
    QPointer<ui::View> bar(navBarView_);
    // Only the y position changes, to -64 when hiding and 0 when showing; the bar keeps its size.
    const QRectF target(QPointF(0, hidden ? -kNavBarHeight : 0), bar->frame().size());
    ui::View::animate(
        0.35, [bar, target] { bar->setFrame(target); },
        [bar, hidden](bool) {
            // Hiding waits for the end so that the bar can be seen sliding out. The finished flag
            // is ignored, so an interrupted slide sets the state too, and the guard covers a bar
            // deleted in the meantime.
            if (bar) {
                bar->setHidden(hidden);
            }
        });
}

void BaseViewController::adaptNavigationNoAnimationBarHidden(bool hidden) {
    view();
    navBarView_->setFrame(
        QRectF(QPointF(0, hidden ? -kNavBarHeight : 0), navBarView_->frame().size()));
    navBarView_->setHidden(hidden);
}

bool BaseViewController::reachability() {
    return reach::status() != reach::NotReachable;
}

// A blank id drops the event silently; a blank label still counts it, without the label.
void BaseViewController::uploadCountEventWithId(const QString& eventId, const QString& label) {
    if (CustomStringUtils::isBlankString(eventId)) {
        return;
    }
    if (CustomStringUtils::isBlankString(label)) {
        analytics::event(eventId);
    } else {
        analytics::event(eventId, label);
    }
}

void BaseViewController::uploadCaculateEventWithId(const QString& eventId,
                                                   const QVariant& attributes) {
    // The type must be exactly QVariantMap. Other types, even a QVariantHash that could be
    // converted, are dropped instead of being sent as an empty map.
    if (CustomStringUtils::isBlankString(eventId) || !attributes.isValid() || attributes.isNull() ||
        attributes.typeId() != QMetaType::QVariantMap) {
        return;
    }
    analytics::event(eventId, attributes.toMap());
}

void BaseViewController::disableBackGesture() {
    backGestureEnabled_ = false;
    applyBackGesture();
}

void BaseViewController::enableBackGesture() {
    backGestureEnabled_ = true;
    applyBackGesture();
}

// The cast gives null outside a stack or in one of another class, and nothing is applied then. The
// wish stays in backGestureEnabled_, so viewWillAppear can apply it once the screen is in a
// BaseNavController.
void BaseViewController::applyBackGesture() {
    if (auto* nav = qobject_cast<BaseNavController*>(navigationController())) {
        nav->setEnableBackGesture(backGestureEnabled_);
    }
}

ui::ScreenEdgePanGestureRecognizer* BaseViewController::edgeSwipeGesture() const {
    ui::NavigationController* nav = navigationController();
    return nav ? nav->interactivePopGestureRecognizer() : nullptr;
}

// The default for the left button is to go back one screen. An override replaces this, so it has
// to pop by itself or call the base if it still wants to leave.
void BaseViewController::onClickLeftItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}
