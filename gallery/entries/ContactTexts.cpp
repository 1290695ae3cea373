// The text to recipients: the body editor, the composer with typed and spoken numbers, and
// the rows of the service's templates.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Contact/KRChosseTemplateViewCell.h"
#include "Contact/KREditMessageController.h"
#include "Contact/KRMessageMould.h"
#include "Contact/KRNewerMessageController.h"
#include "Contact/KRSendMessageViewCell.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "Speech/Recognizer.h"
#include "UI/Button.h"
#include "UI/Keyboard.h"
#include "UI/TextField.h"
#include "UI/Window.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

namespace contacttextsgallery {

// The screen under the composer: the dispatch hub's place.
class HubStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("派件"), {});
    }
};

// A data root of the entry's own, with the courier of 顺达快递 logged in.
void courierOfItsOwn(QTemporaryDir& data) {
    files::setDataRoot(data.path());
    KRLocalUserInfoUtils::setLocalUserInfo(QJsonObject{{"userId", 1001},
                                                       {"userKey", "gallery"},
                                                       {"phone", "13800000000"},
                                                       {"name", "张三"},
                                                       {"cor", "顺达快递"}});
}

std::unique_ptr<ui::Window> over(ui::ViewController* screen) {
    auto* stack = new BaseNavController(new HubStandIn);
    auto window = gallery::windowWith(stack);
    stack->pushViewController(screen, false);
    return window;
}

void keyboardDown() {
    if (ui::View* responder = ui::Keyboard::firstResponder()) {
        responder->resignFirstResponder();
    }
}

const gallery::Registrar editorEntry(
    "contact/sms-editor", "advice strip, the text with its counter, the templates", [] {
        static QTemporaryDir data;
        courierOfItsOwn(data);
        QJsonArray templates;
        for (const char* body :
             {"您的快递已经放在前台，请及时领取。快递Quillo电话",
              "请您在18:30之前，到小区门口领取包裹，询",
              "您的快递正在派送中，请准备收件。若不能来取件，请联系",
              "您好，您的包裹已到小区驿站，凭取件码领取，驿站营业到晚上九点，如有疑问请致电"}) {
            templates.append(QJsonObject{{"message", body}});
        }
        defaults::setValue("localMessagesData", templates);
        return over(new KREditMessageController);
    });

const gallery::Registrar composerEntry(
    "contact/sms-composer", "the text as sent, three numbers, the send button", [] {
        static QTemporaryDir data;
        courierOfItsOwn(data);
        defaults::setValue("Message_SendPhone",
                           QJsonArray{"138-0013-8000", "159-1234-5678", "186-0000-1111"});
        auto window = over(new KRNewerMessageController);
        keyboardDown();
        return window;
    });

const gallery::Registrar speechEntry(
    "contact/sms-composer-speech", "speech entry: the panel up, the bar on it", [] {
        static QTemporaryDir data;
        courierOfItsOwn(data);
        speech::setUp("appid=gallery");
        defaults::setValue("Message_SendPhone", QJsonArray{"138-0013-8000"});
        auto* composer = new KRNewerMessageController;
        auto window = over(composer);
        composer->exchangeButton()->sendActions(ui::ControlEvent::TouchUpInside);
        return window;
    });

const gallery::Registrar rowsEntry(
    "contact/sms-template-rows", "service templates with blanks, contact rows empty and filled",
    [] {
        static QTemporaryDir data;
        courierOfItsOwn(data);
        auto window = gallery::shownWindow();
        qreal top = 20;
        const auto place = [&](ui::TableViewCell* cell, qreal height) {
            cell->setFrame(QRectF(0, top, window->bounds().width(), height));
            window->addSubview(cell);
            top += height + 12;
        };
        KRMessageMould mould;
        mould.indexNumber = 1;
        mould.content = "您好，您的快递已到#addr#，请凭取件码#code#领取，快递员#couName#";
        mould.param = {"addr", "code", "couName"};
        auto* first = new KRChosseTemplateViewCell("template");
        first->setCellMessageMould(mould);
        place(first, first->cellForHeight());
        auto* second = new KRChosseTemplateViewCell("template");
        second->setCellForTemplate(
            QJsonObject{{"select", true}, {"index", 2}, {"text", "包裹已放在\t\t，请及时领取"}});
        place(second, second->cellForHeight());
        auto* empty = new KRSendMessageViewCell("contact");
        empty->setCellWithPhone("", "", {0, 0});
        place(empty, 88);
        auto* filled = new KRSendMessageViewCell("contact");
        filled->setCellWithPhone("13800138000", "SF1002003004", {1, 0});
        place(filled, 88);
        return window;
    });

}  // namespace contacttextsgallery
