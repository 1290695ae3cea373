// The text to recipients: the body editor, the composer with typed and spoken numbers, and
// the rows of the service's templates.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Contact/Templates/KRChosseTemplateViewCell.h"
#include "Contact/Templates/KRMessageMould.h"
#include "Contact/Templates/KRSendMessageViewCell.h"
#include "Contact/Texts/KREditMessageController.h"
#include "Contact/Texts/KRNewerMessageController.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "Speech/Recognizer.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

namespace contacttextsgallery {

// Registers the gallery entries for writing a text message: the body editor, the composer with
// typed numbers, the composer in speech mode, and loose template and contact rows. Each entry logs
// a courier in on its own temporary directory first. The screens find their templates and numbers
// in the defaults, so those are written before the controller is created. This helper takes the
// focus away from whichever view has it and does nothing when there is none.
void keyboardDown() {
    if (ui::View* responder = ui::Keyboard::firstResponder()) {
        responder->resignFirstResponder();
    }
}

const gallery::Registrar editorEntry(
    "contact/sms-editor", "advice strip, the text with its counter, the templates", [] {
        // Static, so the directory and the stored data in it stay until the program ends and not
        // merely until the builder returns.
        static QTemporaryDir data;
        gallery::courierLoggedIn(data);
        QJsonArray templates;
        // Four bodies of different lengths, the last clearly the longest, so the template list
        // shows short and long rows. Each is wrapped as an object with a message key.
        for (const char* body :
             {"您的快递已经放在前台，请及时领取。快递Quillo电话",
              "请您在18:30之前，到小区门口领取包裹，询",
              "您的快递正在派送中，请准备收件。若不能来取件，请联系",
              "您好，您的包裹已到小区驿站，凭取件码领取，驿站营业到晚上九点，如有疑问请致电"}) {
            templates.append(QJsonObject{{"message", body}});
        }
        defaults::setValue("localMessagesData", templates);
        return gallery::overHub({new KREditMessageController});
    });

const gallery::Registrar composerEntry(
    "contact/sms-composer", "the text as sent, three numbers, the send button", [] {
        static QTemporaryDir data;
        gallery::courierLoggedIn(data);
        // Stored before the composer is constructed below, so the numbers are there when it looks
        // for them.
        defaults::setValue("Message_SendPhone",
                           QJsonArray{"138-0013-8000", "159-1234-5678", "186-0000-1111"});
        auto window = gallery::overHub({new KRNewerMessageController});
        // Called once the screen is up, because a field can take the focus while it appears, and
        // the open keyboard would then cover part of the composer.
        keyboardDown();
        return window;
    });

const gallery::Registrar speechEntry(
    "contact/sms-composer-speech", "speech entry: the panel up, the bar on it", [] {
        static QTemporaryDir data;
        gallery::courierLoggedIn(data);
        // The recogniser needs its application id before the tap below starts listening.
        speech::setUp("appid=gallery");
        defaults::setValue("Message_SendPhone", QJsonArray{"138-0013-8000"});
        auto* composer = new KRNewerMessageController;
        auto window = gallery::overHub({composer});
        // Presses the real button, so the screen changes to speech entry by its own handler. The
        // composer pointer is still good here because the window holds the controller.
        composer->exchangeButton()->sendActions(ui::ControlEvent::TouchUpInside);
        return window;
    });

const gallery::Registrar rowsEntry(
    "contact/sms-template-rows", "service templates with blanks, contact rows empty and filled",
    [] {
        static QTemporaryDir data;
        gallery::courierLoggedIn(data);
        auto window = gallery::shownWindow();
        qreal top = 20;
        // Puts a cell at the running top and moves on by its height plus a gap of 12, so a row of
        // 88 puts the next one 100 points lower. It captures by reference and must not outlive
        // this builder.
        const auto place = [&](ui::TableViewCell* cell, qreal height) {
            cell->setFrame(QRectF(0, top, window->bounds().width(), height));
            window->addSubview(cell);
            top += height + 12;
        };
        // Blanks are written as #name#, and param lists the same names in the order they occur in
        // the content.
        KRMessageMould mould;
        mould.indexNumber = 1;
        mould.content = "您好，您的快递已到#addr#，请凭取件码#code#领取，快递员#couName#";
        mould.param = {"addr", "code", "couName"};
        auto* first = new KRChosseTemplateViewCell("template");
        first->setCellMessageMould(mould);
        // The height is read after the mould is set, as it may depend on the text.
        place(first, first->cellForHeight());
        auto* second = new KRChosseTemplateViewCell("template");
        // The second way to fill the same cell, from a JSON object. Here the blank is a pair of
        // tabs, not a named mark, and the row is selected.
        second->setCellForTemplate(
            QJsonObject{{"select", true}, {"index", 2}, {"text", "包裹已放在\t\t，请及时领取"}});
        place(second, second->cellForHeight());
        auto* empty = new KRSendMessageViewCell("contact");
        // No number and no parcel code gives the empty form of the row. The index paths of the two
        // contact rows differ in their first part, {0, 0} and {1, 0}.
        empty->setCellWithPhone("", "", {0, 0});
        place(empty, 88);
        auto* filled = new KRSendMessageViewCell("contact");
        filled->setCellWithPhone("13800138000", "SF1002003004", {1, 0});
        place(filled, 88);
        return window;
    });

}  // namespace contacttextsgallery
