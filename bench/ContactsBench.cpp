// The contact screens' work on an address book of 2,000 people: reading it (the vCard file,
// the access answer on the address book's thread, a record per person), grouping it by the
// pinyin initial of each name, and sectioning the mobile numbers by the phone's index.
#include "Contact/Calls/KRCallContactsTable.h"
#include "Contact/Calls/TyAddressBook.h"

#include "AddressBook/AddressBook.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <random>

namespace {

// The benchmark names below spell out this number as well.
constexpr int kPeople = 2000;

// Family names, given names and a few Latin ones; one in four numbers is written 3-4-4 with
// dashes, one in ten is a landline.
QByteArray makeCards() {
    // The two pieces join into one literal; the space ending the first keeps 郑 and 梁 apart in the
    // split.
    const QStringList family = QStringLiteral(
                                   "王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 高 林 罗 郑 "
                                   "梁 谢 宋 唐 许 韩 冯 邓 曹")
                                   .split(' ');
    const QStringList given =
        QStringLiteral("伟 芳 娜 敏 静 丽 强 磊 军 洋 勇 艳 杰 娟 涛 明 超 秀英 霞 平 刚 桂英")
            .split(' ');
    const QStringList latin = QStringLiteral("Anna Bob Chloe David Emma Frank Grace").split(' ');
    // A fixed seed gives the same book on every run, so timings can be compared. Adding or
    // removing a draw changes all the cards after it.
    std::mt19937 random(20260302);
    QByteArray cards;
    for (int i = 0; i < kPeople; ++i) {
        const bool isLatin = random() % 12 == 0;
        const QString last = isLatin ? QString() : family[int(random() % family.size())];
        const QString first =
            isLatin ? latin[int(random() % latin.size())] : given[int(random() % given.size())];
        // Eleven digits: 1, one of 34578, then nine padded with zeros. A draw of 3 and 42 gives
        // 13000000042, which the dashed form below writes as 130-0000-0042.
        const QString digits = QStringLiteral("1%1%2")
                                   .arg(QStringLiteral("34578")[int(random() % 5)])
                                   .arg(int(random() % 1000000000), 9, 10, QLatin1Char('0'));
        QString number = digits;
        // Landlines are picked first, so dashes fall on a quarter of the other nine tenths, about
        // 450 of the 2,000.
        if (random() % 10 == 0) {
            number =
                QStringLiteral("021-%1").arg(int(random() % 100000000), 8, 10, QLatin1Char('0'));
        } else if (random() % 4 == 0) {
            number = digits.left(3) + '-' + digits.mid(3, 4) + '-' + digits.mid(7);
        }
        // A landline is marked TYPE=CELL too; only its 021- number sets it apart. A Latin name
        // leaves the family part empty, as in N:;Anna;;;.
        cards += QStringLiteral(
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:%1;%2;;;\r\nTEL;TYPE=CELL:%3\r\n"
                     "END:VCARD\r\n")
                     .arg(last, first, number)
                     .toUtf8();
    }
    return cards;
}

// Must outlive every read made from it, since the directory and its people.vcf are deleted with
// it. The file is closed before its path is handed over, so that all the cards are on disk by
// then.
struct Book {
    QTemporaryDir dir;
    Book() {
        const QString path = QDir(dir.path()).filePath("people.vcf");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(makeCards());
        file.close();
        abook::setSourceFile(path);
        abook::setAuthorizationStatus(abook::AuthorizationStatus::Authorized);
    }
};

// Blocks the caller until the list is delivered, so the callback must not depend on this thread's
// event loop. It must also come just once: a second set_value would throw.
TyPersonInfoList readAll() {
    std::promise<TyPersonInfoList> promise;
    std::future<TyPersonInfoList> people = promise.get_future();
    TyAddressBook::getPersonInfo(
        [&promise](const TyPersonInfoList& list) { promise.set_value(list); });
    return people.get();
}

// The book is written before the loop, so only the reading is timed.
void Read2000(benchmark::State& state) {
    Book book;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAll().size());
    }
}
BENCHMARK(Read2000)->Unit(benchmark::kMillisecond);

// One list, read outside the loop, serves all iterations, which leaves only the grouping in the
// time.
void Group2000(benchmark::State& state) {
    Book book;
    const TyPersonInfoList people = readAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TyAddressBook::sortPersonInfos(people).size());
    }
}
BENCHMARK(Group2000)->Unit(benchmark::kMillisecond);

void Section2000(benchmark::State& state) {
    Book book;
    const TyPersonInfoList people = readAll();
    for (auto _ : state) {
        // Picking out the contacts with mobiles is timed together with sectioning them.
        const KRCallContactsTable::Sections sections = KRCallContactsTable::dictionaryForSections(
            KRCallContactsTable::contactsWithMobiles(people));
        benchmark::DoNotOptimize(sections.existChats.size());
    }
}
BENCHMARK(Section2000)->Unit(benchmark::kMillisecond);

// The whole path as one figure: each iteration reads afresh, and both the grouping and the
// sectioning work on that one list.
void ReadGroupAndSection2000(benchmark::State& state) {
    Book book;
    for (auto _ : state) {
        const TyPersonInfoList people = readAll();
        benchmark::DoNotOptimize(TyAddressBook::sortPersonInfos(people).size());
        benchmark::DoNotOptimize(KRCallContactsTable::dictionaryForSections(
                                     KRCallContactsTable::contactsWithMobiles(people))
                                     .existChats.size());
    }
}
BENCHMARK(ReadGroupAndSection2000)->Unit(benchmark::kMillisecond);

}  // namespace
