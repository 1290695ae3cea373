/*
 * Fills the parameters of a template cut into pieces and reports where they ended up in the joined
 * text. It works in three passes: fill each piece, join the pieces while noting positions, then
 * reduce the findings to one range per parameter. A range covers the whole filled piece, not just
 * the value put into it.
 */
#include "KRMouldRange.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Store/KRLocalUserInfoUtils.h"

namespace krmouldrange {

QString textOrEmpty(const QJsonValue& value) {
    // Blank text becomes an empty string that is not null.
    const QString text = KRValue::textValue(value);
    return CustomStringUtils::isBlankString(text) ? QString(QLatin1String("")) : text;
}

// What stands in a piece in place of the parameter's name.
QString valueFor(const KRSMSParam& param) {
    switch (param.type) {
        case KRSMSParam::kCourierData:
            if (param.name == QStringLiteral("couName")) {
                return textOrEmpty(KRLocalUserInfoUtils::getUserName());
            }
            if (param.name == QStringLiteral("couPhone")) {
                const QString phone = KRValue::textValue(KRLocalUserInfoUtils::getUserPhone());
                // Unlike name and company, the phone is replaced only when null; a text of spaces
                // would stay as it is.
                return phone.isNull() ? QString(QLatin1String("")) : phone;
            }
            if (param.name == QStringLiteral("company")) {
                return textOrEmpty(KRLocalUserInfoUtils::getUserCompany());
            }
            // An unknown courier field yields nothing, so its name vanishes from the piece. An
            // unknown type does the same below.
            return QLatin1String("");
        case KRSMSParam::kBlank:
            return QStringLiteral("\t\t");
        case KRSMSParam::kPlaceholder:
            return QStringLiteral("xxxx");
        default:
            return QLatin1String("");
    }
}

// Copies what describes the parameter; require stays empty and the position 0, 0 until a filled
// piece is found.
KRMouldRange rangeOf(const KRSMSParam& param) {
    KRMouldRange range;
    range.name = param.name;
    range.title = param.title;
    range.type = param.type;
    range.mark = param.mark;
    return range;
}

}  // namespace krmouldrange

KRMouldRange::Split KRMouldRange::dictionaryMouldRangeOfStrings(const QStringList& pieces,
                                                                const QList<KRSMSParam>& params) {
    // Each piece filled by the first parameter whose name it holds.
    QList<KRSMSParam> filled;
    for (const QString& piece : pieces) {
        KRSMSParam record;
        // Stands for a piece that no parameter fills; its text is then kept unchanged in title.
        record.type = -1;
        record.mark = -1;
        record.name = QLatin1String("");
        record.title = piece;
        for (const KRSMSParam& param : params) {
            // A blank name is skipped because every string contains the empty one, so it would
            // claim every piece.
            if (CustomStringUtils::isBlankString(param.name) || !piece.contains(param.name)) {
                continue;
            }
            record.type = param.type;
            record.mark = param.mark;
            record.name = param.name;
            // Every occurrence of the name in the piece is replaced. The first match ends the
            // search, so the order of params decides when a piece holds several names.
            record.title = QString(piece).replace(param.name, krmouldrange::valueFor(param));
            break;
        }
        filled << record;
    }

    // Joined, noting where each filled piece landed (the piece just appended is the last
    // occurrence of its text).
    Split split;
    QList<KRMouldRange> found;
    for (const KRSMSParam& record : filled) {
        split.textContent += record.title;
        for (const KRSMSParam& param : params) {
            // An empty piece has no place in the text to point at, as when the courier's data is
            // missing.
            if (param.name != record.name || record.title.isEmpty()) {
                continue;
            }
            const qsizetype at = split.textContent.lastIndexOf(record.title);
            if (at < 0) {
                continue;
            }
            // Pieces "Code ", "n1" and " ok" with n1 a blank give location 5 and length 2. A
            // single piece "Code n1" would give 0 and 7.
            KRMouldRange range = krmouldrange::rangeOf(param);
            range.require = record.title;
            range.location = quint64(at);
            range.length = quint64(record.title.size());
            found << range;
            // One range per piece, even if two parameters share a name.
            break;
        }
    }

    // One range per parameter: its first filled piece, if any.
    for (const KRSMSParam& param : params) {
        KRMouldRange range = krmouldrange::rangeOf(param);
        // found follows the order of the text, so the first match is the earliest piece.
        for (const KRMouldRange& first : found) {
            if (first.name == param.name) {
                range.require = first.require;
                range.location = first.location;
                range.length = first.length;
                break;
            }
        }
        split.arrayRange << range;
    }
    return split;
}
