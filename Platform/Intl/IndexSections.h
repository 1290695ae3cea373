#pragma once

#include "IndexCollation.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <algorithm>

namespace intl {

// Items sectioned by the collation's index: the titles of the sections that hold items, in
// index order, and each section's items sorted by name within it.
template <typename T>
struct IndexSections {
    QStringList titles;
    QMap<QString, QList<T>> sections;
};

template <typename T, typename NameOf>
IndexSections<T> indexSections(const IndexCollation& collation, const QList<T>& items,
                               NameOf nameOf) {
    const QStringList titles = collation.sectionTitles();
    QList<QList<T>> bySection(titles.size());
    for (const T& item : items) {
        bySection[collation.sectionForName(nameOf(item))] << item;
    }
    for (QList<T>& section : bySection) {
        std::stable_sort(section.begin(), section.end(), [&](const T& a, const T& b) {
            return collation.compare(nameOf(a), nameOf(b)) < 0;
        });
    }
    // Index titles pair with sections by position.
    const QStringList indexTitles = collation.sectionIndexTitles();
    IndexSections<T> out;
    for (int i = 0; i < indexTitles.size() && i < bySection.size(); ++i) {
        if (!bySection[i].isEmpty()) {
            out.titles << indexTitles[i];
            out.sections.insert(indexTitles[i], bySection[i]);
        }
    }
    return out;
}

}  // namespace intl
