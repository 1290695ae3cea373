#pragma once

#include <QString>

// Names of the notifications the app delegate and the screens post and observe, and of the
// user defaults they share: every feature stands on them, so they live with the base layer.
inline const QString kUserLoggedInNotification = QStringLiteral("User_LoggedIn_Notification");
// Posted at every way out (a logout, a kick-out, a start that signs nobody in) once the login
// screen is up and what that way out clears is gone: a logout or a kick-out takes the stored record
// and the caches of the courier's figures, a refused start nothing, and what the courier keeps for
// their next login stays either way. Posted again at a login that finds what is left not the
// signing-in courier's, once that is gone. The screens that outlive the session drop what they
// still hold of that courier.
inline const QString kUserLoggedOutNotification = QStringLiteral("User_LoggedOut_Notification");
inline const QString kRushOrderNotification = QStringLiteral("RushOrder_Notification");
inline const QString kCompleteCancelOrderNotification = QStringLiteral("Complete_Cancel_Order");
inline const QString kRedBubbleNotification = QStringLiteral("RedBubble_Notification");
inline const QString kRemoteNotification = QStringLiteral("Remote_Notification");
inline const QString kAutoLoginSucessNotification = QStringLiteral("KRAutoLoginSucessNotification");
// Posted once a new avatar of the courier is stored.
inline const QString kRefreshCourierUserViewNotification =
    QStringLiteral("KRRefreshCourierUserView");

// User defaults the shell reads or writes.
inline const QString kStartWorkEnableKey = QStringLiteral("Start_Work_Enable");
inline const QString kRemoteNotificationKey = QStringLiteral("Remote_Notification");
