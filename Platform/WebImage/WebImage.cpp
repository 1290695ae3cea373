#include "WebImage.h"

#include "UI/ImageView.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace webimage {

namespace loader {

constexpr const char* kWantedUrl = "webimage.url";

QHash<QUrl, QImage>& cache() {
    static QHash<QUrl, QImage> images;
    return images;
}

QNetworkAccessManager* network() {
    // Owned by the application, so it goes before the loop does.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return manager;
}

}  // namespace loader

void setImageWithURL(ui::ImageView* view, const QUrl& url, const ui::Image& placeholder) {
    if (!view) {
        return;
    }
    view->setProperty(loader::kWantedUrl, url);
    const auto cached = loader::cache().constFind(url);
    if (cached != loader::cache().constEnd()) {
        view->setImage(ui::Image(*cached));
        return;
    }
    view->setImage(placeholder);
    if (!url.isValid() || url.isLocalFile() || url.scheme().isEmpty()) {
        return;
    }
    QNetworkReply* reply = loader::network()->get(QNetworkRequest(url));
    QPointer<ui::ImageView> target(view);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, target, url] {
        reply->deleteLater();
        QImage image;
        if (reply->error() == QNetworkReply::NoError) {
            image.loadFromData(reply->readAll());
        }
        if (image.isNull()) {
            return;
        }
        loader::cache().insert(url, image);
        if (target && target->property(loader::kWantedUrl).toUrl() == url) {
            target->setImage(ui::Image(image));
        }
    });
}

int cachedCount() {
    return int(loader::cache().size());
}

void clearCache() {
    loader::cache().clear();
}

}  // namespace webimage
