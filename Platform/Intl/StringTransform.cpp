/*
 * Rewrites text with ICU transliterators that are built on first use and kept per thread.
 * transform() gets the one of its kind from transliteratorFor(), copies the text into an ICU
 * string, lets it be changed in place and copies the result back. A kind that could not be built
 * comes back as null, and the text is then returned as it came.
 */
#include "StringTransform.h"

#include "Console/Console.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace intl {

namespace translit {

const char* transformRules(Transform transform) {
    switch (transform) {
        case Transform::MandarinLatin:
            return "Han-Latin";
        case Transform::StripDiacritics:
            // NFD splits "ā" into "a" and a combining macron, which the middle step can then
            // remove; NFC joins up what is left.
            return "NFD; [:Nonspacing Mark:] Remove; NFC";
    }
    return "";
}

// A transliterator keeps state while it works, so each thread makes its own, once: making
// one costs far more than running it on a name.
icu::Transliterator* transliteratorFor(Transform transform) {
    thread_local std::unique_ptr<icu::Transliterator> made[2];
    thread_local bool failed[2] = {false, false};
    const int slot = transform == Transform::MandarinLatin ? 0 : 1;
    if (!made[slot] && !failed[slot]) {
        UErrorCode status = U_ZERO_ERROR;
        made[slot].reset(
            icu::Transliterator::createInstance(transformRules(transform), UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !made[slot]) {
            made[slot].reset();
            // Remembered per thread, so a transform that cannot be built is tried and logged once
            // on a thread, not on every call.
            failed[slot] = true;
            console::log(QStringLiteral("intl: transform %1 unavailable (%2)")
                             .arg(QLatin1String(transformRules(transform)),
                                  QLatin1String(u_errorName(status))));
        }
    }
    return made[slot].get();
}

}  // namespace translit

QString transform(const QString& text, Transform transform) {
    icu::Transliterator* transliterator = translit::transliteratorFor(transform);
    if (!transliterator || text.isEmpty()) {
        return text;
    }
    // Both string types hold UTF-16, so units are copied without conversion and lengths count
    // units, not characters.
    icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()),
                               static_cast<int32_t>(text.size()));
    transliterator->transliterate(unicode);
    return QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length());
}

}  // namespace intl
