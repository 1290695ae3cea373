#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Files/Files.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Window.h"

#include <QTemporaryDir>

#include <algorithm>

namespace gallery {

namespace {

std::vector<Entry>& catalogue() {
    static std::vector<Entry> list;
    return list;
}

// The screen under the dispatch hub's screens, in its place.
class HubStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("派件"), {});
    }
};

}  // namespace

const std::vector<Entry>& entries() {
    std::vector<Entry>& list = catalogue();
    std::sort(list.begin(), list.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return list;
}

Registrar::Registrar(const QString& name, const QString& description, Build build) {
    catalogue().push_back({name, description, std::move(build)});
}

std::unique_ptr<ui::Window> windowWith(ui::ViewController* root) {
    auto window = std::make_unique<ui::Window>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    return window;
}

std::unique_ptr<ui::Window> shownWindow() {
    auto window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    window->setBackgroundColor(QColor(242, 242, 242));
    return window;
}

void courierLoggedIn(QTemporaryDir& data, const QJsonObject& extra) {
    files::setDataRoot(data.path());
    QJsonObject record{{"userId", 1001},
                       {"userKey", "gallery"},
                       {"phone", "13800000000"},
                       {"name", "张三"},
                       {"cor", "顺达快递"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    KRLocalUserInfoUtils::setLocalUserInfo(record);
}

std::unique_ptr<ui::Window> overHub(const QList<ui::ViewController*>& screens) {
    auto* stack = new BaseNavController(new HubStandIn);
    auto window = windowWith(stack);
    for (ui::ViewController* screen : screens) {
        stack->pushViewController(screen, false);
    }
    return window;
}

}  // namespace gallery
