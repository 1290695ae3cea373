#pragma once

#include <QString>
#include <QStringList>

// The speech recogniser's settings, the same for every listening run.
class DictationConfig {
public:
    static DictationConfig* sharedInstance();

    static inline const QString mandarin = QStringLiteral("mandarin");
    static inline const QString cantonese = QStringLiteral("cantonese");
    static inline const QString henanese = QStringLiteral("henanese");
    static inline const QString chinese = QStringLiteral("zh_cn");
    static inline const QString english = QStringLiteral("en_us");
    static inline const QString lowSampleRate = QStringLiteral("8000");
    static inline const QString highSampleRate = QStringLiteral("16000");
    static inline const QString isDot = QStringLiteral("1");
    static inline const QString noDot = QStringLiteral("0");

    QString speechTimeout;  // longest listening time, ms
    QString vadEos;         // silence that ends the speech, ms
    QString vadBos;         // silence allowed before speech begins, ms
    QString sampleRate;
    QString language;
    QString accent;
    QString dot;  // punctuation in results
    bool haveView = false;
    QStringList accentNickName;
    QStringList accentIdentifer;

private:
    DictationConfig();
    void defaultSetting();
};
