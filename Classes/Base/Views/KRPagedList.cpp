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
    askedPage_ = refresh ? 1 : covered_ / pageSize_ + 1;
    return askedPage_;
}

void KRPagedList::pageFailed() {
    asking_ = false;
}

void KRPagedList::cover(qsizetype elements) {
    asking_ = false;
    const qsizetype page = std::min(elements, pageSize_);
    if (refreshing_) {
        listed_.clear();
        deleted_.clear();
        heldDeleted_ = 0;
        covered_ = page;
    } else {
        covered_ = qsizetype(askedPage_ - 1) * pageSize_ + page;
    }
}

bool KRPagedList::list(const QString& key) {
    if (listed_.contains(key) || deleted_.contains(key)) {
        return false;
    }
    listed_.insert(key);
    return true;
}

QList<QJsonObject> KRPagedList::pageCame(const QJsonValue& list) {
    cover(list.toArray().size());
    QList<QJsonObject> fresh;
    for (const QJsonObject& entry : KRValue::dictionariesOf(list)) {
        if (this->list(keyOf(entry))) {
            fresh << entry;
        }
    }
    return fresh;
}

QStringList KRPagedList::textsCame(const QStringList& texts, qsizetype elements) {
    cover(elements);
    QStringList fresh;
    for (const QString& text : texts) {
        if (text.isEmpty() || list(text)) {
            fresh << text;
        }
    }
    return fresh;
}

void KRPagedList::rowDeleted(const QJsonObject& entry, bool forgotten) {
    const QString key = keyOf(entry);
    listed_.remove(key);
    deleted_.insert(key);
    if (forgotten) {
        covered_ = std::max<qsizetype>(0, covered_ - 1);
    } else {
        ++heldDeleted_;
    }
}

void KRPagedList::keptRows(const QList<QJsonObject>& entries) {
    listed_.clear();
    for (const QJsonObject& entry : entries) {
        listed_.insert(keyOf(entry));
    }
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
    if (received < pageSize) {
        footer->endLoadingWithNoMoreData();
    } else {
        footer->endLoading();
    }
}
