/*
 * Keeps the edited field of a form clear of the keyboard and moves the focus between fields from
 * one shared tool bar. Installing checks the models, adds a manager as a child of the form's
 * controller and subscribes it to the keyboard notifications. A field about to be edited makes its
 * model currentTFModel_, which the adjusting, toggling and done steps then work from.
 * adjustFrame() scrolls the scroll view if there is one and otherwise shifts the whole view, using
 * the frames that setTfModels() measured.
 */
#include "VoTFManagerVC.h"

#include "VoTFKeyBoardToolBarView.h"

#include "Clock/Clock.h"
#include "Console/Console.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Keyboard.h"
#include "UI/Views/Window.h"

#include <algorithm>

namespace {

// Moving to a field with another input view waits for the old one to go down first.
constexpr int kSwitchDelayMs = 100;
// A field that begins editing is adjusted once the keyboard has been announced.
constexpr int kAdjustDelayMs = 100;

// Keeps the elements that are models, in their order, and drops null or foreign ones. The aliasing
// constructor makes each typed pointer share ownership with the caller's pointer, so no model ends
// up with two separate owners.
TFModelList modelsOf(const TFModelArray& array) {
    TFModelList models;
    for (const auto& object : array) {
        if (auto* model = qobject_cast<TFModel*>(object.get())) {
            models.append(std::shared_ptr<TFModel>(object, model));
        }
    }
    return models;
}

}  // namespace

VoTFManagerVC::VoTFManagerVC() = default;

VoTFManagerVC::~VoTFManagerVC() {
    // The keyboard observers hold a bare pointer to this manager, so they have to be removed
    // before it is gone.
    notes::NotificationCenter::defaultCenter().remove(this);
    if (currentTFModel_ && currentTFModel_->textField()) {
        currentTFModel_->textField()->resignFirstResponder();
    }
    // The bar is shared by the fields, which only point at it.
    delete toolBar_.data();
}

void VoTFManagerVC::installManagerForVC(ui::ViewController* vc, ui::ScrollView* scrollView,
                                        const ModelsHandler& tfModels) {
    if (!vc) {
        console::log(QStringLiteral("VoTFManagerVC：安装失败，您传入的控制器不合法，不能为nil"));
        return;
    }
    // The handler is called here and once more below, so it should hand out the same models both
    // times. Models held by nobody else die after this check, and ~TFModel() deletes their input
    // views.
    if (!tfModels || !checkTFModels(tfModels())) {
        return;
    }
    auto* manager = new VoTFManagerVC;
    vc->addChildViewController(manager);
    // Both members must be set before setTfModels(), which reads them to find the window and to
    // measure the fields inside the scroll view.
    manager->superVC_ = vc;
    manager->scrollView_ = scrollView;
    manager->setTfModels(modelsOf(tfModels()));
    auto& center = notes::NotificationCenter::defaultCenter();
    center.observe(ui::Keyboard::WillShowNotification, manager,
                   [manager](const notes::Notification& n) { manager->keyBoardWillShow(n); });
    center.observe(ui::Keyboard::WillHideNotification, manager,
                   [manager](const notes::Notification& n) { manager->keyBoardWillHide(n); });
}

bool VoTFManagerVC::checkTFModels(const TFModelArray& tfModels) {
    if (tfModels.isEmpty()) {
        console::log(
            QStringLiteral("VoTFManagerVC：安装失败，您传入的textField数组不合法，没有数据"));
        return false;
    }
    for (const auto& object : tfModels) {
        // The cast also gives null for a null element, so one null or foreign element refuses the
        // whole list.
        if (!qobject_cast<TFModel*>(object.get())) {
            console::log(QStringLiteral(
                "VoTFManagerVC：安装失败，tfModels数组内部的对象不是TFModel模型对象"));
            return false;
        }
    }
    return true;
}

void VoTFManagerVC::uninstallManagerForVC(ui::ViewController* vc) {
    if (!vc) {
        return;
    }
    for (ui::ViewController* child : vc->childViewControllers()) {
        if (auto* manager = qobject_cast<VoTFManagerVC*>(child)) {
            manager->removeFromParentViewController();
            delete manager;
            // Only the first manager found is removed, and the loop does not go on once the list
            // of children has changed.
            return;
        }
    }
}

// Gives the first model, in the caller's order, whose field has no text, and null when there is
// none. A refused list gives a fresh model without a field, so a caller must check textField()
// before using the result.
std::shared_ptr<TFModel> VoTFManagerVC::checkNullValueInTFModels(const TFModelArray& tfModels) {
    if (!checkTFModels(tfModels)) {
        return std::make_shared<TFModel>();
    }
    for (const auto& model : modelsOf(tfModels)) {
        if (model->textField() && model->textField()->text().isEmpty()) {
            return model;
        }
    }
    return nullptr;
}

VoTFKeyBoardToolBarView* VoTFManagerVC::keyBoardToolBarView() {
    if (!toolBar_) {
        toolBar_ = VoTFKeyBoardToolBarView::keyBoardToolBarView();
        // The blocks hold a guarded pointer, so a tap on a bar that outlives the manager does
        // nothing.
        QPointer<VoTFManagerVC> self(this);
        toolBar_->setPreClickBlock([self] {
            if (self) {
                self->toggleTFIsPre(true);
            }
        });
        toolBar_->setNextClickBlock([self] {
            if (self) {
                self->toggleTFIsPre(false);
            }
        });
        toolBar_->setDoneClickBlock([self] {
            if (self) {
                self->done();
            }
        });
    }
    return toolBar_;
}

void VoTFManagerVC::setTfModels(const TFModelList& tfModels) {
    // A single field has no neighbour to move to.
    if (tfModels.size() == 1) {
        keyBoardToolBarView()->setHideToggleBtnsForSingleTF(true);
    }
    for (const auto& model : tfModels) {
        ui::TextField* field = model->textField();
        if (!field) {
            continue;
        }
        field->setDelegate(this);
        if (model->inputView()) {
            field->setInputView(model->inputView());
        }
        field->setInputAccessoryView(keyBoardToolBarView());
        field->setReturnKeyType(ui::ReturnKeyType::Default);
        if (!window_ && superVC_) {
            window_ = superVC_->view()->hostWindow();
        }
        // Measured here in window coordinates and reused by adjustFrame(), so the form must
        // already have its layout, without a keyboard shift, when the models are set.
        model->setTextFiledWindowFrame(field->convertRect(field->bounds(), nullptr));
        if (scrollView_) {
            model->setTextFieldScrollFrame(field->convertRect(field->bounds(), scrollView_));
            // Here 0 means not measured yet; once a field has given another value, the later ones
            // skip this step.
            if (scrollWindowFrameY_ == 0) {
                const ui::View* holder = scrollView_->superview();
                scrollWindowFrameY_ = holder
                                          ? holder->convertRect(scrollView_->frame(), nullptr).y()
                                          : scrollView_->frame().y();
            }
        }
    }
    tfModels_ = tfModels;
    // Previous and next follow this order, from top to bottom, so the sort has to come after the
    // measuring. It is stable: tops of 200, 80 and 80 put the two at 80 first, in the order they
    // were given.
    std::stable_sort(tfModels_.begin(), tfModels_.end(), [](const auto& a, const auto& b) {
        return a->textFiledWindowFrame().y() < b->textFiledWindowFrame().y();
    });
}

void VoTFManagerVC::keyBoardWillShow(const notes::Notification& note) {
    // Kept in members because the hiding and done animations use the same curve and duration
    // later.
    keyBoardCurve_ = note.userInfo.value(ui::Keyboard::CurveKey).toInt();
    keyBoardDuration_ = note.userInfo.value(ui::Keyboard::DurationKey).toDouble();
    keyBoardHeight_ = note.userInfo.value(ui::Keyboard::FrameEndKey).toRectF().height();
    adjustFrame();
}

void VoTFManagerVC::keyBoardWillHide(const notes::Notification& note) {
    Q_UNUSED(note);
    animateLikeKeyboard([this] {
        if (superVC_) {
            superVC_->view()->setTransform(QTransform());
        }
    });
}

bool VoTFManagerVC::textFieldShouldBeginEditing(ui::TextField* field) {
    // Null for a field that is not managed, which makes adjustFrame() leave the form alone. The
    // delayed call below means that a change of field is handled even without a new keyboard
    // notification.
    currentTFModel_ = TFModel::findTextField(field, tfModels_);
    keyBoardToolBarView()->setMsg(field->placeholder());
    clk::after(kAdjustDelayMs, this, [this] { adjustFrame(); });
    return true;
}

bool VoTFManagerVC::textFieldShouldReturn(ui::TextField* field) {
    Q_UNUSED(field);
    if (currentTFModel_ && currentTFModel_->textField()) {
        currentTFModel_->textField()->resignFirstResponder();
    }
    // Runs the done block as a tap would, so done() also brings the scroll offset back into range.
    if (scrollView_) {
        keyBoardToolBarView()->doneBtnClick();
    }
    return true;
}

void VoTFManagerVC::toggleTFIsPre(bool isPre) {
    if (tfModels_.isEmpty()) {
        return;
    }
    // Without a current model indexOf() gives -1, which counts as 0. The target is clamped to the
    // list: with three models, next from index 2 gives 3 and stays at 2.
    const qsizetype at = std::max<qsizetype>(0, tfModels_.indexOf(currentTFModel_));
    const qsizetype to = std::clamp<qsizetype>(at + (isPre ? -1 : 1), 0, tfModels_.size() - 1);
    const std::shared_ptr<TFModel> next = tfModels_[to];
    ui::View* currentInput = currentTFModel_ ? currentTFModel_->inputView() : nullptr;
    // Equal input views, including none on both sides, let the focus pass straight over. Otherwise
    // the old field resigns first and the new one waits kSwitchDelayMs.
    if (currentInput == next->inputView()) {
        if (next->textField()) {
            next->textField()->becomeFirstResponder();
        }
    } else {
        if (currentTFModel_ && currentTFModel_->textField()) {
            currentTFModel_->textField()->resignFirstResponder();
        }
        clk::after(kSwitchDelayMs, this, [next] {
            if (next->textField()) {
                next->textField()->becomeFirstResponder();
            }
        });
    }
    clk::after(0, this, [this] { updateStatusForKeyboardTool(); });
}

void VoTFManagerVC::updateStatusForKeyboardTool() {
    const bool any = !tfModels_.isEmpty();
    // Checking any first keeps first() and last() from being called on an empty list. With one
    // model both flags are true.
    keyBoardToolBarView()->setIsFirst(any && currentTFModel_ == tfModels_.first());
    keyBoardToolBarView()->setIsLast(any && currentTFModel_ == tfModels_.last());
}

qreal VoTFManagerVC::screenHeight() {
    // Read once and then kept; 0 marks a height not read yet.
    if (screenH_ == 0) {
        screenH_ = window_ ? window_->bounds().height() : ui::Screen::bounds().height();
    }
    return screenH_;
}

void VoTFManagerVC::animateLikeKeyboard(const std::function<void()>& changes) {
    ui::Animator::animate(keyBoardDuration_, changes, {}, ui::AnimationCurve(keyBoardCurve_));
}

void VoTFManagerVC::adjustFrame() {
    // Keyboards of fields we do not manage are none of our business: without a field of
    // ours there is nothing to keep clear, and the form must not jump.
    const std::shared_ptr<TFModel> model = currentTFModel_;
    if (!model) {
        return;
    }
    const qreal screenH = screenHeight();
    // Negative when the keyboard would cover the field. With a screen of 800, a keyboard of 300, a
    // field bottom at 460 and an inset of 60, it is 800 - 300 - 520 = -20, so the view moves up by
    // 20.
    const qreal overlap =
        screenH - keyBoardHeight_ - (model->textFiledWindowFrame().bottom() + model->insetBottom());
    const QTransform shift = overlap > 0 ? QTransform() : QTransform::fromTranslate(0, overlap);
    if (scrollView_) {
        // The field's bottom in the content less the height visible above the keyboard. With a
        // screen of 800, a scroll view at 100, a keyboard of 300 and an inset of 20, 380 is
        // visible, so a bottom at 600 gives an offset of 220. The next line stops a field near the
        // top from pulling the content below its resting place.
        qreal target = model->textFieldScrollFrame().bottom() -
                       (screenH - scrollWindowFrameY_ - keyBoardHeight_ - model->insetBottom());
        target = std::max(target, -scrollView_->contentInset().top());
        const qreal x = scrollView_->contentOffset().x();
        clk::after(0, this, [this, model, x, target] {
            animateLikeKeyboard([this, model, x, target] {
                if (scrollView_) {
                    scrollView_->scrollRectToVisible(model->textFieldScrollFrame(), false);
                    scrollView_->setContentOffset(QPointF(x, target));
                }
            });
        });
    } else {
        clk::after(0, this, [this, shift] {
            animateLikeKeyboard([this, shift] {
                if (superVC_) {
                    superVC_->view()->setTransform(shift);
                }
            });
        });
    }
    clk::after(0, this, [this] { updateStatusForKeyboardTool(); });
}

void VoTFManagerVC::done() {
    if (scrollView_) {
        // The furthest offset the content allows without the keyboard. Content of 900 in a view of
        // 700 with no inset gives 200, so an offset of 320 goes back to 200 while one of 150
        // stays. Content shorter than the view gives 0.
        const qreal largest = std::max<qreal>(0, scrollView_->contentSize().height() -
                                                     scrollView_->bounds().height() +
                                                     scrollView_->contentInset().bottom());
        const QPointF offset = scrollView_->contentOffset();
        if (largest < offset.y()) {
            const std::shared_ptr<TFModel> model = currentTFModel_;
            animateLikeKeyboard([this, model, offset, largest] {
                if (model) {
                    scrollView_->scrollRectToVisible(model->textFieldScrollFrame(), false);
                }
                scrollView_->setContentOffset(QPointF(offset.x(), largest));
            });
        }
    }
    if (currentTFModel_ && currentTFModel_->textField()) {
        currentTFModel_->textField()->resignFirstResponder();
    }
}
