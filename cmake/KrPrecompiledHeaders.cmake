# Headers included by most of the code base; precompiled once and reused by every target whose
# flags match the library that builds them.
set(KR_PCH_HEADERS
    <QByteArray> <QColor> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue>
    <QList> <QObject> <QPainter> <QPointer> <QRectF> <QString> <QStringList> <QVariant>
    <QWidget>
    <algorithm> <cmath> <functional> <memory> <optional> <vector>)
