// The parcel query's two long lists: the result page filled with a 200-step trace (every row
// measured and built, the table standing at its full height in the page), and the company
// picker's sections for 1,000 companies.
#include "Account/KRCompanyModel.h"
#include "Base/BaseNavController.h"
#include "Parcel/Query/KRMyExpress.h"
#include "Parcel/Query/KRQueryCCListViewController.h"
#include "Parcel/Query/KRQueryResultController.h"

#include "UI/Lists/TableView.h"
#include "UI/Views/Window.h"

#include <benchmark/benchmark.h>
#include <QJsonArray>

namespace {

// Every third step, from step 0 on, has the long text: 200 steps make 67 long and 133 short ones,
// which mixes the texts the rows must be measured for.
KRMyExpress traceOf(int steps) {
    const QString shortStep = QStringLiteral("快件已由张江站揽收");
    const QString longStep = QStringLiteral(
        "快件已到达上海转运中心，正在分拣，稍后将发往北京望京站，请耐心等待，如有疑问请联系站点");
    QJsonArray list;
    for (int i = 0; i < steps; ++i) {
        list.append(QJsonObject{{"content", i % 3 == 0 ? longStep : shortStep},
                                {"time", QStringLiteral("2026-03-01 %1:%2:10")
                                             .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                                             .arg(i % 60, 2, 10, QLatin1Char('0'))}});
    }
    KRMyExpress express;
    // The steps go in through the setter, as a JSON object holding them under "procList"; the
    // company and number are plain fields set beside it.
    express.setDetailExpressResult(QJsonObject{{"procList", list}});
    express.companyId = QStringLiteral("7");
    express.companyName = QStringLiteral("顺达快递");
    express.expressNumber = QStringLiteral("SD2026030100101");
    return express;
}

void FillResultWithTwoHundredSteps(benchmark::State& state) {
    // The screen is built and shown once, before the loop, so the iterations time refilling a
    // standing page and not its construction.
    auto* screen = new KRQueryResultController(traceOf(200));
    ui::Window window;
    window.setRootViewController(new BaseNavController(screen));
    window.makeKeyAndVisible();
    for (auto _ : state) {
        screen->reloadWithViewLoad();
        benchmark::DoNotOptimize(screen->logisticTableView()->cellCount());
    }
    // Read after the loop, so untimed; the height and cell count show how much the last reload
    // built.
    state.counters["tableHeight"] = screen->tableHeight();
    state.counters["cells"] = screen->logisticTableView()->cellCount();
}
BENCHMARK(FillResultWithTwoHundredSteps)->Unit(benchmark::kMillisecond);

void SectionThousandCompanies(benchmark::State& state) {
    // There are 26 first characters, 5 second ones and 4 endings, which make 520 names before any
    // repeats.
    const QString firsts = QStringLiteral("安百畅达恒佳捷凯力美诺品全瑞盛通万信迅远运泽正中卓速");
    const QString seconds = QStringLiteral("达通程顺邦");
    const QString endings[] = {QStringLiteral("快递"), QStringLiteral("速运"),
                               QStringLiteral("物流"), QStringLiteral("快运")};
    KRQueryCCListViewController::Companies companies;
    for (int i = 0; companies.size() < 1000; ++i) {
        auto company = std::make_shared<KRCompanyModel>();
        company->setCompanyID(QString::number(100 + i));
        // The index is split like the digits of a number: first character, second character,
        // ending, then i / 520 to keep the second round apart. Index 999 gives 11, 3, 3 and 1, so
        // 品顺快运1. Neighbours differ in their first character, so the input does not arrive grouped
        // by it.
        company->companyName =
            QString(firsts.at(i % firsts.size())) + seconds.at(i / firsts.size() % seconds.size()) +
            endings[i / (firsts.size() * seconds.size()) % 4] + QString::number(i / 520);
        companies << company;
    }
    int sections = 0;
    for (auto _ : state) {
        // The sections are worked out anew from the same unsorted list in each iteration; only
        // their number is kept, for the counter below.
        sections = int(
            KRQueryCCListViewController::dictionaryForSections(companies).existChatsCompany.size());
        benchmark::DoNotOptimize(sections);
    }
    state.counters["sections"] = sections;
}
BENCHMARK(SectionThousandCompanies)->Unit(benchmark::kMillisecond);

}  // namespace
