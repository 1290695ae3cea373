#pragma once

#include "UI/Views/Image.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace ui {
class ImageView;
}

// Pictures from the web shown in image views: the placeholder at once, the picture once it
// has come. A picture fetched once is kept in memory and as a file in the caches directory,
// so the next view of the same address (in this launch or a later one) shows it at once.
// Only http and https addresses are fetched; anything else, a fetch that fails or one that
// receives nothing for kTimeoutMs (on the clock layer) leaves the placeholder. A view that
// has gone, or has been given another address meanwhile, is left alone when a picture comes.
namespace webimage {

constexpr int kTimeoutMs = 15000;

void setImageWithURL(ui::ImageView* view, const QUrl& url, const ui::Image& placeholder);
// The same, and `completed` runs once the load has ended, however it ended: at once when
// nothing needs fetching, else when the fetch ends. It runs even when the view has gone or
// wants another address by then, so a caller that holds a view must hold it weakly.
void setImageWithURL(ui::ImageView* view, const QUrl& url, const ui::Image& placeholder,
                     std::function<void()> completed);
// Where the picture of an address is kept in the caches directory.
QString cacheFilePath(const QUrl& url);
// Pictures kept in memory so far, and forgetting them; the caches directory keeps its files
// (tests).
int cachedCount();
void clearCache();
// Forgets every picture, in memory and on disk; a fetch still running ends keeping nothing
// (its views keep their placeholders, its completions run).
void removeAll();
// Fetches still running (tests wait for them to end).
int fetchingCount();

}  // namespace webimage
