#pragma once

#include "Home/Messages/KRMessageListBaseController.h"

// The service's activities ("活动消息") as banners; a tapped banner opens its web page.
class KRActivityMessageController : public KRMessageListBaseController {
    Q_OBJECT
public:
    KRActivityMessageController();
    ~KRActivityMessageController() override;

    void KRNTVD_didSelectTableViewWithDictionary(const QJsonObject& entry) override;

protected:
    void viewDidLoad() override;
};
