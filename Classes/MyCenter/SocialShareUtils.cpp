#include "SocialShareUtils.h"

#include "Console/Console.h"
#include "Share/Share.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

namespace {

// The application's own icon, at its largest size.
QImage appIcon() {
    const QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull()) {
        return {};
    }
    const QList<QSize> sizes = icon.availableSizes();
    return icon.pixmap(sizes.isEmpty() ? QSize(120, 120) : sizes.last()).toImage();
}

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
        const QImage icon = appIcon();
        if (!icon.isNull()) {
            content.image = icon;
        }
    } else if (platformType == kFilePicturePlatform) {
        const QByteArray jpeg = jpegOfFile(item.image);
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
