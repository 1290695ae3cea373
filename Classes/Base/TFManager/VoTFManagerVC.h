#pragma once

#include "TFModel.h"

#include "UI/Controllers/ViewController.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/TextField.h"

#include <QPointer>
#include <functional>

namespace notes {
struct Notification;
}
namespace ui {
class Window;
}  // namespace ui

class VoTFKeyBoardToolBarView;

// Keyboard companion of a form screen. Installed on a screen with its fields, it hangs as
// an unseen child of the screen, gives every field one shared bar above the keyboard
// (previous, next, done and the field's placeholder), moves between the fields top to
// bottom, and keeps the edited field clear of the keyboard: by scrolling the screen's scroll
// view, or, without one, by shifting the screen's view up.
class VoTFManagerVC : public ui::ViewController, public ui::TextFieldDelegate {
    Q_OBJECT
public:
    using ModelsHandler = std::function<TFModelArray()>;

    VoTFManagerVC();
    ~VoTFManagerVC() override;

    // The handler is asked for the models twice: once to check them, once more to keep them.
    static void installManagerForVC(ui::ViewController* vc, ui::ScrollView* scrollView,
                                    const ModelsHandler& tfModels);
    static bool checkTFModels(const TFModelArray& tfModels);
    static void uninstallManagerForVC(ui::ViewController* vc);
    // The first model whose field is empty, none when all have text, and a new empty model
    // when the array is not a valid one.
    static std::shared_ptr<TFModel> checkNullValueInTFModels(const TFModelArray& tfModels);

    ui::ViewController* superVC() const { return superVC_.data(); }
    ui::ScrollView* scrollView() const { return scrollView_.data(); }
    const TFModelList& tfModels() const { return tfModels_; }
    void setTfModels(const TFModelList& tfModels);
    std::shared_ptr<TFModel> currentTFModel() const { return currentTFModel_; }
    VoTFKeyBoardToolBarView* keyBoardToolBarView();

    void keyBoardWillShow(const notes::Notification& note);
    void keyBoardWillHide(const notes::Notification& note);
    bool textFieldShouldBeginEditing(ui::TextField* field) override;
    bool textFieldShouldReturn(ui::TextField* field) override;
    void toggleTFIsPre(bool isPre);
    void updateStatusForKeyboardTool();

private:
    void adjustFrame();
    void done();
    void animateLikeKeyboard(const std::function<void()>& changes);
    qreal screenHeight();

    QPointer<ui::ViewController> superVC_;
    QPointer<ui::ScrollView> scrollView_;
    TFModelList tfModels_;
    std::shared_ptr<TFModel> currentTFModel_;
    QPointer<VoTFKeyBoardToolBarView> toolBar_;
    int keyBoardCurve_ = 0;
    double keyBoardDuration_ = 0;
    double keyBoardHeight_ = 0;
    double scrollWindowFrameY_ = 0;
    double screenH_ = 0;
    QPointer<ui::Window> window_;
};
