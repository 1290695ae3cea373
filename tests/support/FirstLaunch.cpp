/*
 * Walks through the guide and the login form by what the screen shows, giving up at the first
 * missing step.
 */
#include "FirstLaunch.h"

#include "Walker.h"

#include <QPointF>

namespace krtest {

bool passGuide(Walker& walker, const std::function<void()>& onFirstPage) {
    if (!walker.waitFor([&] { return walker.window() != nullptr; })) {
        return false;
    }
    walker.settle(1000);
    if (onFirstPage) {
        onFirstPage();
    }
    // Three leftward swipes, x from 330 to 30, lead from the first page to the one with the tapped
    // picture.
    for (int page = 0; page < 3; ++page) {
        walker.swipe(QPointF(330, 330), QPointF(30, 330));
        walker.settle(600);
    }
    if (!walker.tapPicture(QStringLiteral("引导页4ip6"))) {
        return false;
    }
    walker.settle(1500);
    return true;
}

bool submitLogin(Walker& walker, const QString& phone, const QString& password) {
    // A missing field ends the chain, so a half-filled form is not sent.
    return walker.fill(QStringLiteral("输入您的手机号"), phone) &&
           walker.fill(QStringLiteral("输入您的密码"), password) &&
           walker.tap(QStringLiteral("登录"));
}

}  // namespace krtest
