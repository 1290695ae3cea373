// Building a 1,000-row table and scrolling it end to end, a screenful of cells at a time.
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Window.h"

#include <benchmark/benchmark.h>

namespace {

class Thousand : public QObject, public ui::TableViewDataSource {
public:
    int numberOfRowsInSection(ui::TableView*, int) override { return 1000; }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* t, const ui::IndexPath& p) override {
        ui::TableViewCell* cell = t->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = new ui::TableViewCell(ui::TableViewCellStyle::Subtitle, "row");
        }
        cell->textLabel()->setText(QStringLiteral("订单 %1").arg(p.row));
        cell->detailTextLabel()->setText(QStringLiteral("寄件人地址 %1 号").arg(p.row));
        return cell;
    }
};

void BuildAndScrollThousandRows(benchmark::State& state) {
    ui::Window window;
    window.makeKeyAndVisible();
    Thousand rows;
    int frames = 0;
    for (auto _ : state) {
        auto* table = new ui::TableView(window.bounds());
        window.addSubview(table);
        table->setDataSource(&rows);
        // One step a frame at a brisk flick of about 1,000 points a second.
        frames = 0;
        for (qreal y = 0; y <= table->maximumOffset().y(); y += 16) {
            table->setContentOffset(QPointF(0, y));
            ++frames;
        }
        benchmark::DoNotOptimize(table->cellCount());
        delete table;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BuildAndScrollThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
