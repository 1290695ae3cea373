#include "Gallery.h"

#include "UI/Window.h"

#include <algorithm>

namespace gallery {

namespace {

std::vector<Entry>& catalogue() {
    static std::vector<Entry> list;
    return list;
}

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

}  // namespace gallery
