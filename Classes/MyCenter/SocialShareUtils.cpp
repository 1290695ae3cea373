/*
 * Turns a ShareMessageItem into a share::Content and hands it to the share library. The picture is
 * chosen by the item and the platform: the app icon when the item names none, JPEG bytes for
 * kFilePicturePlatform, otherwise the item's image string as it is. The outcome comes back to a
 * callback, which tells the delegate of a success and logs a failure; other states are passed
 * over.
 */
#include "SocialShareUtils.h"

#include "Application/Application.h"
#include "Console/Console.h"
#include "Share/Share.h"

#include <QBuffer>
#include <QImage>

namespace {

QByteArray jpegOfFile(const QString& path) {
    const QImage image(path);
    if (image.isNull()) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

}  // namespace

SocialShareUtils* SocialShareUtils::shareInstance() {
    // Created at first use and not deleted here, so the "this" held by a pending share's callback
    // outlives the call.
    static SocialShareUtils* utils = new SocialShareUtils();
    return utils;
}

void SocialShareUtils::shareMessageWithPlatformType(unsigned platformType,
                                                    const ShareMessageItem& item) {
    share::Content content;
    content.text = item.message;
    content.title = item.title;
    if (!item.url.isEmpty()) {
        content.url = QUrl(item.url);
    }
    if (item.image.isEmpty()) {
        const QImage icon = app::Application::icon();
        if (!icon.isNull()) {
            content.image = icon;
        }
    } else if (platformType == kFilePicturePlatform) {
        const QByteArray jpeg = jpegOfFile(item.image);
        // A picture that can't be read leaves the image unset; the icon stands in only for an item
        // that names no picture.
        if (!jpeg.isEmpty()) {
            content.image = jpeg;
        }
    } else {
        content.image = item.image;
    }
    content.contentType = 0;
    share::shareContent(platformType, content, this,
                        [this](share::State state, const share::Error& error) {
                            if (state == share::State::Success) {
                                if (auto* d = delegate_.get()) {
                                    d->shareMessageSucceed();
                                }
                            } else if (state == share::State::Fail) {
                                console::log(QStringLiteral("分享失败,错误码:%1,错误描述:%2")
                                                 .arg(error.code)
                                                 .arg(error.description));
                            }
                        });
}
