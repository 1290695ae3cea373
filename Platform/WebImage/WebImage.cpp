/*
 * Shows web pictures by trying three places in turn: a hash in memory, a file named after the
 * address, then a download. Each view carries the address it wants as a dynamic property, checked
 * again when a download ends, so a late picture can't replace a newer request. A download is
 * pointed at the cache path, and the picture is read back from there before it enters memory. Both
 * hashes are shared without a lock, so calls must stay on one thread.
 */
#include "WebImage.h"

#include "Files/Files.h"
#include "Http/Download.h"
#include "UI/Views/ImageView.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPointer>
#include <utility>

namespace webimage {

namespace loader {

constexpr const char* kWantedUrl = "webimage.url";

QHash<QUrl, QImage>& memory() {
    static QHash<QUrl, QImage> images;
    return images;
}

// One fetch per address, however many views wait for it.
struct Fetch {
    QPointer<http::Download> download;
    QList<QPointer<ui::ImageView>> views;
    QList<std::function<void()>> completions;
};

QHash<QUrl, Fetch>& fetches() {
    static QHash<QUrl, Fetch> running;
    return running;
}

QString folder() {
    return QDir(files::cachesDirectory()).filePath(QStringLiteral("WebImage"));
}

// The null test covers a view destroyed while it waited, whose QPointer now reads null.
bool wants(const ui::ImageView* view, const QUrl& url) {
    return view && view->property(kWantedUrl).toUrl() == url;
}

// A file that holds no picture (a damaged one, or a page the server sent instead) is dropped,
// so the address is fetched again next time.
QImage readFile(const QString& path) {
    QImage image;
    if (QFile::exists(path) && !image.load(path)) {
        QFile::remove(path);
    }
    return image;
}

// The entry is taken out before anything else runs, so a completion that asks for the same address
// starts a new fetch instead of joining this ended one.
void finished(const QUrl& url, const http::Error& error) {
    Fetch fetch = fetches().take(url);
    if (fetch.download) {
        // Deferred, because this runs inside the download's own finished signal.
        fetch.download->deleteLater();
    }
    const QImage image = error.isNull() ? readFile(cacheFilePath(url)) : QImage();
    if (!image.isNull()) {
        memory().insert(url, image);
        for (const QPointer<ui::ImageView>& view : std::as_const(fetch.views)) {
            if (wants(view, url)) {
                view->setImage(ui::Image(image));
            }
        }
    }
    for (const std::function<void()>& completed : std::as_const(fetch.completions)) {
        if (completed) {
            completed();
        }
    }
}

// Three requests for one address during a fetch make one download, three views in the list and
// three completions.
void fetch(const QUrl& url, ui::ImageView* view, std::function<void()> completed) {
    Fetch& fetch = fetches()[url];
    fetch.views.append(view);
    fetch.completions.append(std::move(completed));
    if (fetch.download) {
        return;
    }
    // Owned by the application, so it goes before the loop does.
    auto* download = new http::Download(QCoreApplication::instance());
    download->setTimeoutMs(kTimeoutMs);
    // Stored before start(): if the download finished inside that call, finished() would remove
    // the entry this reference points into.
    fetch.download = download;
    QObject::connect(download, &http::Download::finished, download,
                     [url](const http::Error& error) { finished(url, error); });
    const QString path = cacheFilePath(url);
    download->start(url, QFileInfo(path).path(), QFileInfo(path).fileName());
}

}  // namespace loader

QString cacheFilePath(const QUrl& url) {
    // The hex digest is 40 characters from 0-9 and a-f, a valid file name whatever the address
    // contains.
    const QByteArray digest =
        QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex();
    return QDir(loader::folder()).filePath(QString::fromLatin1(digest));
}

void setImageWithURL(ui::ImageView* view, const QUrl& url, const ui::Image& placeholder) {
    setImageWithURL(view, url, placeholder, {});
}

void setImageWithURL(ui::ImageView* view, const QUrl& url, const ui::Image& placeholder,
                     std::function<void()> completed) {
    // Holds completed by reference, so it must not be called after the move into fetch() below.
    const auto done = [&completed] {
        if (completed) {
            completed();
        }
    };
    if (!view) {
        done();
        return;
    }
    // Set before any lookup, so even a cached or unfetchable address makes the view's earlier
    // fetch stop matching.
    view->setProperty(loader::kWantedUrl, url);
    const auto cached = loader::memory().constFind(url);
    if (cached != loader::memory().constEnd()) {
        view->setImage(ui::Image(*cached));
        done();
        return;
    }
    // Anything but a web address would reach a local file or another app.
    if (!http::Download::isFetchable(url)) {
        view->setImage(placeholder);
        done();
        return;
    }
    const QImage kept = loader::readFile(cacheFilePath(url));
    if (!kept.isNull()) {
        loader::memory().insert(url, kept);
        view->setImage(ui::Image(kept));
        done();
        return;
    }
    view->setImage(placeholder);
    loader::fetch(url, view, std::move(completed));
}

int cachedCount() {
    return int(loader::memory().size());
}

void clearCache() {
    loader::memory().clear();
}

void removeAll() {
    loader::memory().clear();
    // Taken out first: a completion may ask for a picture again.
    const QHash<QUrl, loader::Fetch> running = std::exchange(loader::fetches(), {});
    for (const loader::Fetch& fetch : running) {
        if (fetch.download) {
            fetch.download->cancel();
            fetch.download->deleteLater();
        }
    }
    // Emptied before the completions run, so a picture they request again isn't found in the old
    // files.
    QDir(loader::folder()).removeRecursively();
    for (const loader::Fetch& fetch : running) {
        for (const std::function<void()>& completed : fetch.completions) {
            if (completed) {
                completed();
            }
        }
    }
}

int fetchingCount() {
    return int(loader::fetches().size());
}

}  // namespace webimage
