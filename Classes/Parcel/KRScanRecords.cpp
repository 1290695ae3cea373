/*
 * Builds, compares, merges and splits JSON lists of scan records; nothing is stored here, and
 * lists go in and come out as values. Two notions of sameness are at work. Merging and the repeat
 * check look at kind and number alone, while taking a batch out of a list compares whole records,
 * so a scan of the same number at another time stays in the list.
 */
#include "KRScanRecords.h"

#include "Base/Utils/KRValue.h"
#include "Network/CustomUtils.h"

#include <QSet>
#include <algorithm>

namespace krscanrecords {

// The line break keeps kind and number apart: without it kind 1 with "23" and kind 12 with "3"
// would both read "123".
QString kindNumberKey(const QJsonObject& record) {
    return QString::number(KRValue::integerValue(record.value(QStringLiteral("type")))) +
           QLatin1Char('\n') + record.value(QStringLiteral("odd")).toString();
}

}  // namespace krscanrecords

const QStringList& KRScanRecords::scanTitles() {
    // The order carries meaning: a title's index plus one is its kind, and the tab names follow
    // the same order.
    static const QStringList titles = {QStringLiteral("收件扫描"), QStringLiteral("发件扫描"),
                                       QStringLiteral("到件扫描"), QStringLiteral("派件扫描"),
                                       QStringLiteral("问题件"),   QStringLiteral("签收扫描")};
    return titles;
}

const QStringList& KRScanRecords::tabTitles() {
    static const QStringList titles = {QStringLiteral("收件"),   QStringLiteral("发件"),
                                       QStringLiteral("到件"),   QStringLiteral("派件"),
                                       QStringLiteral("问题件"), QStringLiteral("签收件")};
    return titles;
}

qint64 KRScanRecords::typeForTitle(const QString& title) {
    if (title.isEmpty()) {
        return 0;
    }
    // A title that is not found has index -1 and so gives 0; "派件扫描" at index 3 gives 4.
    return scanTitles().indexOf(title) + 1;
}

QJsonObject KRScanRecords::record(qint64 type, const QString& odd, qint64 timeMs) {
    return QJsonObject{{QStringLiteral("type"), type},
                       {QStringLiteral("odd"), odd},
                       {QStringLiteral("time"), QString::number(timeMs)}};
}

bool KRScanRecords::holdsNumber(const QJsonArray& list, qint64 type, const QString& odd) {
    // The time of 0 is a filler, since the key leaves the time out.
    const QString key = krscanrecords::kindNumberKey(record(type, odd, 0));
    return std::any_of(list.begin(), list.end(), [&key](const QJsonValue& value) {
        return krscanrecords::kindNumberKey(value.toObject()) == key;
    });
}

bool KRScanRecords::allOfKind(const QJsonArray& list, qint64 type) {
    return std::all_of(list.begin(), list.end(), [type](const QJsonValue& value) {
        return KRValue::integerValue(value.toObject().value(QStringLiteral("type"))) == type;
    });
}

// Recurses through nested objects. Numbers are settled first, by value; after that the types must
// match, so the number 5 and the text "5" differ.
bool KRScanRecords::sameRecord(const QJsonValue& a, const QJsonValue& b) {
    if (a.isDouble() && b.isDouble()) {
        return a.toDouble() == b.toDouble();
    }
    if (a.type() != b.type()) {
        return false;
    }
    if (a.isObject()) {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        // With equal sizes, finding every key of x in y is enough to show that both have the same
        // keys.
        if (x.size() != y.size()) {
            return false;
        }
        for (auto it = x.begin(); it != x.end(); ++it) {
            if (!y.contains(it.key()) || !sameRecord(it.value(), y.value(it.key()))) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

// The saved list is copied whole, so repeats already in it stay. Of repeats within the scan the
// first is kept, because its key is in the set by the time the next one comes.
QJsonArray KRScanRecords::mergedForSave(const QJsonArray& saved, const QJsonArray& scan) {
    QJsonArray merged = saved;
    // Kind and number of every record held so far: a scan merged into a long saved list
    // stays one pass over each.
    QSet<QString> held;
    held.reserve(saved.size() + scan.size());
    for (const QJsonValue& value : saved) {
        held.insert(krscanrecords::kindNumberKey(value.toObject()));
    }
    for (const QJsonValue& value : scan) {
        const QString key = krscanrecords::kindNumberKey(value.toObject());
        if (!held.contains(key)) {
            held.insert(key);
            merged.append(value);
        }
    }
    return merged;
}

QJsonArray KRScanRecords::firstBatch(const QJsonArray& list) {
    QJsonArray batch;
    for (qsizetype i = 0; i < list.size() && i < kBatchSize; ++i) {
        batch.append(list.at(i));
    }
    return batch;
}

QJsonArray KRScanRecords::removingBatch(const QJsonArray& list, const QJsonArray& batch) {
    return splitByBatch(list, batch, false);
}

QJsonArray KRScanRecords::keepingBatch(const QJsonArray& list, const QJsonArray& batch) {
    return splitByBatch(list, batch, true);
}

// Keeps the list's order. One batch record matches every equal copy in the list, so removing it
// drops all of them, not just the first.
QJsonArray KRScanRecords::splitByBatch(const QJsonArray& list, const QJsonArray& batch,
                                       bool inBatch) {
    QJsonArray part;
    for (const QJsonValue& value : list) {
        const bool sent = std::any_of(batch.begin(), batch.end(),
                                      [&](const QJsonValue& b) { return sameRecord(value, b); });
        if (sent == inBatch) {
            part.append(value);
        }
    }
    return part;
}

QJsonArray KRScanRecords::jsonTexts(const QJsonArray& batch) {
    QJsonArray texts;
    for (const QJsonValue& value : batch) {
        texts.append(CustomUtils::parseDataToJson(value));
    }
    return texts;
}

int KRScanRecords::tabOfType(const QJsonValue& type) {
    // Unsigned arithmetic keeps the result within 0 to 5: for type 0 the subtraction wraps to 2^64
    // - 1, whose remainder by 6 is 3, where signed numbers would give the index -1.
    const auto kind = static_cast<quint64>(KRValue::integerValue(type));
    return int((kind - 1) % kKinds);
}
