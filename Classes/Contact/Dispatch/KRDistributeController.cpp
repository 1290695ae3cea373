/*
 * Builds the dispatch screen from one table of entries and opens the screen that belongs to the
 * tapped one. The table's order gives each button its tag, and onClickWithCheck turns the tag back
 * into a row. Four entries push their screen at once. Scanning first checks the login and the
 * account, then asks the service; the answer comes back to interface(), which opens the scanner or
 * shows a message. The scan button is held from just before the request until that answer.
 */
#include "KRDistributeController.h"

#include "Base/Utils/CustomSizeUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Contact/Calls/KRCallBaseController.h"
#include "Contact/Dispatch/KRMessageListController.h"
#include "Contact/Recordings/KRRecordListController.h"
#include "Contact/Texts/KRNewerMessageController.h"
#include "Network/KRInterface.h"
#include "Parcel/Scanning/KRScanController.h"
#include "Store/KRAccountGate.h"
#include "Store/KRLocalMainParamUtils.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Application/Application.h"
#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

#include <cmath>
#include <functional>

namespace distribute {

constexpr int kScanPermission = 0x65;
constexpr qreal kTopHeight = 130;
// Splits kEntries: the first three rows go to the dark band, the rest to the white area. It also
// sets how many columns the band has.
constexpr int kTopCount = 3;
// Rows are positions in kEntries. Moving an entry there means changing these two constants and the
// bare 0, 1 and 3 in onClickWithCheck as well.
constexpr int kScanRow = 2;
constexpr int kRecordingsRow = 4;
// Must equal the title of the call entry in kEntries: krCreateForViewTop finds the button for the
// price badge by this text, and without a match priceBadge_ stays null.
const QString kCallTitle = QStringLiteral("电话");

struct Entry {
    const char16_t* title;
    const char* image;
};

// In tag order: the three of the dark band, then the two of the white area.
const Entry kEntries[] = {
    {u"发短信", "delivery_sendmessage"},  {u"电话", "call_phone"},
    {u"巴枪扫描", "delivery_scan_white"}, {u"短信记录", "delivery_messagelist"},
    {u"录音记录", "call_recordlist"},
};
// A further row in the table would get a button in the white area by itself, but tapping it does
// nothing until onClickWithCheck has a case for it.
constexpr int kEntryCount = int(std::size(kEntries));

QColor grey(int level) {
    return QColor(level, level, level);
}

}  // namespace distribute

KRDistributeController::KRDistributeController() = default;

KRDistributeController::~KRDistributeController() = default;

void KRDistributeController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setClipsToBounds(true);
    adaptNavBarWithBgTag(2, QStringLiteral("派件"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    krCreateForScrollView();
}

void KRDistributeController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The style belongs to the whole application, so it is set on each appearance, not once on
    // load.
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::LightContent);
}

// Null before viewDidLoad has built the scroll view, and for a tag that no button carries.
// entry(7779) is the scan button, row 2.
ui::Button* KRDistributeController::entry(qint64 tag) const {
    return detailScroll_ ? qobject_cast<ui::Button*>(detailScroll_->viewWithTag(tag)) : nullptr;
}

// Half the width, with a height that grows in proportion: at a width of 375 the half is 187.5, 375
// / 187.5 is 2, and 170 / 2 gives a height of 85.
QSizeF KRDistributeController::sizeItemWH() {
    const qreal half = view()->bounds().width() / 2;
    return {half, 170 / (375 / half)};
}

QSizeF KRDistributeController::sizeOfString(const QString& text, const QFont& font) {
    return CustomSizeUtils::simpleSizeWithStr(text, font);
}

void KRDistributeController::krCreateForScrollView() {
    const QRectF bounds = view()->bounds();
    detailScroll_ = new ui::ScrollView(QRectF(0, 64, bounds.width(), bounds.height() - 64));
    detailScroll_->setBackgroundColor(distribute::grey(238));
    detailScroll_->setShowsHorizontalScrollIndicator(false);
    detailScroll_->setShowsVerticalScrollIndicator(false);
    detailScroll_->setBounces(false);
    view()->addSubview(detailScroll_);
    // The order matters: the band goes into detailScroll_, and krCreateForViewDetail reads the
    // band's bottom edge to place the white area under it.
    krCreateForViewTop();
    krCreateForViewDetail();
}

void KRDistributeController::krCreateForViewTop() {
    const qreal width = view()->bounds().width();
    viewTop_ = new ui::Button(QRectF(0, 0, width, distribute::kTopHeight));
    viewTop_->setBackgroundColor(QColor(8, 36, 56));
    viewTop_->setAdjustsImageWhenHighlighted(false);
    detailScroll_->addSubview(viewTop_);

    // Whole-point widths, with what is left over shared between the two sides: a width of 320
    // gives buttons of 106 starting at 1, 107 and 213.
    const qreal w = std::floor(width / distribute::kTopCount);
    const qreal left = (width - distribute::kTopCount * w) / 2;
    for (int i = 0; i < distribute::kTopCount; ++i) {
        const distribute::Entry& e = distribute::kEntries[i];
        const QString title = QString::fromUtf16(e.title);
        auto* button = new ui::Button(QRectF(left + i * w, 0, w, distribute::kTopHeight));
        button->setTag(kFirstEntryTag + i);
        // The image stands above the title, both centred, as one picture of 41 points and a
        // line of text 10 points below it.
        auto* icon = new ui::ImageView(QRectF((w - 41) / 2, 30, 41, 41));
        icon->setImage(ui::Image::named(e.image));
        // The icon and the label take no touches, so that a tap on them counts as a tap on the
        // button.
        icon->setUserInteractionEnabled(false);
        button->addSubview(icon);
        auto* label = new ui::Label(QRectF(0, 81, w, 18));
        label->setText(title);
        label->setFont(fonts::systemFont(14));
        label->setTextColor(Qt::white);
        label->setTextAlignment(Qt::AlignHCenter);
        label->setUserInteractionEnabled(false);
        button->addSubview(label);
        button->addAction(ui::ControlEvent::TouchUpInside, this,
                          [this, button] { onClickWithCheck(button); });
        viewTop_->addSubview(button);
        arrayTopButtons_ << button;

        if (title == distribute::kCallTitle) {
            const QFont font = fonts::systemFont(10);
            const QString text =
                QStringLiteral("%1分钱").arg(KRLocalMainParamUtils::getCallMoney());
            // Leaves 4 points on each side of the centred text.
            const qreal badgeWidth = sizeOfString(text, font).width() + 8;
            // The badge is a subview of the band, not of the button, so it is placed by the
            // button's frame in the band. The button's centre lies at a height of 65, which puts
            // the badge's top at 33, over the upper right part of the icon.
            const QPointF centre = button->frame().center();
            priceBadge_ = new ui::Label(QRectF(centre.x() + 2, centre.y() - 32, badgeWidth, 13));
            priceBadge_->setBackgroundColor(QColor(255, 91, 17));
            priceBadge_->setTextColor(Qt::white);
            priceBadge_->setFont(font);
            priceBadge_->setTextAlignment(Qt::AlignCenter);
            priceBadge_->setText(text);
            priceBadge_->setCornerRadius(13.0 / 2);
            priceBadge_->setClipsToBounds(true);
            // The badge lies over the call button as its sibling; if it took touches, a tap on the
            // price would not open the calls.
            priceBadge_->setUserInteractionEnabled(false);
            viewTop_->addSubview(priceBadge_);
        }
    }
}

void KRDistributeController::krCreateForViewDetail() {
    const qreal bandBottom = viewTop_->frame().bottom();
    const QRectF scroll = detailScroll_->bounds();
    viewDetail_ =
        new ui::View(QRectF(0, bandBottom + 15, scroll.width(), scroll.height() - bandBottom - 10));
    viewDetail_->setBackgroundColor(Qt::white);
    detailScroll_->addSubview(viewDetail_);

    const QSizeF size = sizeItemWH();
    // k counts within the white area and kTopCount + k within the table: k = 0 is row 3 with tag
    // 7780 in the left column, k = 1 is row 4 with tag 7781 in the right one.
    for (int k = 0; k + distribute::kTopCount < distribute::kEntryCount; ++k) {
        const distribute::Entry& e = distribute::kEntries[distribute::kTopCount + k];
        const int row = k / 2;
        const int column = k % 2;
        auto* button = new ui::Button(
            QRectF(column * size.width(), row * size.height(), size.width(), size.height()));
        button->setTag(kFirstEntryTag + distribute::kTopCount + k);
        auto* icon = new ui::ImageView(QRectF(15, (size.height() - 35) / 2, 35, 35));
        icon->setImage(ui::Image::named(e.image));
        icon->setUserInteractionEnabled(false);
        button->addSubview(icon);
        auto* label = new ui::Label(QRectF(56, 0, size.width() - 56, size.height()));
        label->setText(QStringLiteral("   %1").arg(QString::fromUtf16(e.title)));
        label->setFont(fonts::systemFont(14));
        label->setTextColor(distribute::grey(102));
        label->setUserInteractionEnabled(false);
        button->addSubview(label);
        // Each button draws only its bottom and right edge, so neighbours have a single line
        // between them.
        auto* bottomLine = new ui::View(QRectF(0, size.height() - 0.5, size.width(), 0.5));
        bottomLine->setBackgroundColor(distribute::grey(238));
        bottomLine->setUserInteractionEnabled(false);
        button->addSubview(bottomLine);
        auto* rightLine = new ui::View(QRectF(size.width() - 0.5, 0, 0.5, size.height()));
        rightLine->setBackgroundColor(distribute::grey(238));
        rightLine->setUserInteractionEnabled(false);
        button->addSubview(rightLine);
        button->addAction(ui::ControlEvent::TouchUpInside, this,
                          [this, button] { onClickWithCheck(button); });
        viewDetail_->addSubview(button);
    }
}

// Takes over the new screen: it goes to the navigation stack or, when there is none, is deleted
// here. Callers must not use the pointer afterwards.
void KRDistributeController::push(ui::ViewController* screen) {
    if (ui::NavigationController* stack = navigationController()) {
        stack->pushViewController(screen, true);
    } else {
        delete screen;
    }
}

void KRDistributeController::onClickWithCheck(ui::Button* button) {
    const qint64 row = button->tag() - kFirstEntryTag;
    switch (row) {
        case 0:
            push(new KRNewerMessageController);
            return;
        case 1:
            push(new KRCallBaseController);
            return;
        // The one case that leaves the switch without returning, so everything below the switch
        // concerns scanning alone.
        case distribute::kScanRow:
            break;
        case 3:
            push(new KRMessageListController);
            return;
        case distribute::kRecordingsRow:
            uploadCountEventWithId(QStringLiteral("b_showCallRecord"), QString(""));
            push(new KRRecordListController);
            return;
        default:
            return;
    }
    // Without a login the tap ends here with no message, and KRAccountGate is not asked.
    if (!KRLocalUserInfoUtils::userLoggedIn()) {
        return;
    }
    if (KRAccountGate::passes()) {
        scanAuthorityWithRequest();
    }
}

void KRDistributeController::scanAuthorityWithRequest() {
    // Made on the first scan tap and kept for later ones; interface() recognises its answers by
    // this pointer.
    if (!interfaceScanAuthority_) {
        interfaceScanAuthority_ = KRInterface::interfaceWithDelegate(this);
    }
    // One question at a time: the entry takes no tap until the answer, or its time-out. Set
    // first: a request without a connection answers before it returns.
    setScanHeld(true);
    interfaceScanAuthority_->interfaceWithType(distribute::kScanPermission, {});
}

// Set by scanAuthorityWithRequest and released in interface(). Does nothing while the button does
// not exist.
void KRDistributeController::setScanHeld(bool held) {
    if (ui::Button* scan = entry(kFirstEntryTag + distribute::kScanRow)) {
        scan->setUserInteractionEnabled(!held);
    }
}

void KRDistributeController::interface(KRInterface* interface, const KRResult& result,
                                       const KRError& error) {
    // Answers from any other request are ignored, and so do not release the scan button.
    if (!interfaceScanAuthority_ || interface != interfaceScanAuthority_.get()) {
        return;
    }
    // Released before the error is looked at, so the courier can tap again after a failed request
    // too.
    setScanHeld(false);
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // An answer without a result counts as a refusal. Either of the two keys being true is enough
    // to open the scanner.
    const auto granted = [&](const char* key) {
        return result && KRValue::boolValue(result->value(QLatin1String(key)));
    };
    if (granted("corh") || granted("couh")) {
        // Granted once the courier has gone on (to the texts, say): the scanner is not put
        // over where they went; the entry is theirs to tap again.
        ViewControllerUtils::pushOnTop(this, new KRScanController);
    } else {
        MessageHUD::showError(QStringLiteral("您没有权限！"));
    }
}
