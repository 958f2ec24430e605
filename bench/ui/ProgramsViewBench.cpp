// The library grid of 10,000 rows in its view (offscreen platform): a filter keystroke and a
// header sort including what the table view does with the change, and the jump of the view
// to a row. The grid holds synthetic texts; no files are read.

#include "controls/ButtonModel.h"
#include "controls/ComboBoxModel.h"
#include "controls/EditModel.h"
#include "controls/GridModel.h"
#include "controls/LedModel.h"
#include "library/CellCodec.h"
#include "library/ProgramBrowser.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRecord.h"
#include "platform/DataPaths.h"
#include "ui/GridView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Every benchmark below runs against this many rows in the one shared page.
constexpr int Programs = 10000;

// Holds the library grid with its synthetic rows, every control the browser is built over, and the
// shown view; members are built in declaration order, so library exists before programs, browser
// and view take references to it.
struct Page {
    Page()
    {
        const QStringList words =
            QStringLiteral("Headache,Stress,Allergy,Cold,Flu,Migraine,Tinnitus,Eczema").split(u',');
        library.beginUpdate();
        for (int i = 0; i < Programs; ++i) {
            const int row = library.addRow();
            // The number is zero-padded to five digits: i = 0 gives "00001", i = 9999 gives
            // "10000".
            library.setCell(ProgramRecord::No, row, QStringLiteral("%1").arg(i + 1, 5, 10, QChar(u'0')));
            // The name's word is (i * 7) % 8, and 7 and 8 share no factor, so each run of eight
            // rows uses every word out of order: row 0 is "Headache 0", row 1 "Tinnitus 1", row 2
            // "Migraine 2"; the grid starts unsorted by name.
            library.setCell(ProgramRecord::Name, row,
                            words[(i * 7) % words.size()] + QStringLiteral(" %1").arg(i));
            // The description's word follows i % 8, a different order from the name's.
            library.setCell(ProgramRecord::Description, row,
                            QStringLiteral("relief %1 general support, morning and evening")
                                .arg(words[i % words.size()]));
            library.setCell(ProgramRecord::Time, row, QStringLiteral("12.5"));
            library.setCell(ProgramRecord::Freqs, row, QStringLiteral("10"));
        }
        library.endUpdate();
        // The first layout and paint happen here, in setup, so no timed iteration pays for them.
        view.resize(1000, 300);
        view.show();
        QApplication::processEvents();
    }
    GridModel library{QStringLiteral("NGrid1"), ProgramRecord::columns()};
    GridModel steps{QStringLiteral("NGrid2"), {}};
    ComboBoxModel numbers, names, associations;
    EditModel searchText, filter;
    LedModel sortLed;
    ButtonModel searchName, searchDescription;
    DataPaths paths;
    CellCodec codec;
    ProgramLibrary programs{library, paths, codec};
    ProgramBrowser browser{BrowserControls{library,
                                           steps,
                                           numbers,
                                           names,
                                           associations,
                                           searchText,
                                           filter,
                                           sortLed,
                                           searchName,
                                           searchDescription,
                                           {}},
                           programs};
    GridView view{&library};
};

// The page is built on the first call, outside any timed loop, and all three benchmarks then share
// it, each starting from whatever filter or order the one before it left.
Page& page()
{
    static Page p;
    return p;
}

void BM_ViewFilterKeystroke(benchmark::State& state)
{
    Page& p = page();
    // Six steps type "mig" and delete it again, ending on an empty filter, so every sixth
    // iteration clears the filter.
    const QStringList texts = {QStringLiteral("m"),  QStringLiteral("mi"), QStringLiteral("mig"),
                               QStringLiteral("mi"), QStringLiteral("m"),  QString()};
    int k = 0;
    for (auto _ : state) {
        // The edit model gets the text first; filterChanged then reads it.
        p.filter.edit(texts[k]);
        p.browser.filterChanged();
        QApplication::processEvents(); // the view's relayout and paint
        k = (k + 1) % texts.size();
    }
}
BENCHMARK(BM_ViewFilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_ViewHeaderSort(benchmark::State& state)
{
    Page& p = page();
    for (auto _ : state) {
        p.browser.sortBy(ProgramRecord::Name);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ViewHeaderSort)->Unit(benchmark::kMillisecond);

void BM_ViewSearch(benchmark::State& state)
{
    Page& p = page();
    // The search text is set once, so each iteration repeats the same name search.
    p.searchText.setText(QStringLiteral("eczema"));
    for (auto _ : state) {
        p.browser.search(ProgramRecord::Name);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ViewSearch)->Unit(benchmark::kMillisecond);

} // namespace
