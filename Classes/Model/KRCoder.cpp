/*
 * Turns a map of named values into bytes and back, and moves single values between that map and
 * typed fields. archivedData() writes a marker and then the map; unarchivedCoder() reads them in
 * the same order and gives a coder only when both are intact. The unbox() overloads then check the
 * kind of each stored value before assigning, so a mismatch leaves the target as it was.
 */
#include "KRCoder.h"

#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>
#include <limits>

namespace {

// Marks the bytes as an archive of this kind, so other bytes are not read as one.
constexpr quint32 kMagic = 0x4b52434f;  // "KRCO"

// Lists the kinds accepted as numbers. QVariant itself would also convert a text such as "12", so
// the numeric unbox() overloads ask here first; texts and booleans are refused.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

}  // namespace

QByteArray KRCoder::archivedData() const {
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // The stream version fixes the byte layout and has to stay equal to the one set in
    // unarchivedCoder(), whichever Qt runs the program.
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << values_;
    return data;
}

std::optional<KRCoder> KRCoder::unarchivedCoder(const QByteArray& data) {
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    QVariantMap values;
    in >> magic;
    // Empty or too short input fails the status test, since the marker cannot be read in full.
    if (in.status() != QDataStream::Ok || magic != kMagic) {
        return std::nullopt;
    }
    in >> values;
    // Bytes left over after the map also mean this is not a whole archive.
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        return std::nullopt;
    }
    return KRCoder(std::move(values));
}

void KRCoder::unbox(QString& target, const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        target = value.toString();
    }
}

void KRCoder::unbox(float& target, const QVariant& value) {
    if (isNumber(value)) {
        target = value.toFloat();
    }
}

void KRCoder::unbox(double& target, const QVariant& value) {
    if (isNumber(value)) {
        target = value.toDouble();
    }
}

void KRCoder::unbox(qint32& target, const QVariant& value) {
    // boxed() stores float and double fields as Double, so a fraction is not cut down to fit an
    // integer field.
    if (isNumber(value) && value.typeId() != QMetaType::Double) {
        const qint64 number = value.toLongLong();
        // A number out of range is dropped, not clamped: 3000000000 is above 2147483647, so the
        // target keeps its old value.
        if (number >= std::numeric_limits<qint32>::min() &&
            number <= std::numeric_limits<qint32>::max()) {
            target = qint32(number);
        }
    }
}

void KRCoder::unbox(qint64& target, const QVariant& value) {
    if (isNumber(value) && value.typeId() != QMetaType::Double &&
        value.typeId() != QMetaType::Float) {
        target = value.toLongLong();
    }
}

void KRCoder::unbox(QStringList& target, const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) {
        target = value.toStringList();
    }
}

void KRCoder::unbox(QJsonArray& target, const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantList) {
        target = QJsonArray::fromVariantList(value.toList());
    }
}
