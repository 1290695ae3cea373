/*
 * Turns the answers of a paged service into rows that are new to the list, and works out which
 * page to ask for next. A request starts in pageToAsk(), and its answer goes to pageCame() or
 * textsCame(), or to pageFailed() when there is none. An answer first runs through cover(), which
 * moves the count of covered positions, and then through listNew(), which compares keys with the
 * copies counted in listed_ and deleted_. Rows deleted while a request is out are kept in
 * deletedWhileOut_, so that cover() can apply them to the answer.
 */
#include "KRPagedList.h"

#include "Base/Utils/KRValue.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

std::optional<qint64> KRPagedList::pageToAsk(bool refresh, ui::LoadMoreControl* footer) {
    if (!refresh && asking_ && refreshing_) {
        if (footer && footer->isLoading()) {
            footer->endLoading();
        }
        return std::nullopt;
    }
    refreshing_ = refresh;
    asking_ = true;
    deletedWhileOut_.clear();
    // With pages of 20 and 40 positions covered this asks for page 3. After one forgotten delete
    // 39 are covered, so page 2 is asked for again, and listNew() drops its rows that are already
    // known.
    askedPage_ = refresh ? 1 : covered_ / pageSize_ + 1;
    return askedPage_;
}

void KRPagedList::pageFailed() {
    asking_ = false;
    deletedWhileOut_.clear();
}

void KRPagedList::cover(qsizetype elements, const QStringList& keys) {
    asking_ = false;
    // A reply longer than a page still counts as one page, which keeps covered_ in step with the
    // page numbers.
    const qsizetype page = std::min(elements, pageSize_);
    if (refreshing_) {
        listed_.clear();
        deleted_.clear();
        heldDeleted_ = 0;
        covered_ = page;
        // The service answered before it heard of these deletes: their rows stay away all the
        // same, and one the page holds and the service forgot since takes no place any more.
        for (const Deletion& deletion : std::as_const(deletedWhileOut_)) {
            ++deleted_[deletion.key];
            if (keys.contains(deletion.key)) {
                if (deletion.forgotten) {
                    --covered_;
                } else {
                    ++heldDeleted_;
                }
            }
        }
    } else {
        // Counted from the page asked for, not added to covered_: a full page 2 of 20 gives 40
        // however often it is asked for.
        covered_ = qsizetype(askedPage_ - 1) * pageSize_ + page;
        // A row deleted while the page was out was listed: it stood above the page's end,
        // which the service's forgetting has moved up since.
        for (const Deletion& deletion : std::as_const(deletedWhileOut_)) {
            if (deletion.forgotten) {
                --covered_;
            }
        }
    }
    covered_ = std::max<qsizetype>(0, covered_);
    deletedWhileOut_.clear();
}

QList<bool> KRPagedList::listNew(const QStringList& keys) {
    // Each row listed or deleted before this page stands for one row of the page.
    QHash<QString, qsizetype> earlier = listed_;
    for (auto it = deleted_.cbegin(); it != deleted_.cend(); ++it) {
        earlier[it.key()] += it.value();
    }
    QList<bool> fresh;
    fresh.reserve(keys.size());
    for (const QString& key : keys) {
        const auto known = earlier.find(key);
        if (known != earlier.end() && *known > 0) {
            --*known;
            fresh << false;
        } else {
            // Counts in listed_, not in the copy being used up, so a second row of the same key in
            // this page is new too. With one copy known and two in the page, the first is dropped
            // and the second listed.
            ++listed_[key];
            fresh << true;
        }
    }
    return fresh;
}

QList<QJsonObject> KRPagedList::pageCame(const QJsonValue& list) {
    const QList<QJsonObject> entries = KRValue::dictionariesOf(list);
    QStringList keys;
    keys.reserve(entries.size());
    for (const QJsonObject& entry : entries) {
        keys << keyOf(entry);
    }
    // Must run before listNew(): on a refresh it empties the counts that listNew() compares with.
    cover(list.toArray().size(), keys);
    const QList<bool> fresh = listNew(keys);
    QList<QJsonObject> rows;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (fresh.at(i)) {
            rows << entries.at(i);
        }
    }
    return rows;
}

QStringList KRPagedList::textsCame(const QStringList& texts, qsizetype elements) {
    QStringList keys;
    for (const QString& text : texts) {
        if (!text.isEmpty()) {
            keys << text;
        }
    }
    cover(elements, keys);
    const QList<bool> fresh = listNew(keys);
    QStringList rows;
    qsizetype next = 0;
    for (const QString& text : texts) {
        // The index advances only for texts that are not empty, since only those were given a key.
        if (text.isEmpty() || fresh.at(next++)) {
            rows << text;
        }
    }
    return rows;
}

void KRPagedList::rowDeleted(const QJsonObject& entry, bool forgotten) {
    const QString key = keyOf(entry);
    const auto listed = listed_.find(key);
    if (listed != listed_.end() && --*listed <= 0) {
        listed_.erase(listed);
    }
    ++deleted_[key];
    if (forgotten) {
        covered_ = std::max<qsizetype>(0, covered_ - 1);
    } else {
        ++heldDeleted_;
    }
    if (asking_) {
        // covered_ has already stepped back above, but cover() sets it anew from the page number,
        // so the delete has to be applied there again.
        deletedWhileOut_ << Deletion{key, forgotten};
    }
}

void KRPagedList::keptRows(const QList<QJsonObject>& entries) {
    listed_.clear();
    for (const QJsonObject& entry : entries) {
        ++listed_[keyOf(entry)];
    }
    // With 18 rows kept and 2 deleted ones still held by the service, 20 positions are covered,
    // and pages of 20 go on with page 2.
    covered_ = entries.size() + heldDeleted_;
}

QString KRPagedList::keyOf(const QJsonObject& entry) const {
    QStringList values;
    bool named = false;
    for (const QString& name : keyNames_) {
        const QString value = KRValue::textValue(entry.value(name));
        named = named || !value.isEmpty();
        values << value;
    }
    if (named) {
        // A separator no key value holds, so that ("1", "23") and ("12", "3") differ.
        return values.join(QChar(0x1f));
    }
    return QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

void KRPagedList::endAfterFailure(ui::RefreshControl* header, ui::LoadMoreControl* footer) {
    if (header) {
        header->endRefreshing();
    }
    if (footer && footer->isLoading()) {
        footer->endLoading();
    }
}

void KRPagedList::endAfterPage(ui::RefreshControl* header, ui::LoadMoreControl* footer,
                               qsizetype received, qsizetype pageSize) {
    if (header) {
        header->endRefreshing();
    }
    if (!footer) {
        return;
    }
    // A full page leaves the footer open even if it was the last; the empty page after it then
    // ends the list.
    if (received < pageSize) {
        footer->endLoadingWithNoMoreData();
    } else {
        footer->endLoading();
    }
}
