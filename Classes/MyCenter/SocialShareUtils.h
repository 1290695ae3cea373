#pragma once

#include "Core/WeakDelegate.h"
#include "Model/ShareMessageItem.h"

#include <QObject>

class SocialShareDelegate {
public:
    virtual ~SocialShareDelegate() = default;
    // A share was reported successful.
    virtual void shareMessageSucceed() {}
};

// The app's one way to share to the chat app and the other registered platform.
class SocialShareUtils : public QObject {
    Q_OBJECT
public:
    // Platform codes: a chat with one friend, the chat app's timeline, and the other
    // platform, whose picture goes as file data.
    static constexpr unsigned kChatFriend = 22;
    static constexpr unsigned kChatTimeline = 23;
    static constexpr unsigned kFilePicturePlatform = 1;

    static SocialShareUtils* shareInstance();

    // Whoever set it last hears of every later success; held weakly.
    void setSocialShareDelegate(SocialShareDelegate* delegate) { delegate_.reset(delegate); }
    SocialShareDelegate* socialShareDelegate() const { return delegate_.get(); }

    // Starts one share and returns; the outcome arrives later. A failure is logged only.
    void shareMessageWithPlatformType(unsigned platformType, const ShareMessageItem& item);

private:
    SocialShareUtils() = default;

    core::WeakDelegate<SocialShareDelegate> delegate_;
};
