// The three health pages in the main window: the user's clicks reach the models and the
// views follow them. With ZELVORA_SCREENSHOTS set to a folder, each page is saved there
// as a PNG (the sample data of the runtime folder is used when it has been built).
#include "WidgetApp.h"

#include "app/FormFixture.h"
#include "ui/GridView.h"
#include "ui/MainWindow.h"
#include "ui/MeterView.h"
#include "ui/PageControlView.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The form in its window, after AGREE, on the sample health tables where they are built.
struct HealthWindow {
    HealthWindow()
    {
        // QFile::copy does not overwrite an existing file, so the fixture's copy is removed first.
        // sample turns true as soon as any one of the listed files is found, not only when all of
        // them are.
        const QString runtime = QStringLiteral(ZELVORA_RUNTIME);
        for (const char* file :
             {"ZVdat/AAZV5h.zvd", "ZVdat/AAZV5f.zvd", "ZVdat/AAZV5p.zvd", "ZVdat/AAZV5r.zvd",
              "ZVdat/AAZV5i.zvd", "ZVPh/imp1.jpg", "ZVPh/imp2.jpg", "ZVPh/imp3.jpg"}) {
            const QString from = runtime + u'/' + QString::fromLatin1(file);
            if (QFile::exists(from)) {
                fx.remove(QString::fromLatin1(file));
                QFile::copy(from, fx.dir.filePath(QString::fromLatin1(file)));
                sample = true;
            }
        }
        // The window is made before fx.created() so it sees the creation. Timer3 then loads and
        // Button2 (AGREE) opens the pages, in that order.
        widgetApp();
        window = std::make_unique<MainWindow>(fx.form());
        fx.created();
        fx.timer3().fire();
        fx.form().Button2.click();
        window->show();
        tabs = window->findChild<PageControlView*>();
    }
    TForm2& form() { return fx.form(); }
    void showPage(int index)
    {
        form().NxPageControl1.activate(index);
        QCoreApplication::processEvents();
    }
    // Clicks the centre of a cell of a grid view, as the user does.
    static void clickCell(GridView* view, int col, int row, bool twice = false)
    {
        // visualRect is in viewport coordinates, so the click goes to the viewport. A double click
        // follows a single one, as a real double click sends a press and release before it.
        const QRect cell = view->visualRect(view->model()->index(row, col));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void save(const char* name)
    {
        // Without ZELVORA_SCREENSHOTS, or with it empty, nothing is saved.
        const QByteArray folder = qgetenv("ZELVORA_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(QString::fromLocal8Bit(folder) + u'/' + QString::fromLatin1(name));
    }

    FormFixture fx;
    std::unique_ptr<MainWindow> window;
    PageControlView* tabs = nullptr;
    bool sample = false;
};

} // namespace

TEST(HealthPages, SelfCheckTicksThroughTheGridAndShowsWarningsAndMeter)
{
    HealthWindow w;
    w.showPage(1);
    auto* grid = w.window->findChild<GridView*>(u"NextGrid3"_qs);
    ASSERT_NE(grid, nullptr);
    HealthWindow::clickCell(grid, 3, 1); // answer 1 of question 2: a warning answer
    EXPECT_TRUE(w.form().NextGrid3.checked(3, 1));
    auto* warn = w.window->findChild<QLabel*>(u"Warn1"_qs);
    ASSERT_NE(warn, nullptr);
    EXPECT_TRUE(warn->isVisible());
    EXPECT_EQ(warn->text(), u"Heart Pacemaker: do not use Vorn"_qs);
    // These further ticks only run on the sample tables, whose rows they address.
    if (w.sample) {
        for (auto [col, row] : {std::pair{5, 2}, std::pair{7, 5}, std::pair{7, 6}, std::pair{9, 7}})
            HealthWindow::clickCell(grid, col, row);
    }
    ManualUiTimer& meter = *w.fx.timers.timer(u"Timer4"_qs);
    // Timer4 is fired until fire() returns false, so every tick the meter takes has run before its
    // value is compared.
    while (meter.fire()) {
    }
    auto* meterView = w.window->findChild<MeterView*>(u"AbFlexHMeter1"_qs);
    ASSERT_NE(meterView, nullptr);
    EXPECT_EQ(w.form().Questionnaire.AbFlexHMeter1.value(),
              double(w.form().Questionnaire.PositiveTotal - w.form().Questionnaire.NegativeTotal));
    w.save("self-check.png");
}

TEST(HealthPages, FrequenciesSortsOnTheHeaderAndAddsOnDoubleClick)
{
    HealthWindow w;
    w.showPage(4);
    auto* list = w.window->findChild<GridView*>(u"NextGrid7"_qs);
    ASSERT_NE(list, nullptr);
    // Clicks 20 px inside the header of column 1 to sort on it; afterwards the first two cells of
    // that column must be in case-insensitive ascending order.
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list->horizontalHeader()->sectionViewportPosition(1) + 20, 5));
    EXPECT_LE(w.form().NextGrid7.cell(1, 0).compare(w.form().NextGrid7.cell(1, 1), Qt::CaseInsensitive), 0);
    // A row whose column 0 FrequencyReference::loadable accepts; a throw counts as not loadable.
    // The loop below picks the first such row.
    const auto loadable = [&](int row) {
        try {
            return FrequencyReference::loadable(w.form().NextGrid7.cell(0, row)).has_value();
        } catch (...) {
            return false;
        }
    };
    int row = 0;
    while (row < w.form().NextGrid7.rowCount() && !loadable(row))
        ++row;
    // The double click adds that row to the Programs selection, which then holds exactly one
    // entry, and NxRadioButton1 is checked.
    HealthWindow::clickCell(list, 0, row, true);
    EXPECT_EQ(w.form().programs().NextGrid1.rowCount(), 1);
    auto* added = w.window->findChild<QRadioButton*>(u"NxRadioButton1"_qs);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->isChecked());
    // No check follows these two steps; their result shows only in the saved screenshot.
    w.form().Reference.Edit4.edit(u"sleep"_qs);
    w.form().Reference.Button40.click();
    w.save("frequencies.png");
}

TEST(HealthPages, ImprintingRunsFromTheImprintButton)
{
    HealthWindow w;
    w.showPage(5);
    auto* imprint = w.window->findChild<QPushButton*>(u"Button44"_qs);
    auto* cancel = w.window->findChild<QPushButton*>(u"Button46"_qs);
    ASSERT_NE(imprint, nullptr);
    ASSERT_NE(cancel, nullptr);
    // Cancel stays greyed out until a run is under way.
    EXPECT_FALSE(cancel->isEnabled());
    auto* conditions = w.window->findChild<GridView*>(u"NextGrid8"_qs);
    ASSERT_NE(conditions, nullptr);
    HealthWindow::clickCell(conditions, 0, 1);
    // Clicking row 1 of the conditions copies that row's column 1 cell into half 1's frequency
    // edit.
    EXPECT_EQ(w.form().imprinting().half(1).frequencyEdit.text(), w.form().imprinting().NextGrid8.cell(1, 1));
    QTest::mouseClick(imprint, Qt::LeftButton);
    EXPECT_FALSE(imprint->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    ManualUiTimer& step = *w.fx.timers.timer(u"Timer5"_qs);
    // Nine ticks of Timer5 bring the run to the step that asks for the bottle.
    for (int t = 0; t < 9; ++t)
        step.fire();
    auto* memo = w.window->findChild<QLabel*>(u"Memo3"_qs);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text(), u"Place the bottle on Imprinter Disk"_qs);
    w.save("imprinting-run.png");
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The cancel takes effect on the next tick: only then does the memo say finished and Imprint
    // wake.
    step.fire();
    EXPECT_EQ(memo->text(), u"Finished Imprinting"_qs);
    EXPECT_TRUE(imprint->isEnabled());
}
