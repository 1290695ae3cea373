#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

// Scan records, {"type": scan kind 1 to 6, "odd": waybill number, "time": milliseconds text},
// and what the scanning screens do with lists of them: make one, merge a scan into the saved
// ones, take a batch for upload and drop it again once sent, sort saved ones into tabs.
class KRScanRecords {
public:
    static constexpr int kKinds = 6;
    static constexpr int kBatchSize = 20;

    // The scan kinds' titles on the hub and the scanner ("收件扫描" ...), kind 1 first.
    static const QStringList& scanTitles();
    // Their tab names on the upload screen ("收件" ...).
    static const QStringList& tabTitles();
    // The kind a scanner titled so records: the title's place among the six, from 1; 0 for an
    // empty title (and any other).
    static qint64 typeForTitle(const QString& title);

    static QJsonObject record(qint64 type, const QString& odd, qint64 timeMs);
    // A repeat: the list holds the number as a record of the kind (a parcel scanned for
    // another kind is a scan of its own).
    static bool holdsNumber(const QJsonArray& list, qint64 type, const QString& odd);
    // Every record of the list is of the kind (an empty list too).
    static bool allOfKind(const QJsonArray& list, qint64 type);
    // Whole-record equality; numbers are equal by value, whatever their stored form.
    static bool sameRecord(const QJsonValue& a, const QJsonValue& b);

    // The saved records followed by each record of the scan whose kind and number are not yet
    // among them (records appended on the way count); times play no part.
    static QJsonArray mergedForSave(const QJsonArray& saved, const QJsonArray& scan);
    // The first kBatchSize records, in order.
    static QJsonArray firstBatch(const QJsonArray& list);
    // The list without any record equal to one of the batch.
    static QJsonArray removingBatch(const QJsonArray& list, const QJsonArray& batch);
    // The records of the list equal to one of the batch.
    static QJsonArray keepingBatch(const QJsonArray& list, const QJsonArray& batch);
    // Each record as its compact JSON text, in order: the "scanList" of an upload.
    static QJsonArray jsonTexts(const QJsonArray& batch);
    // The upload tab of a saved record: (type - 1) mod 6 on unsigned 64-bit numbers, so a
    // missing or null type (0) lands on tab 3 and type 7 on tab 0.
    static int tabOfType(const QJsonValue& type);

private:
    static QJsonArray splitByBatch(const QJsonArray& list, const QJsonArray& batch, bool inBatch);
};
