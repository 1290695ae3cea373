/*
 * Checks the abook library with a card file of 18 people and with cards written inline: parsing,
 * label wording, the access question, name search and reading from disk. The source file,
 * authorization status and prompt answer are set through free functions rather than on a book, so
 * they outlive any one book and are reset around each test. A test sets them first and creates its
 * book afterwards, because a book keeps what it read when it was opened. Access is answered by a
 * callback on another thread, which ask() turns into a plain value to compare.
 */
#include "AddressBook/AddressBook.h"
#include "AddressBook/Labels.h"
#include "AddressBook/VCardReader.h"
#include "KrBuildPaths.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>

namespace addressbooktest {

using abook::AuthorizationStatus;

// The directory macro has to expand to a string literal, since it is joined to the rest of the
// path while compiling.
QString fixture() {
    return QStringLiteral(KR_TEST_DATA_DIR "/addressbook/people.vcf");
}

class AddressBookTest : public ::testing::Test {
protected:
    // Reset before as well as after, so a test neither inherits the settings of an earlier one nor
    // leaves its own behind.
    void SetUp() override { abook::reset(); }
    void TearDown() override { abook::reset(); }

    // Asks for access and waits for the answer; where it ran goes to onBookThread.
    std::optional<bool> ask(bool* onBookThread = nullptr) {
        // Written by the callback on the book's thread while the test's thread polls it, hence
        // atomics throughout.
        struct Answer {
            std::atomic<bool> done{false};
            std::atomic<bool> granted{false};
            std::atomic<bool> bookThread{false};
        };
        // Shared with the callback rather than kept on the stack: if the wait below gives up
        // first, a late answer still writes to live memory.
        auto answer = std::make_shared<Answer>();
        abook::AddressBook::create()->requestAccess([answer](bool granted) {
            answer->granted = granted;
            // Both halves are needed: the library must call this its own thread, and it must
            // differ from the application's main thread.
            answer->bookThread =
                abook::onAddressBookThread() && QThread::currentThread() != qApp->thread();
            // Set last, so that whoever sees done as true also sees the two results stored before
            // it.
            answer->done = true;
        });
        // No answer in time gives nullopt, which equals neither true nor false. A callback that
        // never comes therefore fails even the cases that expect a refusal.
        if (!krtest::waitUntil([answer] { return answer->done.load(); })) {
            return std::nullopt;
        }
        if (onBookThread) {
            *onBookThread = answer->bookThread;
        }
        return answer->granted.load();
    }
};

TEST_F(AddressBookTest, ReadsTheCardsPropertiesAsStored) {
    abook::setSourceFile(fixture());
    const QList<abook::PersonRef> people = abook::AddressBook::create()->allPeople();
    // Fatal on a mismatch, because the checks below index cards 0, 13 and 17, and 17 is the last
    // of 18.
    ASSERT_EQ(people.size(), 18);
    const abook::Person& p = *people[0];
    EXPECT_EQ(p.lastName, "张");
    EXPECT_EQ(p.firstName, "三");
    EXPECT_EQ(p.nickname, "老张");
    EXPECT_EQ(p.lastNamePhonetic, "Zhang");
    EXPECT_EQ(p.firstNamePhonetic, "San");
    EXPECT_EQ(p.organization, "顺达快递");
    EXPECT_EQ(p.department, "张江站");
    EXPECT_EQ(p.jobTitle, "站长");
    EXPECT_EQ(p.note, "周末不在家, 请白天送");
    EXPECT_EQ(p.birthday, QDate(1990, 5, 17));
    EXPECT_EQ(p.modificationDate, QDateTime(QDate(2026, 2, 1), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(p.creationDate, QDateTime(QDate(2025, 12, 24), QTime(10, 30), Qt::UTC));
    EXPECT_EQ(p.kind, abook::Kind::Person);

    // Flattens the entries to label and value pairs, so that one comparison covers the number of
    // entries and their order as well as their content.
    const auto values = [](const QList<abook::LabeledValue>& list) {
        QList<std::pair<QString, QVariant>> out;
        for (const abook::LabeledValue& v : list) {
            out << std::make_pair(v.label, v.value);
        }
        return out;
    };
    using Pairs = QList<std::pair<QString, QVariant>>;
    // Numbers keep the dashes and spaces they were stored with, and a label the owner made up
    // stands beside the predefined ones unchanged.
    EXPECT_EQ(values(p.phones), (Pairs{{abook::label::kMobile, "138-0013-8000"},
                                       {abook::label::kWorkFax, "021-5080-1234"},
                                       {"老家", "139 0000 0000"}}));
    EXPECT_EQ(values(p.emails), (Pairs{{abook::label::kHome, "zhangsan@example.com"}}));
    EXPECT_EQ(values(p.urls), (Pairs{{abook::label::kHomePage, "http://example.com/zhang"}}));
    EXPECT_EQ(values(p.dates), (Pairs{{"纪念日", QDate(2020, 10, 1)}}));
    // Maps compare by their full set of keys, so a part that is missing or one too many fails
    // here.
    EXPECT_EQ(values(p.addresses),
              (Pairs{{abook::label::kHome, QVariantMap{{abook::part::kStreet, "张江路1号"},
                                                       {abook::part::kCity, "上海"},
                                                       {abook::part::kState, "上海市"},
                                                       {abook::part::kZip, "201203"},
                                                       {abook::part::kCountry, "中国"},
                                                       {abook::part::kCountryCode, "cn"}}}}));
    EXPECT_EQ(values(p.instantMessages),
              (Pairs{{abook::label::kHome, QVariantMap{{abook::part::kUsername, "12345"},
                                                       {abook::part::kService, "QQ"}}}}));

    // A number left empty is an entry without a value; an organisation's card says so.
    const abook::Person& emptyFirst = *people[13];
    ASSERT_EQ(emptyFirst.phones.size(), 2);
    // An invalid QVariant is not the same as one holding an empty string, which would count as
    // valid. The empty number still takes up place 0 in the list.
    EXPECT_FALSE(emptyFirst.phones[0].value.isValid());
    EXPECT_EQ(people[17]->kind, abook::Kind::Organization);
    EXPECT_EQ(people[17]->organization, "顺达快递");
}

TEST_F(AddressBookTest, ReadsFoldedLinesBareTypesAndAnyLineEnd) {
    // The card mixes \n, \r\n and a lone \r as line ends. The line starting with a space continues
    // the one before it: the break and that one space go, so 1380013 and 8000 join to 13800138000.
    // CELL and PAGER stand bare, without TYPE= before them.
    const QByteArray card =
        "BEGIN:VCARD\nVERSION:3.0\nN:Li;Lei;;;\nTEL;CELL:1380013\n 8000\nTEL;PAGER:99\r\n"
        "NOTE:line one\\nline two\\; done\rEND:VCARD\n";
    const QList<abook::Person> people = abook::VCardReader::read(card);
    ASSERT_EQ(people.size(), 1);
    ASSERT_EQ(people[0].phones.size(), 2);
    EXPECT_EQ(people[0].phones[0].label, abook::label::kMobile);
    EXPECT_EQ(people[0].phones[0].value, "13800138000");
    EXPECT_EQ(people[0].phones[1].label, abook::label::kPager);
    // In the card the note holds a backslash followed by n, and a backslash before the semicolon.
    // The reader turns the first into a real line break and drops the second backslash.
    EXPECT_EQ(people[0].note, "line one\nline two; done");
    // Outside a card nothing counts; a card never ended is dropped.
    EXPECT_TRUE(abook::VCardReader::read("N:A;B;;;\nBEGIN:VCARD\nN:C;D;;;\n").isEmpty());
}

TEST_F(AddressBookTest, LabelsInThePhonesWordingAndOwnLabelsAsTyped) {
    EXPECT_EQ(abook::localizedLabel(abook::label::kMobile), "手机");
    EXPECT_EQ(abook::localizedLabel(abook::label::kWorkFax), "工作传真");
    EXPECT_EQ(abook::localizedLabel("老家"), "老家");
    EXPECT_EQ(abook::localizedLabel(QString()), QString());
}

TEST_F(AddressBookTest, AccessIsAnsweredOnTheBooksThreadByStatusAndPrompt) {
    // The fields before and promptAnswer are set up; granted, after and prompts are expected.
    // Where the status is already decided, the prompt answer is the opposite of the expected
    // result, so a prompt consulted by mistake would show up.
    struct Case {
        const char* name;
        AuthorizationStatus before;
        bool promptAnswer;
        bool granted;
        AuthorizationStatus after;
        int prompts;
    };
    const Case cases[] = {
        {"first ask, allowed", AuthorizationStatus::NotDetermined, true, true,
         AuthorizationStatus::Authorized, 1},
        {"first ask, refused", AuthorizationStatus::NotDetermined, false, false,
         AuthorizationStatus::Denied, 1},
        {"allowed before", AuthorizationStatus::Authorized, false, true,
         AuthorizationStatus::Authorized, 0},
        {"denied before", AuthorizationStatus::Denied, true, false, AuthorizationStatus::Denied, 0},
        {"restricted", AuthorizationStatus::Restricted, true, false,
         AuthorizationStatus::Restricted, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not for each case, so the prompt count and status
        // have to be cleared here.
        abook::reset();
        abook::setAuthorizationStatus(c.before);
        abook::setPromptAnswer(c.promptAnswer);
        bool onBookThread = false;
        EXPECT_EQ(ask(&onBookThread), c.granted);
        // Stays false when no answer arrives, so a timeout fails here too.
        EXPECT_TRUE(onBookThread);
        EXPECT_EQ(abook::authorizationStatus(), c.after);
        EXPECT_EQ(abook::promptCount(), c.prompts);
        // Once decided, asking again asks nobody.
        EXPECT_EQ(ask(), c.granted);
        EXPECT_EQ(abook::promptCount(), c.prompts);
    }
}

TEST_F(AddressBookTest, NameSearchMatchesTheBeginningOfANamePartOrTheWholeName) {
    abook::setSourceFile(fixture());
    // Each hit is written as last name plus first name without a space, in the order the book
    // returned it, so the order of results is checked as well.
    const auto names = [](const QString& text) {
        QStringList found;
        for (const abook::PersonRef& p : abook::AddressBook::create()->peopleWithName(text)) {
            found << p->lastName + p->firstName;
        }
        return found;
    };
    struct Case {
        const char* text;
        QStringList names;
    };
    // Case does not matter: "san" finds 张三 by the phonetic first name San. "knull s" runs over the
    // gap between first and last name, while 张三 is matched with the last name in front and no gap.
    const Case cases[] = {
        {"张", {"张三"}},
        {"张三", {"张三"}},
        {"老张", {"张三"}},
        {"san", {"张三"}},
        {"kn", {"SmithKnull"}},
        {"knull s", {"SmithKnull"}},
        {"王", {"王nullable", "王五"}},
        {"五", {"王五"}},
        {"nobody", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(names(QString::fromUtf8(c.text)), c.names);
    }
}

TEST_F(AddressBookTest, MissingSourceIsAnEmptyBookUntilItAppears) {
    // Nothing may exist at this path yet: the first read has to find no file, and QFile::copy
    // refuses to overwrite one.
    const QString path = QDir(krtest::tempDir()).filePath("later.vcf");
    abook::setSourceFile(path);
    const std::shared_ptr<abook::AddressBook> before = abook::AddressBook::create();
    EXPECT_TRUE(before->allPeople().isEmpty());
    ASSERT_TRUE(QFile::copy(fixture(), path));
    // An open book stays as it was read; opening again reads the file anew.
    EXPECT_TRUE(before->allPeople().isEmpty());
    // The same source now yields the fixture's 18 cards, but through the book that reopen()
    // returns; the earlier one was still empty just above.
    EXPECT_EQ(before->reopen()->allPeople().size(), 18);
}

}  // namespace addressbooktest
