// A frequency list of 10,000 lines parsed and shown in its preview (offscreen platform):
// the dialog built, laid out and painted once. Target: 200 ms.

#include "library/FrequencyList.h"
#include "ui/ListPreviewDialog.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

QString tenThousandLines()
{
    const QString forms[] = {u"728"_qs,         u"728 3"_qs,       u"728, 3 min"_qs,
                             u"728=180s"_qs,    u"20000 Hz 2m"_qs, u"95.5 hz 90 sec"_qs,
                             u"# a comment"_qs, u"nan"_qs,         u"440, 880, 1000"_qs,
                             u"880; 5"_qs};
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += forms[i % 10] + u"\r\n"_qs;
    return text;
}

void BM_ParseAndPreview(benchmark::State& state)
{
    const QString text = tenThousandLines();
    for (auto _ : state) {
        const FrequencyList::Result list = FrequencyList::parse(text, 3);
        ListPreviewDialog dialog(u"list.txt"_qs, list, false);
        dialog.show();
        QApplication::processEvents(); // laid out and painted
        benchmark::DoNotOptimize(dialog.values()->model()->rowCount());
        dialog.hide();
    }
}
BENCHMARK(BM_ParseAndPreview)->Unit(benchmark::kMillisecond);

} // namespace
