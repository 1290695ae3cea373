// The base screen in each colour scheme, and its connecting state.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/Window.h"

namespace {

// Shows the base screen's navigation bar in its colour schemes, with one sample screen dressed
// differently for each entry. A Dress holds the choices, screen() turns it into a build function,
// and SampleScreen applies it in viewDidLoad(), where an empty field means that part is left out.
// The bar is set up first, then the body text, and the connecting state last.
struct Dress {
    qint64 tag;
    QString title;
    QStringList segments;
    bool textBack;       // the text-and-arrow left button instead of the image
    QString rightTitle;  // empty for none
    bool connecting;
};

class SampleScreen : public BaseViewController {
public:
    explicit SampleScreen(Dress dress) : dress_(std::move(dress)) {}

protected:
    void viewDidLoad() override {
        // The base class goes first, so that the bar calls below work on a screen it has already
        // loaded.
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(dress_.tag, dress_.title, dress_.segments);
        if (dress_.textBack) {
            adaptLeftItemWithTitle(QStringLiteral("返回"), true);
        } else {
            adaptLeftItemWithNormalImage(ui::Image::named("home_back"),
                                         ui::Image::named("home_back"));
        }
        if (!dress_.rightTitle.isEmpty()) {
            adaptFirstRightItemWithTitle(dress_.rightTitle);
        }
        // Without segments there is nothing to select, so index 0 is chosen only when the list has
        // entries.
        if (!dress_.segments.isEmpty()) {
            updateSegmentControlWithIndex(0);
        }
        auto* body = new ui::Label(QRectF(20, 140, 335, 60));
        body->setFont(fonts::systemFont(15));
        body->setTextColor(QColor(102, 102, 102));
        // Zero means no limit on lines, so the text wraps within the label's 335 points.
        body->setNumberOfLines(0);
        body->setText(QStringLiteral("配色 %1：内容从导航栏下方 64 点处开始。").arg(dress_.tag));
        view()->addSubview(body);
        if (dress_.connecting) {
            // As the home screen has it: a centre view in place of the title, which the
            // connecting state covers.
            auto* center = new ui::Label(QRectF(0, 0, 120, 30));
            center->setFont(fonts::boldSystemFont(17));
            center->setTextColor(Qt::white);
            center->setTextAlignment(Qt::AlignHCenter);
            center->setText(dress_.title);
            adaptCenterItemWithView(center);
            // Must follow adaptCenterItemWithView(), since it covers the view placed there.
            showConnectStatus();
        }
    }

private:
    Dress dress_;
};

gallery::Build screen(Dress dress) {
    // The Dress is captured by value because the registrars pass temporaries that are gone before
    // the lambda runs; each call makes a fresh screen from the copy.
    return [dress] { return gallery::windowWith(new BaseNavController(new SampleScreen(dress))); };
}

const gallery::Registrar scheme1("base/scheme-1", "red bar, text-and-arrow back, separator",
                                 screen({1, "订单详情", {}, true, "", false}));
const gallery::Registrar scheme2("base/scheme-2", "the scheme of the screens, right title",
                                 screen({2, "订单详情", {}, false, "保存", false}));
const gallery::Registrar scheme3("base/scheme-3", "the wallet's scheme",
                                 screen({3, "我的钱包", {}, false, "明细", false}));
const gallery::Registrar scheme4("base/scheme-4", "light bar, green items, separator",
                                 screen({4, "设置", {}, true, "", false}));
// The title is empty because the three segments take its place in the bar.
const gallery::Registrar scheme5("base/scheme-5", "light bar with three segments",
                                 screen({5, "", {"待取件", "已完成", "已关闭"}, false, "", false}));
const gallery::Registrar scheme6("base/scheme-6", "dark bar",
                                 screen({6, "扫描记录", {}, false, "上传", false}));
const gallery::Registrar connecting("base/connecting", "scheme 2 while connecting",
                                    screen({2, "首页", {}, false, "", true}));

}  // namespace
