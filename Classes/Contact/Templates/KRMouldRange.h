#pragma once

#include "KRSMSParam.h"

#include <QList>
#include <QString>

// Where one parameter of a template, once filled, stands in the joined text.
class KRMouldRange {
public:
    // The pieces joined with their parameters filled, and one range per parameter, in the
    // parameters' order.
    struct Split {
        QString textContent;
        QList<KRMouldRange> arrayRange;
    };

    // Fills each piece with the first parameter whose name it holds (the courier's name,
    // phone or company, a blank of two tabs, or "xxxx") and says where each parameter's
    // first filled piece lies in the joined text; a parameter that fills nothing gets 0, 0.
    static Split dictionaryMouldRangeOfStrings(const QStringList& pieces,
                                               const QList<KRSMSParam>& params);

    QString name;
    QString title;
    QString require;
    qint64 type = 0;
    qint64 mark = 0;
    quint64 location = 0;
    quint64 length = 0;
};
