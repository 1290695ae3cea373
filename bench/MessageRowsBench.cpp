// The sent-message records' rows: the height of 1,000 rows as the list asks for them (one
// measuring row per question), and filling and laying out a reused row for each.
#include "Contact/Dispatch/KRMessageInfo.h"
#include "Contact/Dispatch/KRMsgListTableViewCell.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000;

// Short and long texts, one in four failed (with the link after the text).
QList<KRMessageInfo> makeRows() {
    const QString shortText = QStringLiteral("【Tolvena】顺达快递, 您的快递已到 13800000000。");
    const QString longText = QStringLiteral(
        "【Tolvena】顺达快递, 您的快递已到小区门口快递柜，请凭取件码 4417 在今晚八点前取走，"
        "逾期将退回站点 13800000000。");
    QList<KRMessageInfo> rows;
    for (int i = 0; i < kRows; ++i) {
        KRMessageInfo info;
        info.mesId = QString::number(9000 + i);
        info.phone = QStringLiteral("1380000%1").arg(1000 + i % 9000);
        info.time = QString::number(1772415000000LL - qint64(i) * 60000);
        info.content = i % 3 == 0 ? longText : shortText;
        info.succed = i % 4 == 3 ? 0 : 1;
        rows << info;
    }
    return rows;
}

void MeasureThousandRows(benchmark::State& state) {
    const QList<KRMessageInfo> rows = makeRows();
    qreal total = 0;
    for (auto _ : state) {
        total = 0;
        for (int i = 0; i < rows.size(); ++i) {
            KRMsgListTableViewCell measure;
            measure.setCellWithMessageInfo(rows[i], {0, i});
            total += measure.cellForHeight();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["contentHeight"] = total;
}
BENCHMARK(MeasureThousandRows)->Unit(benchmark::kMillisecond);

void FillAndLayOutThousandRows(benchmark::State& state) {
    const QList<KRMessageInfo> rows = makeRows();
    KRMsgListTableViewCell cell;
    cell.setFrame(QRectF(0, 0, 375, 120));
    for (auto _ : state) {
        for (int i = 0; i < rows.size(); ++i) {
            cell.setCellWithMessageInfo(rows[i], {0, i});
            cell.layoutSubviews();
        }
        benchmark::DoNotOptimize(cell.messageText());
    }
}
BENCHMARK(FillAndLayOutThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
