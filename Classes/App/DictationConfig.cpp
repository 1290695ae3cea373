/*
 * Builds the one shared set of speech settings on first request, filled with defaults: Mandarin,
 * 16000 sample rate, no punctuation.
 */
#include "DictationConfig.h"

DictationConfig* DictationConfig::sharedInstance() {
    // Never deleted, so the pointer stays valid even while other statics are destroyed at exit.
    static DictationConfig* config = new DictationConfig();
    return config;
}

DictationConfig::DictationConfig() {
    defaultSetting();
}

void DictationConfig::defaultSetting() {
    speechTimeout = QStringLiteral("30000");
    vadEos = QStringLiteral("3000");
    vadBos = QStringLiteral("3000");
    sampleRate = highSampleRate;
    language = chinese;
    accent = mandarin;
    dot = noDot;
    haveView = false;
    accentNickName = {QStringLiteral("粤语"), QStringLiteral("普通话"), QStringLiteral("河南话"),
                      QStringLiteral("英文")};
}
