/*
 * Shows the scan hub: a header with the courier's details above a grid of entries that open the
 * scanners and the record screens. arrayTitles() drives the grid, and an entry's position there
 * decides its icon, its tag and the screen onClickWithCheck() pushes. Loading builds the scroll
 * view first, then the header, then the grid placed below it, and finally loadData() fills the
 * header from the stored user record.
 */
#include "KRScanController.h"

#include "KRScanCameraController.h"
#include "KRScanUploadController.h"
#include "Parcel/KRScanRecords.h"
#include "Parcel/Records/KRHaveSentNoSignController.h"
#include "Parcel/Records/KRScanListViewController.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Defaults/Defaults.h"
#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "WebImage/WebImage.h"

#include <cmath>

namespace krscancontroller {

const QColor kRule(221, 221, 221);

// Gives an empty string for a missing or blank field. A value that is not a JSON string also comes
// out empty, because QJsonValue::toString() does not convert numbers.
QString textOf(const QJsonObject& record, const char* key) {
    const QJsonValue value = record.value(QLatin1String(key));
    return CustomStringUtils::isBlankString(value) ? QString() : value.toString();
}

// The entry's icon over its title, 5 points apart, both centred in the entry.
ui::View* entryContent(const QSizeF& size, int index, const QString& title) {
    auto* content = new ui::View(QRectF(QPointF(), size));
    // The content covers the whole button, so it must let touches through for the button to get
    // its tap.
    content->setUserInteractionEnabled(false);
    // Icon 30, gap 5 and title 17 make 52 points. In an entry 125 high the icon starts at (125 -
    // 52) / 2 = 36.5 and the title at 71.5.
    const qreal top = (size.height() - 30 - 5 - 17) / 2;
    auto* icon = new ui::ImageView(QRectF((size.width() - 30) / 2, top, 30, 30));
    icon->setImage(
        ui::Image::named(QStringLiteral("%1%2").arg(QStringLiteral("ScanIcon")).arg(index + 1)));
    content->addSubview(icon);
    auto* label = new ui::Label(QRectF(0, top + 30 + 5, size.width(), 17));
    label->setText(title);
    label->setFont(fonts::systemFont(14));
    label->setTextColor(QColor(51, 51, 51));
    label->setTextAlignment(Qt::AlignCenter);
    content->addSubview(label);
    return content;
}

}  // namespace krscancontroller

KRScanController::KRScanController() = default;
KRScanController::~KRScanController() = default;

// Built on first use and kept. The scan kinds come first and the three other entries after them;
// changing this order means changing the icons and the index tests in onClickWithCheck() too.
const QStringList& KRScanController::arrayTitles() {
    if (arrayTitles_.isEmpty()) {
        arrayTitles_ = KRScanRecords::scanTitles();
        arrayTitles_ << QStringLiteral("扫描纪录") << QStringLiteral("数据上传")
                     << QStringLiteral("有派无签");
    }
    return arrayTitles_;
}

// A width of 375 gives entries of 126 x 125, and 320 gives 107 x 106: there the 2 points left
// over, divided by 3, floor to 0.
QSizeF KRScanController::sizeItemWH(qreal width) {
    const qreal third = std::floor(width / 3);
    // The remainder's share is worked out in single precision and always comes to 0 once
    // floored, so the entry is one point wider than high.
    const float share = std::floor(float(width - 3 * third) / 3.0f);
    return QSizeF(third + share + 1, third);
}

// Asks for the view only if it is loaded, so reading the size does not load it. Before that the
// width counts as 0 and the result is 1 x 0.
QSizeF KRScanController::sizeItemWH() const {
    return sizeItemWH(viewIfLoaded() ? viewIfLoaded()->bounds().width() : 0);
}

void KRScanController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("巴枪扫描"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    // Must come before loadData(), which writes straight into the icon and labels created here.
    krCreateForScrollView();
    loadData();
}

void KRScanController::krCreateForScrollView() {
    const QSizeF size = view()->bounds().size();
    detailScroll_ =
        new ui::ScrollView(QRectF(0, kNavBarHeight, size.width(), size.height() - kNavBarHeight));
    detailScroll_->setBackgroundColor(QColor(238, 238, 238));
    detailScroll_->setShowsHorizontalScrollIndicator(false);
    detailScroll_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(detailScroll_);
    // The header goes first because the grid takes its top edge from the header's bottom.
    krCreateForViewTop();
    krCreateForViewDetail();
}

void KRScanController::krCreateForViewTop() {
    const qreal w = detailScroll_->bounds().width();
    viewTop_ = new ui::View(QRectF(0, 0, w, kHeaderHeight));
    viewTop_->setBackgroundColor(Qt::white);
    detailScroll_->addSubview(viewTop_);

    imageIcon_ = new ui::ImageView(QRectF(15, 20, 40, 40));
    // Half of the 40-point side, which together with the clipping makes the avatar round.
    imageIcon_->setCornerRadius(20);
    imageIcon_->setClipsToBounds(true);
    viewTop_->addSubview(imageIcon_);

    // Text starts at 15 + 40 + 10 = 65 and keeps 10 points free on the right, so a width of 375
    // leaves lines of 300. Each label hangs from the bottom of the one above: tops at 20, 46 and
    // 68.
    const qreal left = imageIcon_->frame().right() + 10;
    const qreal lineWidth = w - left - 10;
    lblTitle_ = new ui::Label(QRectF(left, imageIcon_->frame().top(), lineWidth, 18));
    lblTitle_->setFont(fonts::systemFont(14));
    lblTitle_->setTextColor(QColor(51, 51, 51));
    viewTop_->addSubview(lblTitle_);
    lblPhone_ = new ui::Label(QRectF(left, lblTitle_->frame().bottom() + 8, lineWidth, 14));
    lblPhone_->setFont(fonts::systemFont(12));
    lblPhone_->setTextColor(QColor(102, 102, 102));
    viewTop_->addSubview(lblPhone_);
    lblAddress_ = new ui::Label(QRectF(left, lblPhone_->frame().bottom() + 8, lineWidth, 14));
    lblAddress_->setFont(fonts::systemFont(12));
    lblAddress_->setTextColor(QColor(102, 102, 102));
    viewTop_->addSubview(lblAddress_);
}

void KRScanController::krCreateForViewDetail() {
    const qreal w = detailScroll_->bounds().width();
    const QSizeF item = sizeItemWH(view()->bounds().width());
    const int count = int(arrayTitles().size());
    // Rounds up so that a part-filled last row still gets its height: in 3 columns, 9 entries make
    // (9 + 2) / 3 = 3 rows and a tenth would make 4.
    const int rows = (count + kColumns - 1) / kColumns;
    viewDetail_ = new ui::View(QRectF(0, viewTop_->frame().bottom() + 10, w, rows * item.height()));
    viewDetail_->setBackgroundColor(Qt::white);
    detailScroll_->addSubview(viewDetail_);
    for (int k = 0; k < count; ++k) {
        // Entries fill row by row. With 3 columns and entries of 126 x 125, k = 7 lands in row 2,
        // column 1, centred at (189, 312.5).
        const int r = k / kColumns;
        const int c = k % kColumns;
        auto* button = new ui::Button(QRectF(QPointF(), item));
        button->setCenter(
            QPointF(c * item.width() + item.width() / 2, r * item.height() + item.height() / 2));
        // The tag carries the entry's index to onClickWithCheck(), which takes it back out with a
        // modulo.
        button->setTag(kFirstTag + k);
        button->setBackgroundColor(Qt::white);
        button->addSubview(krscancontroller::entryContent(item, k, arrayTitles().at(k)));
        // Each entry draws only its bottom and right edge, so neighbours share one thin rule
        // instead of doubling it.
        auto* bottomRule = new ui::View(QRectF(0, item.height() - 0.5, item.width(), 0.5));
        bottomRule->setBackgroundColor(krscancontroller::kRule);
        button->addSubview(bottomRule);
        auto* rightRule = new ui::View(QRectF(item.width() - 0.5, 0, 0.5, item.height()));
        rightRule->setBackgroundColor(krscancontroller::kRule);
        button->addSubview(rightRule);
        button->addAction(ui::ControlEvent::TouchUpInside, this,
                          [this, button] { onClickWithCheck(button); });
        viewDetail_->addSubview(button);
    }
    // At least as high as the scroll view itself, and higher only when the grid reaches below it.
    detailScroll_->setContentSize(
        QSizeF(w, qMax(detailScroll_->bounds().height(), viewDetail_->frame().bottom())));
}

// Without a logged-in user the header stays as it was built, with empty labels and no avatar.
void KRScanController::loadData() {
    if (!KRLocalUserInfoUtils::userLoggedIn()) {
        return;
    }
    const QJsonObject record = defaults::value(QStringLiteral("localUserInfo")).toObject();
    const QString avatar = krscancontroller::textOf(record, "avatar");
    // The placeholder image is passed along with the request, so a blank avatar field sets neither
    // picture nor placeholder.
    if (!avatar.isEmpty()) {
        webimage::setImageWithURL(imageIcon_, QUrl(avatar),
                                  ui::Image::named(QStringLiteral("personal_trueImageIcon")));
    }
    const QString name = krscancontroller::textOf(record, "name");
    // Name and number are each optional. With both, the title reads as the name, three spaces,
    // then "NO." and the number; with one missing, the other stands alone without its partner's
    // spacing or prefix.
    QString title = name.isEmpty() ? QString() : QStringLiteral("%1   ").arg(name);
    const QString number = krscancontroller::textOf(record, "corId");
    if (!number.isEmpty()) {
        title += QStringLiteral("NO.%1").arg(number);
    }
    lblTitle_->setText(title);
    lblPhone_->setText(
        QStringLiteral("手机号：%1").arg(KRValue::textValue(KRLocalUserInfoUtils::getUserPhone())));
    const QString company = krscancontroller::textOf(record, "cor");
    // The prefix belongs to the company, so a record with only a site shows the site by itself.
    QString address = company.isEmpty() ? QString() : QStringLiteral("所在网点：%1").arg(company);
    address += krscancontroller::textOf(record, "site");
    lblAddress_->setText(address);
}

void KRScanController::onClickWithCheck(ui::Button* button) {
    // Gives the index back, kFirstTag + 7 becoming 7, as long as there are fewer entries than
    // kFirstTag.
    const qint64 index = button->tag() % kFirstTag;
    ui::NavigationController* nav = navigationController();
    if (!nav) {
        return;
    }
    if (index >= 0 && index < KRScanRecords::kKinds) {
        auto* scanner = new KRScanCameraController;
        // The title is all the scanner is told about which kind was chosen, and it is set before
        // the push so that it is there when the view loads.
        scanner->setView_title(arrayTitles().at(index));
        nav->pushViewController(scanner, true);
    } else if (index == 6) {
        nav->pushViewController(new KRScanListViewController, true);
    } else if (index == 7) {
        nav->pushViewController(new KRScanUploadController, true);
    } else if (index == 8) {
        nav->pushViewController(new KRHaveSentNoSignController, true);
    }
}
