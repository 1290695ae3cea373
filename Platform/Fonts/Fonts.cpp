#include "Fonts.h"

#include "Console/Console.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace fonts {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kFamily = "WenQuanYi Micro Hei";

QFont sized(const QString& family, qreal size, QFont::Weight weight) {
    QFont font(family);
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QFont make(qreal size, bool bold) {
    return sized(systemFamily(), size, bold ? QFont::Bold : QFont::Normal);
}

struct NamedFont {
    const char* name;
    const char* file;
    const char* family;
    QFont::Weight weight;
    // Whether characters the face lacks come from the system font (the light faces carry
    // no Chinese, and the screens that use them write "正在呼叫..." in them).
    bool systemFallback;
};

constexpr const char* kLightFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf";
constexpr const char* kLightFamily = "DejaVu Sans";

const NamedFont kNamedFonts[] = {
    {"DBLCDTempBlack", "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf", "DSEG7 Classic",
     QFont::Bold, false},
    {"Helvetica Light", kLightFile, kLightFamily, QFont::ExtraLight, true},
    {"HelveticaNeue-UltraLight", kLightFile, kLightFamily, QFont::ExtraLight, true},
};

// The family of a named font once its file is loaded; empty when the file is missing.
QString loadedFamily(const NamedFont& named) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(named.file));
    if (id < 0 ||
        !QFontDatabase::applicationFontFamilies(id).contains(QString::fromLatin1(named.family))) {
        console::log(QStringLiteral("fonts: %1 missing, %2 shows in the system font")
                         .arg(QString::fromLatin1(named.file), QString::fromLatin1(named.name)));
        return QString();
    }
    return QString::fromLatin1(named.family);
}

}  // namespace

QString systemFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        const QStringList families =
            id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.contains(QString::fromLatin1(kFamily))) {
            return QString::fromLatin1(kFamily);
        }
        console::log(QStringLiteral("fonts: %1 missing, text measures may differ").arg(kFontFile));
        return families.isEmpty() ? QString::fromLatin1(kFamily) : families.first();
    }();
    return family;
}

QFont systemFont(qreal size) {
    return make(size, false);
}

QFont boldSystemFont(qreal size) {
    return make(size, true);
}

QFont fontWithName(const QString& name, qreal size) {
    for (const NamedFont& named : kNamedFonts) {
        if (name != QLatin1String(named.name)) {
            continue;
        }
        // By file: two names may share one face, and a file is added to the database once.
        static QHash<QString, QString> families;
        const QString file = QString::fromLatin1(named.file);
        if (!families.contains(file)) {
            families.insert(file, loadedFamily(named));
        }
        const QString family = families.value(file);
        if (family.isEmpty()) {
            return make(size, false);
        }
        QFont font = sized(family, size, named.weight);
        if (named.systemFallback) {
            // Merging on, so that the second family serves where the first has no glyph.
            font.setFamilies({family, systemFamily()});
            font.setStyleStrategy(QFont::PreferDefault);
        }
        return font;
    }
    return make(size, false);
}

}  // namespace fonts
