/*
 * Reads a site from its JSON entry; a missing key gives an empty text.
 */
#include "KRSiteModel.h"

KRSiteModel::KRSiteModel(const QJsonObject& dict)
    : siteId(dict.value(QStringLiteral("siteId")).toString()),
      siteName(dict.value(QStringLiteral("siteName")).toString()) {}
