#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QtGlobal>
#include <limits>
#include <optional>

namespace ui {
class LoadMoreControl;
class RefreshControl;
}  // namespace ui

// What every paged list does with its pages: which page a pull asks for, which rows of the
// page that came are new, and how the pull-to-refresh and load-more controls end. Every
// answer ends both: a control left spinning takes no further pull, and the courier could
// neither refresh nor load more until the screen came back. The lists keep their own rows,
// page sizes and messages. A list without one of the controls passes null for it.
//
// The service pages its list by position, and the list moves under the courier between
// pages: a call placed, an order finished or a notification come in puts a row at the top,
// and every row below moves one place down, so the next page begins with a row already
// listed. A row deleted moves them up, so the next page would begin one row late. Each row
// is therefore known by its own keys ("infoId", "orderId", ...): a page adds only the rows
// not listed by an earlier page, and the page asked for follows the positions of the service's
// list the pages have covered, stepping back over rows the service has forgotten since. A page
// is the service's own list: two rows of one key in it are two rows (two bookings of one
// amount, title and millisecond), and each row an earlier page listed stands for one of them.
// A row deleted stays away until the next refresh, also when the service still holds it. A
// page shows the list as it stood when it was asked for: a row deleted while it was out may
// still be in it, and stays away all the same, and the rows past the page's end have moved up
// by each one the service forgot.
//
// A row leaves by the courier's hand (a delete, a grab) or by a push that acts for them (an
// order cancelled under them). An answer out at that moment was made before the service heard
// of it, and never brings the row back: an order the courier grabbed is not offered to them
// again, nor is an order cancelled listed as still theirs. A list the service sends whole
// follows the same rule, as one page that holds it all (whole()).
class KRPagedList {
public:
    // keyNames: the values of an entry that tell its row from any other; an entry that holds
    // none of them (or a list that names none) is told by all its values together.
    explicit KRPagedList(qsizetype pageSize, QStringList keyNames = {})
        : pageSize_(pageSize), keyNames_(std::move(keyNames)) {}
    // A list the service sends whole, unpaged: every answer is a refresh of it.
    static KRPagedList whole(QStringList keyNames) {
        return KRPagedList(std::numeric_limits<qsizetype>::max(), std::move(keyNames));
    }

    // The page a pull asks for: the first on a refresh, else the one after the positions
    // covered. None for a load-more while a refresh is out: the refresh's rows replace every
    // row held, and its answer says whether more follow; the footer, when given, stops
    // spinning. The answer that comes is taken for this page.
    std::optional<qint64> pageToAsk(bool refresh, ui::LoadMoreControl* footer = nullptr);
    // Whether the page asked for last was page 1 anew.
    bool refreshing() const { return refreshing_; }
    // The positions of the service's list the pages have covered.
    qsizetype covered() const { return covered_; }

    // The page asked for came with this list: the dictionaries that make rows no earlier page
    // listed, in the page's order. A refresh lists them anew. Every element counts as a position of
    // the service's list, a dictionary or not.
    QList<QJsonObject> pageCame(const QJsonValue& list);
    // The same for a list whose rows are texts, each its own key, out of a page of that many
    // elements. An empty text is known by nothing: it is kept as it came.
    QStringList textsCame(const QStringList& texts, qsizetype elements);
    // The page asked for did not come (a failure, a reply without its list, or a later request
    // that took its place): what is listed stays, and the next pull asks for it again.
    void pageFailed();

    // The row of this entry left the list: the courier deleted or grabbed it, or a push took
    // it off for them. forgotten: the service no longer lists it either, so its later pages
    // start one row earlier. The row is not listed again before a refresh asked for after it
    // left.
    void rowDeleted(const QJsonObject& entry, bool forgotten);
    // Rows kept from an earlier showing stand for the entries they were made of, and for the
    // rows deleted since the last refresh that the service still holds.
    void keptRows(const QList<QJsonObject>& entries);

    // The key a row of this entry is known by.
    QString keyOf(const QJsonObject& entry) const;

    // No page came (a failure, or a reply without its list): the pull stops spinning and a
    // load-more that asked for the page ends as it was, so the same pull may ask again.
    static void endAfterFailure(ui::RefreshControl* header, ui::LoadMoreControl* footer);
    // A page of received rows came: the pull stops spinning, and a short page was the last.
    static void endAfterPage(ui::RefreshControl* header, ui::LoadMoreControl* footer,
                             qsizetype received, qsizetype pageSize);

private:
    // A row the courier deleted while the page asked for was out.
    struct Deletion {
        QString key;
        bool forgotten;
    };

    // Counts the page's elements as covered positions; on a refresh, forgets what was listed.
    // keys: those of the page's rows.
    void cover(qsizetype elements, const QStringList& keys);
    // Which of the page's rows, by their keys, no earlier page listed: those are listed now.
    QList<bool> listNew(const QStringList& keys);

    qsizetype pageSize_;
    QStringList keyNames_;
    bool refreshing_ = true;
    bool asking_ = false;
    qint64 askedPage_ = 1;
    // Positions of the service's list the pages have covered.
    qsizetype covered_ = 0;
    // Rows deleted since the last refresh that the service still holds: positions that stay
    // covered when kept rows stand for the pages.
    qsizetype heldDeleted_ = 0;
    // Rows listed, and rows deleted since the last refresh, as copies of each key.
    QHash<QString, qsizetype> listed_;
    QHash<QString, qsizetype> deleted_;
    QList<Deletion> deletedWhileOut_;
};
