#include "Fonts.h"

#include "Console/Console.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <cstring>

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

// Whether the system's font list holds the file with the family: its fonts are then known
// already, read from the font cache. Adding the file again would read every character of it
// (a CJK font holds tens of thousands) before the first window could show.
bool systemListsFile(const char* file, const char* family) {
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FILE, FcTypeString, file, nullptr);
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* listed = pattern && properties ? FcFontList(nullptr, pattern, properties) : nullptr;
    bool found = false;
    for (int i = 0; listed && i < listed->nfont && !found; ++i) {
        FcChar8* name = nullptr;
        for (int n = 0;
             !found && FcPatternGetString(listed->fonts[i], FC_FAMILY, n, &name) == FcResultMatch;
             ++n) {
            found = std::strcmp(reinterpret_cast<const char*>(name), family) == 0;
        }
    }
    if (listed) {
        FcFontSetDestroy(listed);
    }
    if (properties) {
        FcObjectSetDestroy(properties);
    }
    if (pattern) {
        FcPatternDestroy(pattern);
    }
    return found;
}

// The families of a font file: those of the system's list when it holds the file with the
// family, those the file itself names once added otherwise (none when it is missing).
QStringList familiesOfFile(const char* file, const char* family) {
    if (systemListsFile(file, family)) {
        return {QString::fromLatin1(family)};
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    return id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
}

// The family of a named font once its file is loaded; empty when the file is missing.
QString loadedFamily(const NamedFont& named) {
    if (!familiesOfFile(named.file, named.family).contains(QString::fromLatin1(named.family))) {
        console::log(QStringLiteral("fonts: %1 missing, %2 shows in the system font")
                         .arg(QString::fromLatin1(named.file), QString::fromLatin1(named.name)));
        return QString();
    }
    return QString::fromLatin1(named.family);
}

}  // namespace

QString systemFamily() {
    static const QString family = [] {
        const QStringList families = familiesOfFile(kFontFile, kFamily);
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
