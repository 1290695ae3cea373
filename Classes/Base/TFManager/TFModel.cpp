#include "TFModel.h"

#include "UI/Text/TextField.h"

TFModel::~TFModel() {
    // Shown or not, the input view is ours; deleting it takes it off the window too.
    delete inputView_.data();
}

std::shared_ptr<TFModel> TFModel::modelWithTextFiled(ui::TextField* textField, ui::View* inputView,
                                                     double insetBottom) {
    auto model = std::make_shared<TFModel>();
    model->textField_ = textField;
    model->inputView_ = inputView;
    model->insetBottom_ = insetBottom;
    return model;
}

std::shared_ptr<TFModel> TFModel::findTextField(const ui::TextField* textField,
                                                const TFModelList& tfModels) {
    for (const auto& model : tfModels) {
        if (textField && model && model->textField() == textField) {
            return model;
        }
    }
    return nullptr;
}
