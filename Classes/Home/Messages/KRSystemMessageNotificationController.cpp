/*
 * Sets up the shared message list with its own table tag and title.
 */
#include "KRSystemMessageNotificationController.h"

KRSystemMessageNotificationController::KRSystemMessageNotificationController()
    : KRMessageListBaseController(kTableViewTag, QStringLiteral("消息")) {}

KRSystemMessageNotificationController::~KRSystemMessageNotificationController() = default;
