/*
 * Reads the people of a vCard file through the address book reader and checks the names, numbers,
 * properties, search results and groups that come out. Results arrive on another thread, so a
 * Delivery shared by the test and its block collects them, and read() waits until one is there.
 * The tests pick people by their place in the delivered list, so a card added to or moved in
 * people.vcf shifts the expected numbers. The address book's settings are shared by the whole
 * process, which is why they are reset before and after each test.
 */
#include "Contact/Calls/TyAddressBook.h"
#include "KrBuildPaths.h"
#include "TestSupport.h"

#include "AddressBook/AddressBook.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QMutex>
#include <QThread>

namespace addressbookreadertest {

using krtest::waitUntil;

// What a block received, and on which thread.
struct Delivery {
    QMutex mutex;
    QList<TyPersonInfoList> lists;
    bool onMainThread = false;

    // The block holds self, not this, so the Delivery lives on even when a test has stopped
    // waiting and the block runs late. self has to own this very object.
    TyAddressBook::AddressBookBlock block(const std::shared_ptr<Delivery>& self) {
        return [self](const TyPersonInfoList& people) {
            // The list and the thread flag are written under one lock, so a test that has seen
            // count() rise also finds the flag set.
            QMutexLocker lock(&self->mutex);
            self->lists << people;
            self->onMainThread = QThread::currentThread() == qApp->thread();
        };
    }
    int count() {
        QMutexLocker lock(&mutex);
        return int(lists.size());
    }
};

class AddressBookReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, as it would otherwise undo the source and the status set below.
        // Access starts out granted; the test of refused access sets its own status.
        abook::reset();
        abook::setSourceFile(QStringLiteral(KR_TEST_DATA_DIR "/addressbook/people.vcf"));
        abook::setAuthorizationStatus(abook::AuthorizationStatus::Authorized);
    }
    void TearDown() override { abook::reset(); }

    // The list the class operation delivered (waiting for it).
    TyPersonInfoList read(const QString& text = QString(), bool search = false) {
        auto delivery = std::make_shared<Delivery>();
        if (search) {
            TyAddressBook::searchPersonInfo(text, delivery->block(delivery));
        } else {
            TyAddressBook::getPersonInfo(delivery->block(delivery));
        }
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a timeout value(0) below gives an empty list instead of reading
        // past the end.
        EXPECT_TRUE(waitUntil([&] { return delivery->count() > 0; }));
        EXPECT_FALSE(delivery->onMainThread) << "the block runs on the address book's thread";
        return delivery->lists.value(0);
    }
    // Keeps the order of the people, so comparing two results compares their order too.
    static QStringList names(const TyPersonInfoList& people) {
        QStringList out;
        for (const TyPersonInfoRef& p : people) {
            out << p->fullName();
        }
        return out;
    }
};

TEST_F(AddressBookReaderTest, NamesFirstLettersAndGroupsFollowTheNames) {
    const TyPersonInfoList people = read();
    // Fatal, because the cases below index straight into the list.
    ASSERT_EQ(people.size(), 18);
    struct Case {
        int person;
        const char* fullName;
        const char* firstSpell;
        int group;
    };
    // The group is the letter's distance from a: z gives 25 and w gives 22. Whatever does not
    // start with a letter from a to z goes to 26.
    const Case cases[] = {
        {0, "张三", "z", 25},        // family name first
        {1, "", "#", 26},            // no name at all
        {2, "王", "w", 22},          // a first name beginning with "null" is left out
        {3, "SmithKnull", "s", 18},  // "null" further in stays
        {4, "1号客户", "1", 26},     // a digit
        {5, "_小白", "_", 26},       // a sign
        {6, "[快递柜]", "[", 26},   {7, "Ωmega", "ω", 26},  // another script
        {14, "阿明", "a", 0},       {16, "Anna", "a", 0},   // upper case lowered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        const TyPersonInfoRef& p = people[c.person];
        EXPECT_EQ(p->fullName(), QString::fromUtf8(c.fullName));
        EXPECT_EQ(p->firstSpell(), QString::fromUtf8(c.firstSpell));
        EXPECT_EQ(sectionIndexForFirstSpell(p->firstSpell()), c.group);
    }
}

TEST_F(AddressBookReaderTest, GroupIndexAndTitleTables) {
    struct Spell {
        const char* text;
        int index;
    };
    // Only a single lower-case letter from a to z has a group of its own. A, ab and the empty text
    // all give 26, so a spell must be lowered and cut to one letter before the lookup.
    const Spell spells[] = {{"a", 0},  {"z", 25},  {"#", 26}, {"A", 26},
                            {"1", 26}, {"ab", 26}, {"", 26},  {"ω", 26}};
    for (const Spell& s : spells) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(sectionIndexForFirstSpell(QString::fromUtf8(s.text)), s.index);
    }
    EXPECT_EQ(titleForSectionIndex(0), "a");
    EXPECT_EQ(titleForSectionIndex(25), "z");
    EXPECT_EQ(titleForSectionIndex(26), "#");
}

TEST_F(AddressBookReaderTest, NumbersAsOneTextAndDashesRemoved) {
    const TyPersonInfoList people = read();
    EXPECT_EQ(people[9]->showAllPhoneNO(), "空");            // no number
    EXPECT_EQ(people[8]->showAllPhoneNO(), "123,456");       // 12-3 and 45-6
    EXPECT_EQ(people[15]->showAllPhoneNO(), "15012345678");  // one number
    // Only dashes go: 021-5080-1234 becomes 02150801234, while the blanks of the third number
    // stay.
    EXPECT_EQ(people[0]->showAllPhoneNO(), "13800138000,02150801234,139 0000 0000");
    // An entry without a number gives the empty text.
    EXPECT_EQ(people[13]->showAllPhoneNO(), ",13600005678");
    struct Case {
        const char* text;
        const char* handled;
    };
    // Dashes go wherever they stand, also at the end; the plus sign, brackets and blanks are kept.
    const Case cases[] = {{"1-2-3-", "123"}, {"", ""}, {"+86 (21) 5080-1234", "+86 (21) 50801234"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TyPersonInfo::strHandle(QString::fromUtf8(c.text)), QString::fromUtf8(c.handled));
    }
    // The setter takes the dashes out as well, so what is read back differs from what was set.
    people[14]->setSelectedPhoneNO(QStringLiteral("187-1234-5678"));
    EXPECT_EQ(people[14]->selectedPhoneNO(), "18712345678");
}

TEST_F(AddressBookReaderTest, PropertiesReadThroughWithThePhonesLabels) {
    // value(0) gives a null reference for an empty list, so the next line catches a failed read
    // too.
    const TyPersonInfoRef zhang = read().value(0);
    ASSERT_TRUE(zhang);
    // Each number is a map of one label to one value, in the order of the card. The dashes are
    // still there, unlike in showAllPhoneNO().
    EXPECT_EQ(zhang->phone(), (QList<QVariantMap>{{{"手机", "138-0013-8000"}},
                                                  {{"工作传真", "021-5080-1234"}},
                                                  {{"老家", "139 0000 0000"}}}));
    EXPECT_EQ(zhang->email(), (QList<QVariantMap>{{{"住宅", "zhangsan@example.com"}}}));
    EXPECT_EQ(zhang->url(), (QList<QVariantMap>{{{"主页", "http://example.com/zhang"}}}));
    EXPECT_EQ(zhang->dates(), (QList<QVariantMap>{{{"纪念日", QDate(2020, 10, 1)}}}));
    // The keys are compared letter for letter, coutntrycode included. The label here is home,
    // whereas the e-mail above has 住宅.
    EXPECT_EQ(zhang->address(),
              (QList<QVariantMap>{{{"home", QVariantMap{{"street", "张江路1号"},
                                                        {"city", "上海"},
                                                        {"state", "上海市"},
                                                        {"zip", "201203"},
                                                        {"country", "中国"},
                                                        {"coutntrycode", "cn"}}}}}));
    EXPECT_EQ(
        zhang->iMessage(),
        (QList<QVariantMap>{{{"home", QVariantMap{{"username", "12345"}, {"service", "QQ"}}}}}));
    EXPECT_EQ(zhang->nickname(), "老张");
    EXPECT_EQ(zhang->organization(), "顺达快递");
    EXPECT_EQ(zhang->department(), "张江站");
    EXPECT_EQ(zhang->jobtitle(), "站长");
    EXPECT_EQ(zhang->birthday(), QDate(1990, 5, 17));
    EXPECT_EQ(zhang->kind(), "person");
    EXPECT_TRUE(zhang->image().isNull());
    const TyPersonInfoList people = read();
    EXPECT_EQ(people[17]->kind(), "company");
    // The number left empty is an empty entry.
    EXPECT_EQ(people[13]->phone().value(0), QVariantMap());
}

TEST_F(AddressBookReaderTest, SearchWithTheEmptyTextReadsEveryone) {
    const QStringList everyone = names(read());
    EXPECT_EQ(names(read(QString(), true)), everyone);
    EXPECT_EQ(names(read(QStringLiteral("王"), true)), (QStringList{"王", "王五"}));
    // A search that finds nobody must still call the block with an empty list, since read() fails
    // when nothing is delivered.
    EXPECT_TRUE(read(QStringLiteral("nobody"), true).isEmpty());
}

TEST_F(AddressBookReaderTest, RefusedAccessNeverCallsTheBlock) {
    struct Case {
        const char* name;
        abook::AuthorizationStatus status;
        bool promptAnswer;
    };
    // The prompt would say yes in the last two cases, which shows that a status already decided is
    // not asked about again.
    const Case cases[] = {
        {"refused at the prompt", abook::AuthorizationStatus::NotDetermined, false},
        {"denied before", abook::AuthorizationStatus::Denied, true},
        {"restricted", abook::AuthorizationStatus::Restricted, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        abook::setAuthorizationStatus(c.status);
        abook::setPromptAnswer(c.promptAnswer);
        auto delivery = std::make_shared<Delivery>();
        TyAddressBook::getPersonInfo(delivery->block(delivery));
        // A later request is answered after this one.
        auto after = std::make_shared<std::atomic<bool>>(false);
        abook::AddressBook::create()->requestAccess([after](bool) { *after = true; });
        // A block that is never called gives nothing to wait for. Once the later request is
        // answered, a count of 0 is final and not merely early.
        ASSERT_TRUE(waitUntil([after] { return after->load(); }));
        EXPECT_EQ(delivery->count(), 0);
    }
}

TEST_F(AddressBookReaderTest, GroupingKeepsInputOrderAndSkipsWhatIsNoRecord) {
    const TyPersonInfoList people = read();
    const TyPersonGroups groups = TyAddressBook::sortPersonInfos(people);
    ASSERT_EQ(groups.size(), 27);
    // 吴十 stands between 王 and 王五 in group 22 below: people are not sorted by name within a group.
    // Two people without a name share group 26.
    EXPECT_EQ(names(groups[0]), (QStringList{"阿明", "Anna"}));
    EXPECT_EQ(names(groups[22]), (QStringList{"王", "吴十", "王五"}));
    EXPECT_EQ(names(groups[26]), (QStringList{"", "1号客户", "_小白", "[快递柜]", "Ωmega", ""}));
    // A letter without people keeps its empty group, so the index of a group is that of its
    // letter.
    EXPECT_TRUE(groups[1].isEmpty());

    // Five elements, two of them people. The text 张三 equals a person's name and still counts for
    // nothing.
    const QVariantList mixed{QVariant::fromValue(people[0]), QStringLiteral("张三"), 7,
                             QVariant::fromValue(people[14]), QVariant()};
    const std::optional<TyPersonGroups> fromMixed = TyAddressBook::sortPersonInfos(QVariant(mixed));
    ASSERT_TRUE(fromMixed);
    EXPECT_EQ(names((*fromMixed)[25]), QStringList{"张三"});
    EXPECT_EQ(names((*fromMixed)[0]), QStringList{"阿明"});
    int total = 0;
    for (const TyPersonInfoList& group : *fromMixed) {
        total += int(group.size());
    }
    // The other three are dropped, not gathered in group 26.
    EXPECT_EQ(total, 2);
    // A value that is no list gives no result at all, as distinct from 27 empty groups.
    EXPECT_FALSE(TyAddressBook::sortPersonInfos(QVariant(QVariantMap{{"a", 1}})));
    EXPECT_FALSE(TyAddressBook::sortPersonInfos(QVariant(QStringLiteral("list"))));
}

}  // namespace addressbookreadertest
