#include "Fonts.h"

#include "Console/Console.h"

#include <QFontDatabase>
#include <QStringList>

namespace fonts {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kFamily = "WenQuanYi Micro Hei";

QFont make(qreal size, bool bold) {
    QFont font(systemFamily());
    font.setPixelSize(qMax(1, qRound(size)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace

QString systemFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id)
                                             : QStringList();
        if (families.contains(QString::fromLatin1(kFamily))) {
            return QString::fromLatin1(kFamily);
        }
        console::log(QStringLiteral("fonts: %1 missing, text measures may differ").arg(kFontFile));
        return families.isEmpty() ? QString::fromLatin1(kFamily) : families.first();
    }();
    return family;
}

QFont systemFont(qreal size) { return make(size, false); }

QFont boldSystemFont(qreal size) { return make(size, true); }

}  // namespace fonts
