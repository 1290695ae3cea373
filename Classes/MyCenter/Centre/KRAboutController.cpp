#include "KRAboutController.h"

#include "Account/KRAccountViews.h"
#include "Base/Utils/KRBuildVersion.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"

KRAboutController::KRAboutController() = default;

KRAboutController::~KRAboutController() = default;

void KRAboutController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(253, 253, 253));
    initNavBar();
    setAboutView();
}

void KRAboutController::initNavBar() {
    adaptNavBarWithBgTag(2, QStringLiteral("关于"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

void KRAboutController::setAboutView() {
    const qreal w = view()->bounds().width();
    const qreal h = view()->bounds().height();
    // A button serves as a plain picture here, so its touches are switched off below.
    auto* logo = new ui::Button(QRectF(0, 64, w, 137));
    logo->setImage(ui::Image::named(QStringLiteral("b_logo")));
    logo->setUserInteractionEnabled(false);
    view()->addSubview(logo);

    // The logo's frame runs from 64 to 201, so this label, starting at 168, overlaps its lower
    // part and is added after it.
    lblVersion = new ui::Label(QRectF(15, 168, w - 30, 40));
    lblVersion->setFont(fonts::systemFont(12));
    lblVersion->setTextAlignment(Qt::AlignCenter);
    lblVersion->setText(QStringLiteral("Tolvena v%1").arg(KRBuildVersion::shortVersion()));
    view()->addSubview(lblVersion);

    // Centred by halving what the bar leaves free: on a width of 375 it starts at (375 - 34) / 2 =
    // 170.5.
    auto* bar = new ui::View(QRectF((w - 34) / 2, 219, 34, 3));
    bar->setBackgroundColor(QColor(32, 198, 122));
    view()->addSubview(bar);

    // Created without a frame; setUpContentLabel() needs the label to exist and passes it on with
    // its position and width.
    lblMessage = new ui::Label;
    view()->addSubview(lblMessage);
    setUpContentLabel(QStringLiteral(
        "Tolvena快递员版是一款为快递员收取快递提供便利的第三方服务平台，平台汇集各大快递公司"
        "快递员，在提供全方位服务的同时，更为快递员更带来更高的收入。"));

    auto* product = new ui::Label(QRectF(15, h - 60, w - 30, 30));
    product->setFont(fonts::systemFont(18));
    product->setTextAlignment(Qt::AlignCenter);
    product->setText(QStringLiteral("Tolvena"));
    view()->addSubview(product);
    auto* copyright = new ui::Label(QRectF(15, h - 30, w - 30, 13));
    copyright->setFont(fonts::systemFont(12));
    copyright->setTextColor(QColor(188, 188, 188));
    copyright->setTextAlignment(Qt::AlignCenter);
    copyright->setText(QStringLiteral("Copyright © 2016 Tolvena. All Rights Reserved."));
    view()->addSubview(copyright);
}

void KRAboutController::setUpContentLabel(const QString& text) {
    ui::AttributedText styled{text, fonts::systemFont(14), QColor(153, 153, 153), {}};
    styled.paragraph.lineBreak = ui::LineBreak::CharWrap;
    styled.paragraph.alignment = Qt::AlignLeft;
    styled.paragraph.lineSpacing = 5;
    // The width is the view's less 94, twice the left offset of 47, which keeps both margins
    // equal.
    KRAccountViews::layOutText(lblMessage, styled, QPointF(47, 244), view()->bounds().width() - 94);
}
