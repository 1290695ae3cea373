#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The alphabetical index of a locale, by which the phone sections and sorts lists of names:
// for Chinese the initials "A" to "Z" of the pinyin reading, then "#" for every name under
// no letter (digits, signs, other scripts, no name at all).
namespace intl {

class IndexCollation {
public:
    // The collation of the settings' locale ("app.locale", "zh_CN" when unset), made once per
    // locale and kept for the process.
    static const IndexCollation& current();

    explicit IndexCollation(const QString& localeName);
    ~IndexCollation();
    IndexCollation(const IndexCollation&) = delete;
    IndexCollation& operator=(const IndexCollation&) = delete;

    QString localeName() const { return localeName_; }
    // The sections' titles in index order; the titles shown in a table's side index, which
    // are the same ones here.
    QStringList sectionTitles() const { return titles_; }
    QStringList sectionIndexTitles() const { return titles_; }
    // The section a name falls in, an index into sectionTitles().
    int sectionForName(const QString& name) const;
    // The locale's order of two names: negative when a comes first, 0 when they sort alike.
    int compare(const QString& a, const QString& b) const;

private:
    struct Index;
    QString localeName_;
    QStringList titles_;
    std::unique_ptr<Index> index_;
};

}  // namespace intl
