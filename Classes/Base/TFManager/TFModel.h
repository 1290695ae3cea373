#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <memory>

namespace ui {
class TextField;
class View;
}  // namespace ui

class TFModel;

// What a screen hands the text-field manager: anything, so a wrong element can be told
// apart and refused. Models are shared, so a screen may hand the same ones out twice.
using TFModelArray = QList<std::shared_ptr<QObject>>;
using TFModelList = QList<std::shared_ptr<TFModel>>;

// One field under the text-field manager. The field belongs to its superview; the model
// keeps the custom input view, which is shown in place of the keyboard while the field is
// edited.
class TFModel : public QObject {
    Q_OBJECT
public:
    TFModel() = default;
    ~TFModel() override;

    static std::shared_ptr<TFModel> modelWithTextFiled(ui::TextField* textField,
                                                       ui::View* inputView, double insetBottom);
    // The first model of that very field, or none.
    static std::shared_ptr<TFModel> findTextField(const ui::TextField* textField,
                                                  const TFModelList& tfModels);

    ui::TextField* textField() const { return textField_.data(); }
    ui::View* inputView() const { return inputView_.data(); }
    // Extra room kept between the field's bottom edge and the keyboard, in points.
    double insetBottom() const { return insetBottom_; }
    QRectF textFiledWindowFrame() const { return windowFrame_; }
    void setTextFiledWindowFrame(const QRectF& frame) { windowFrame_ = frame; }
    QRectF textFieldScrollFrame() const { return scrollFrame_; }
    void setTextFieldScrollFrame(const QRectF& frame) { scrollFrame_ = frame; }

private:
    QPointer<ui::TextField> textField_;
    QPointer<ui::View> inputView_;
    double insetBottom_ = 0;
    QRectF windowFrame_;
    QRectF scrollFrame_;
};
