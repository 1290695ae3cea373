#pragma once

#include "Home/Messages/KRMessageListBaseController.h"

// The courier's system notifications ("消息"): paged, deletable, read by being listed.
class KRSystemMessageNotificationController : public KRMessageListBaseController {
    Q_OBJECT
public:
    static constexpr int kTableViewTag = 2;

    KRSystemMessageNotificationController();
    ~KRSystemMessageNotificationController() override;
};
