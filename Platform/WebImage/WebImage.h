#pragma once

#include "UI/Image.h"

#include <QUrl>

namespace ui {
class ImageView;
}

// Pictures from the web shown in image views: the placeholder at once, the picture once it
// has come, kept in memory so the next view of the same address shows it at once. A view
// that has gone, or has been given another address meanwhile, is left alone.
namespace webimage {

void setImageWithURL(ui::ImageView* view, const QUrl& url, const ui::Image& placeholder);
// Pictures fetched and kept so far (tests).
int cachedCount();
void clearCache();

}  // namespace webimage
