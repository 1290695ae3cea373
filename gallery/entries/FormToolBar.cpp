// A form under the text-field manager, its second field being edited: the shared bar
// stands where the keyboard's top edge is (the keys themselves are not drawn).
#include "Gallery.h"

#include "Base/TFManager/TFModel.h"
#include "Base/TFManager/VoTFManagerVC.h"
#include "Fonts/Fonts.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

namespace {

// Builds a form of three text fields, installs the text-field manager on its screen and starts
// editing the middle field, so that the manager's bar is seen in place. The order matters: the
// fields go into the window, the manager is installed, and editing begins last so that the manager
// is there to react to it.
std::unique_ptr<QWidget> form() {
    auto* screen = new ui::ViewController;
    auto window = gallery::windowWith(screen);
    ui::View* view = screen->view();
    view->setBackgroundColor(QColor(245, 245, 245));
    const QString hints[] = {QStringLiteral("收件人姓名"), QStringLiteral("收件人手机号"),
                             QStringLiteral("详细地址")};
    TFModelArray models;
    ui::TextField* second = nullptr;
    for (int i = 0; i < 3; ++i) {
        // Fields are 44 high and 60 apart, at tops 120, 180 and 240.
        auto* field = new ui::TextField(QRectF(20, 120 + 60.0 * i, 335, 44));
        field->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
        field->setFont(fonts::systemFont(15));
        field->setPlaceholder(hints[i]);
        view->addSubview(field);
        models << TFModel::modelWithTextFiled(field, nullptr, 10);
        if (i == 1) {
            second = field;
        }
    }
    // Not null here, because the loop always passes i == 1.
    second->setText(QStringLiteral("138"));
    // The lambda holds its own copy of the models. A reference would dangle, as the manager may
    // ask for them after this function has returned.
    VoTFManagerVC::installManagerForVC(screen, nullptr, [models] { return models; });
    second->becomeFirstResponder();
    return window;
}

const gallery::Registrar e1("dialogs/form-toolbar",
                            "text-field manager's bar over the keyboard, middle field edited",
                            form);

}  // namespace
