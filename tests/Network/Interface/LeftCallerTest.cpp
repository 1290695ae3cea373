#include "ChainTest.h"
#include "Core/Presence.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QNetworkReply>

namespace leftcallertest {

using krtest::waitUntil;

constexpr int kSendCaptcha = 0x02;

// A caller that can leave before it is destroyed, as a screen taken off its stack does; it
// keeps what it hears.
class LeavingCaller : public krtest::InterfaceRecorder, public core::Presence {
public:
    bool hasLeft() const override { return left; }
    bool left = false;
};

class LeftCallerTest : public krtest::ChainTest {
protected:
    // Messages devservice received with this "code", over either transport.
    int receivedWithCode(int code) {
        int count = 0;
        for (const QJsonValue& message : received()) {
            count += message["body"]["code"].toInt() == code ? 1 : 0;
        }
        return count;
    }
};

// The facade tells its caller of an outcome as the caller stands when the outcome comes: one
// that has left by then hears nothing, as if destroyed, over either transport; one back by
// then hears it.
TEST_F(LeftCallerTest, ACallerThatHasLeftByTheAnswerHearsNothing) {
    struct Case {
        const char* name;
        int captchaKind;  // 2 goes over HTTP, 4 over the socket
        int code;
        bool leftWhenSent;
        bool leftWhenAnswered;
        bool heard;
    };
    const Case cases[] = {
        {"socket, there throughout", 4, 1002, false, false, true},
        {"socket, left meanwhile", 4, 1002, false, true, false},
        {"socket, back meanwhile", 4, 1002, true, false, true},
        {"http, there throughout", 2, 30001, false, false, true},
        {"http, left meanwhile", 2, 30001, false, true, false},
        {"http, back meanwhile", 2, 30001, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeavingCaller caller;
        caller.left = c.leftWhenSent;
        KRInterface facade(&caller);
        service->fault(c.code, "wait", {{"count", 1}});
        const int count = receivedWithCode(c.code) + 1;
        facade.interfaceWithType(kSendCaptcha, {{"phone", "13800000000"}, {"type", c.captchaKind}});
        ASSERT_TRUE(waitUntil([&] { return receivedWithCode(c.code) == count; }));
        caller.left = c.leftWhenAnswered;
        ASSERT_EQ(releaseAwaited(), 1);
        if (c.captchaKind == 2) {
            ASSERT_TRUE(waitUntil([] { return krtest::httpAnswersAwaited() == 0; }));
        } else {
            ASSERT_TRUE(replyHandled(c.code, count));
        }
        EXPECT_EQ(caller.reports.size(), c.heard ? 1 : 0);
    }
}

}  // namespace leftcallertest
