/*
 * Checks how message templates are split into ranges, read from reply dictionaries and shown in
 * two kinds of row. The splitter test passes pieces and parameters to KRMouldRange and compares
 * the joined text and the position of each filled piece. The row tests drive the cells through
 * their setters, then read back label text, colours, underlines and heights. The fixture stores
 * one signed-in user, whose name, phone and company are the values the splitter's courier
 * parameters expect. Expected heights are computed from the system font's own metrics, so they
 * follow the font in use.
 */
#include "Contact/Templates/KRChosseTemplateViewCell.h"
#include "Contact/Templates/KRMessageMould.h"
#include "Contact/Templates/KRMouldRange.h"
#include "Contact/Templates/KRSMSParam.h"
#include "Contact/Templates/KRSendMessageViewCell.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Files/Files.h"
#include "Fonts/Fonts.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonObject>
#include <QtMath>
#include <memory>

namespace textstemplates {

// The title is the name plus "?", so a test can tell whether the two keys were read into the right
// fields.
KRSMSParam param(const QString& name, qint64 type, qint64 mark = 0) {
    return KRSMSParam::paramWithDict(
        QJsonObject{{"name", name}, {"title", name + "?"}, {"type", type}, {"mark", mark}});
}

// Plain copy of the values compared for one range, so that whole lists can be checked with a
// single EXPECT_EQ.
struct Where {
    QString name;
    QString require;  // a null text: none
    // Offset into the filled, joined text, not into the piece or the unfilled template.
    quint64 location;
    quint64 length;
    bool operator==(const Where&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Where to be used in failure messages.
void PrintTo(const Where& w, std::ostream* out) {
    *out << '(' << w.name.toStdString() << ", "
         << (w.require.isNull() ? "none" : '"' + w.require.toStdString() + '"') << ", "
         << w.location << ", " << w.length << ')';
}

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data root moves first, so whatever the next call stores under it lands in the
        // temporary directory.
        files::setDataRoot(krtest::tempDir());
        KRLocalUserInfoUtils::setLocalUserInfo(QJsonObject{{"userId", 1001},
                                                           {"userKey", "templates"},
                                                           {"phone", "13800000000"},
                                                           {"name", "张三"},
                                                           {"cor", "顺达快递"}});
    }
    void TearDown() override { files::setDataRoot(QString()); }
};

// Offsets count characters after filling. In the blank case "请在\t\t前" takes 0 to 4, so the code
// piece starts at 5; its 3 + 4 + 1 characters put the phone piece at 13. A parameter that fills
// nothing still yields an entry, with location and length 0.
TEST_F(TemplatesTest, SplitterFillsPiecesAndFindsEachParameter) {
    struct Case {
        const char* name;
        QStringList pieces;
        QList<KRSMSParam> params;
        QString text;
        QList<Where> ranges;
    } const cases[] = {
        {"the courier's name ends the second piece",
         {"您好，", "我是couName"},
         {param("couName", 1)},
         "您好，我是张三",
         {{"couName", "我是张三", 3, 4}}},
        {"a parameter that fills nothing",
         {"取件码"},
         {param("code", 2)},
         "取件码",
         {{"code", QString(), 0, 0}}},
        {"two pieces filled by one parameter: the first counts",
         {"a:company ", "b:company"},
         {param("company", 1)},
         "a:顺达快递 b:顺达快递",
         {{"company", "a:顺达快递 ", 0, 7}}},
        {"a blank is two tabs, a placeholder xxxx, the phone as stored",
         {"请在blank前", "取件码code，", "电话couPhone"},
         {param("blank", 2), param("code", 3), param("couPhone", 1)},
         "请在\t\t前取件码xxxx，电话13800000000",
         {{"blank", "请在\t\t前", 0, 5},
          {"code", "取件码xxxx，", 5, 8},
          {"couPhone", "电话13800000000", 13, 13}}},
        {"unknown courier data and unknown kinds fill nothing",
         {"[other]", "[odd]"},
         {param("other", 1), param("odd", 7)},
         "[][]",
         {{"other", "[]", 0, 2}, {"odd", "[]", 2, 2}}},
        {"no parameters: the pieces joined", {"a", "b"}, {}, "ab", {}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure; the EXPECT checks don't stop the loop, so later cases
        // still run.
        SCOPED_TRACE(c.name);
        const KRMouldRange::Split split =
            KRMouldRange::dictionaryMouldRangeOfStrings(c.pieces, c.params);
        EXPECT_EQ(split.textContent, c.text);
        QList<Where> found;
        for (const KRMouldRange& r : split.arrayRange) {
            found << Where{r.name, r.require, r.location, r.length};
        }
        EXPECT_EQ(found, c.ranges);
    }
}

// The number 12 must come out as the text "12". The title is read from "title", and the extra
// "mouTitle" key is there to show that it is ignored.
TEST_F(TemplatesTest, RecordsComeFromTheirReplyKeys) {
    const KRMessageMould mould =
        KRMessageMould::mouldWithDict(QJsonObject{{"mouId", 12},
                                                  {"title", "到件通知"},
                                                  {"content", "#a#到了"},
                                                  {"param", QJsonArray{"a"}},
                                                  {"rParam", QJsonArray{"a"}},
                                                  {"mouTitle", "x"}});
    EXPECT_EQ(mould.mouId, "12");
    EXPECT_EQ(mould.mouTitle, "到件通知");
    EXPECT_EQ(mould.content, "#a#到了");
    EXPECT_EQ(mould.param, QStringList{"a"});
    EXPECT_EQ(mould.requireParams, QStringList{"a"});
    const KRSMSParam p = param("couName", 1, 2);
    EXPECT_EQ(p.title, "couName?");
    EXPECT_EQ(p.mark, 2);
}

// Returns the start of each underlined range in stored order, duplicates included, and checks on
// the way that each covers exactly the two tabs of a blank.
QList<int> underlinedAt(const ui::Label* label) {
    QList<int> at;
    for (const ui::TextRange& range : label->attributedText().ranges) {
        EXPECT_TRUE(range.underline);
        EXPECT_EQ(range.underlineColor, QColor(233, 233, 233));
        EXPECT_EQ(range.length, 2);
        at << range.location;
    }
    return at;
}

// Only names listed in the parameters are replaced, so "#y#" stays as written. In that case x puts
// a blank at 1, and z, which isn't found, adds a second range at 1; with no earlier blank, a
// missing name adds none.
TEST_F(TemplatesTest, TemplateRowsTurnParametersIntoUnderlinedBlanks) {
    struct Case {
        const char* name;
        QString content;
        QStringList params;
        QString shown;
        QList<int> blanks;
    } const cases[] = {
        {"two parameters",
         "您好#couName#，请到#addr#取件",
         {"couName", "addr"},
         "您好\t\t，请到\t\t取件",
         {2, 7}},
        {"a name not in the text marks the last blank again",
         "a#x#b#y#",
         {"x", "z"},
         "a\t\tb#y#",
         {1, 1}},
        {"no blank at all", "请来取件", {"z"}, "请来取件", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRChosseTemplateViewCell cell("template");
        KRMessageMould mould;
        mould.content = c.content;
        mould.param = c.params;
        mould.indexNumber = 3;
        cell.setCellMessageMould(mould);
        EXPECT_EQ(cell.lblIndex()->text(), "模版3");
        EXPECT_EQ(cell.strContent(), c.shown);
        EXPECT_EQ(cell.lblText()->text(), c.shown);
        EXPECT_EQ(underlinedAt(cell.lblText()), c.blanks);
    }

    KRChosseTemplateViewCell cell("template");
    // Text set this way arrives with its tabs in place, and only the first blank is underlined: 2
    // is expected, though another pair starts at 5. The index may be a number or a string.
    cell.setCellForTemplate(
        QJsonObject{{"select", true}, {"index", 4}, {"text", "取件\t\t号\t\t"}});
    EXPECT_EQ(cell.lblIndex()->text(), "模版4");
    EXPECT_EQ(cell.lblIndex()->textColor(), QColor(32, 198, 122));
    EXPECT_EQ(underlinedAt(cell.lblText()), QList<int>{2});
    cell.setCellForTemplate(QJsonObject{{"select", false}, {"index", "5"}, {"text", "无空"}});
    EXPECT_EQ(cell.lblIndex()->textColor(), QColor(153, 153, 153));
    EXPECT_EQ(underlinedAt(cell.lblText()), QList<int>{});
}

TEST_F(TemplatesTest, TemplateRowsSizeThemselvesToTheirText) {
    const qreal line = QFontMetricsF(fonts::systemFont(14)).height();
    KRChosseTemplateViewCell cell("template");
    // With no text set the message height is 16, and the row adds the same 35 as it does for
    // wrapped text below.
    EXPECT_EQ(cell.messageForHeight(), 16);
    EXPECT_EQ(cell.cellForHeight(), 51);

    cell.setCellForTemplate(QJsonObject{{"index", 1}, {"text", "短"}});
    // Short text never goes below 18: a line height of 16.4 gives 17 and is raised to 18, while 20
    // gives 21.
    EXPECT_EQ(cell.messageForHeight(), qMax<qreal>(18, qFloor(line + 1)));
    // Wide characters wrapped at any character over the width the number leaves.
    const QFontMetricsF metrics(fonts::systemFont(14));
    // Width left for text in a 375 wide row, after 40 of fixed space and the number label rounded
    // up. If the label measures 40.6, that leaves 294; at 14 per character 21 fit on a line, so 43
    // characters need three lines.
    const qreal room = 375 - 40 - (qFloor(metrics.horizontalAdvance("模版1")) + 1);
    const int perLine = int(room / metrics.horizontalAdvance(QChar(0x5FEB)));
    cell.setCellForTemplate(
        QJsonObject{{"index", 1}, {"text", QString(2 * perLine + 1, QChar(0x5FEB))}});
    // Three lines with two gaps of 5 between them, plus 1, rounded down. A line height of 20 gives
    // 71, a row of 106, and a separator at 18 + 71 + 14.5 = 103.5.
    EXPECT_EQ(cell.messageForHeight(), qFloor(3 * line + 2 * 5 + 1));
    EXPECT_EQ(cell.cellForHeight(), cell.messageForHeight() + 35);
    cell.setFrame(QRectF(0, 0, 375, cell.cellForHeight()));
    EXPECT_EQ(cell.lblText()->frame().top(), 18);
    EXPECT_EQ(cell.lblText()->frame().height(), cell.messageForHeight());
    EXPECT_EQ(cell.lblLine()->frame().top(), cell.lblText()->frame().bottom() + 14.5);
}

// Records taps in the order they arrive, each with its field number and the path the cell reports.
class FieldTaps : public QObject, public KRCellSendMessageDelegate {
public:
    QList<QPair<int, ui::IndexPath>> taps;
    void cellSendMessageView(int field, const ui::IndexPath& path) override {
        taps << qMakePair(field, path);
    }
};

TEST_F(TemplatesTest, ContactRowsPromptUntilFilledAndReportTheirTaps) {
    KRSendMessageViewCell cell("contact");
    // The first number of the path counts from zero, so 1 is shown as contact 2.
    cell.setCellWithPhone("", "", {1, 0});
    EXPECT_EQ(cell.lblPhones()->text(), "联系人2");
    EXPECT_EQ(cell.lblNumber()->text(), "运单号");
    // An empty value puts the button in its selected state with a grey prompt, so the colour is
    // looked up for the current state.
    for (ui::Button* field : {cell.btnPhone(), cell.btnNumber()}) {
        EXPECT_TRUE(field->isSelected());
        EXPECT_EQ(field->titleColor(field->state()), QColor(188, 188, 188));
    }
    EXPECT_EQ(cell.btnPhone()->currentTitle(), "输入手机号");
    EXPECT_EQ(cell.btnNumber()->currentTitle(), "输入运单号");

    cell.setCellWithPhone("13800000000", "SF100200300", {2, 0});
    EXPECT_EQ(cell.btnPhone()->currentTitle(), "13800000000");
    EXPECT_EQ(cell.btnNumber()->currentTitle(), "SF100200300");
    EXPECT_EQ(cell.btnPhone()->titleColor(cell.btnPhone()->state()), QColor(51, 51, 51));

    FieldTaps taps;
    cell.setDelegate(&taps);
    // The number field is tapped first, so the expected order, 1 then 0, shows that reports follow
    // the taps. Both carry {2, 0}, the path from the latest setCellWithPhone call.
    cell.btnNumber()->sendActions(ui::ControlEvent::TouchUpInside);
    cell.btnPhone()->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps.taps, (QList<QPair<int, ui::IndexPath>>{{1, {2, 0}}, {0, {2, 0}}}));
}

}  // namespace textstemplates
