/*
 * Gives password screens two masked fields, a hint line and a shared check of what was typed. The
 * views are made on first use and then reused, so the accessors return the same objects to
 * viewDidLoad, to the check and to other callers. Nothing is sent from here: checkBeforeSubmit
 * only shows a message and reports whether the entries passed.
 */
#include "KRChangePassBaseController.h"

#include "Account/KRAccountRules.h"
#include "Account/KRAccountViews.h"
#include "Base/Views/MessageHUD.h"

#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Text/TextLayout.h"

namespace krchangepassbase {

ui::TextField* passwordField(const QRectF& frame, const QString& placeholder) {
    ui::TextField* field = KRAccountViews::field(
        frame, placeholder, 14, KRAccountRules::enteredText(), KRAccountRules::hintGrey());
    field->setSecureTextEntry(true);
    field->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
    return field;
}

}  // namespace krchangepassbase

KRChangePassBaseController::KRChangePassBaseController() = default;

KRChangePassBaseController::~KRChangePassBaseController() = default;

void KRChangePassBaseController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const qreal w = view()->bounds().width();
    view()->addSubview(firstPassField());
    view()->addSubview(secondPassField());
    // The rules sit on the lower edges of the fields: 87 + 44 = 131 and 132 + 44 = 176.
    for (const qreal y : {131.0, 176.0}) {
        view()->addSubview(
            KRAccountViews::rule(QRectF(45, y, w - 90, 0.5), KRAccountRules::hairline()));
    }
    view()->addSubview(underLabel());
    setUpContentLabel(QStringLiteral("密码只支持数字和英文，长度为6至16位"));
    KRAccountViews::addBackgroundTap(view(), [this] { view()->endEditing(); });
}

ui::TextField* KRChangePassBaseController::firstPassField() {
    // The width is read from the view only when the field is created; later calls return it
    // without measuring again.
    if (!firstPassField_) {
        firstPassField_ = krchangepassbase::passwordField(
            QRectF(45, 87, view()->bounds().width() - 90, 44), QStringLiteral("请输入密码"));
    }
    return firstPassField_;
}

ui::TextField* KRChangePassBaseController::secondPassField() {
    if (!secondPassField_) {
        secondPassField_ = krchangepassbase::passwordField(
            QRectF(45, 132, view()->bounds().width() - 90, 44), QStringLiteral("请确认密码"));
    }
    return secondPassField_;
}

ui::Label* KRChangePassBaseController::underLabel() {
    if (!underLabel_) {
        underLabel_ = new ui::Label;
    }
    return underLabel_;
}

// Lays the hint out again for the given text, so it can be called later with another one; the same
// label is reused.
void KRChangePassBaseController::setUpContentLabel(const QString& text) {
    KRAccountViews::layOutHint(underLabel(), text, QPointF(45, 184), view()->bounds().width() - 90,
                               ui::LineBreak::WordWrap);
}

// Tests length, then characters, then the match, and stops at the first failure. An empty first
// field gets the length message, and an empty second one fails the match, since the first is
// filled by then.
bool KRChangePassBaseController::checkBeforeSubmit() {
    const QString first = firstPassField()->text();
    if (first.size() < KRAccountRules::kPasswordMinLength) {
        MessageHUD::showError(QStringLiteral("密码长度为6-16位"));
        return false;
    }
    if (!KRAccountRules::isPassword(first)) {
        MessageHUD::showError(QStringLiteral("密码输入有误, 请输入6-16位数字加英文字母"));
        return false;
    }
    if (secondPassField()->text() != first) {
        MessageHUD::showError(QStringLiteral("密码不一致，请重新输入"));
        return false;
    }
    return true;
}
