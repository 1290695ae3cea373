/*
 * Tests a whole text against a pattern by looking for parts left outside its matches.
 */
#include "KRAccountRules.h"

#include "Base/Utils/WmRegexKit.h"

bool KRAccountRules::matchesWhole(const QString& text, const QString& pattern) {
    bool outside = false;
    WmRegexKit::stringsSeparatedByText(text, pattern,
                                       [&outside](const WmTextPart&) { outside = true; });
    return !outside;
}
