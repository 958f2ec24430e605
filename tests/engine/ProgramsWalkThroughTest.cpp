// The Programs page inside the form, on the virtual sound device: from a click on a
// program to channel 1 playing the selection, and the selection through a file and back.
#include "app/FormFixture.h"
#include "library/LibraryLoad.h"
#include "library/LibraryMaintenance.h"
#include "library/ProgramsFixture.h"
#include "signal/TMMGenerator.h"
#include "signal/TMMHiTimer.h"

#include <gtest/gtest.h>

namespace {

class ProgramsPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The small library, encrypted into the form's runtime folder and loaded as the
        // start-up load does.
        QDir root(fx.dir.path());
        GridModel source(u"NGrid1"_qs, ProgramRecord::columns());
        for (const SourceProgram& p : smallLibrary()) {
            const int row = source.addRow();
            source.setCell(ProgramRecord::No, row, p.number);
            source.setCell(ProgramRecord::Name, row, p.name);
            source.setCell(ProgramRecord::Description, row, p.description);
            GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
            for (const QStringList& s : p.steps)
                steps.addRow(s);
            root.mkpath(u"Program"_qs);
            GridTextFormat::save(root.filePath(u"Program/Zv"_qs + p.number + u".txt"_qs), steps);
        }
        GridTextFormat::save(root.filePath(u"Program/AAZV5prog.txt"_qs), source);
        const DataPaths paths(fx.dir.path());
        CellCodec codec(u"KT580917"_qs);
        GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
        LibraryMaintenance(paths, codec).run(source, steps);
        StartupStatus status;
        LibraryLoad(paths, codec)
            .run(form.programs().NGrid1, form.programs().ComboBox1, form.programs().ComboBox2, status);
        form.Button2Click(); // AGREE: the working pages
    }

    ManualTickSource& source(int ch)
    {
        return static_cast<ManualTickSource&>(form.Channels.Timer(ch).Source());
    }
    void tick(int ch)
    {
        source(ch).fire();
        form.Channels.Timer(ch).DeliverPosted();
    }
    ChannelPhase phase(int ch) { return form.Channels.channel(ch).state().Phase; }
    // A click on a program's row as the view gives it: selection, then the click.
    void clickProgram(const QString& no)
    {
        const int row = form.programs().library().rowOf(no);
        form.programs().NGrid1.setSelectedRow(row);
        form.programs().NGrid1.click(ProgramRecord::Name, row);
    }
    QStringList column(const GridModel& grid, int col)
    {
        QStringList out;
        for (int r = 0; r < grid.rowCount(); ++r)
            out.append(grid.cell(col, r));
        return out;
    }
    QStringList selectionSteps()
    {
        QStringList out;
        for (const QStringList* s : form.programs().selection().steps())
            out.append(s->join(u'|'));
        return out;
    }

    FormFixture fx;
    TForm2& form = fx.created();
};

} // namespace

TEST_F(ProgramsPage, FromAClickToChannelOnePlayingTheLowestFrequency)
{
    clickProgram(u"00040"_qs);
    EXPECT_EQ(form.programs().NGrid2.rowCount(), 3);
    EXPECT_TRUE(form.programs().SortLed.lit());
    EXPECT_TRUE(form.programs().Button25.enabled());
    form.programs().Button25.click(); // Add Program: 50 60 70
    clickProgram(u"00010"_qs);
    form.programs().Button25.click(); // 300 200 100
    clickProgram(u"00040"_qs);
    form.programs().Button25.click(); // 50 60 70 again
    form.programs().NxSpinEdit4.setValue(40.5);
    form.programs().NxSpinEdit5.setValue(2);
    form.programs().Button42.click(); // Add Frequency
    ASSERT_TRUE(fx.errors.errors.isEmpty()) << fx.errors.errors.join(u'\n').toStdString();
    EXPECT_EQ(column(form.programs().NextGrid1, 0),
              (QStringList{u"01-00040"_qs, u"02-00010"_qs, u"03-00040"_qs, u"03-80000"_qs}));
    EXPECT_EQ(form.programs().Progcnts.caption(), u"4"_qs);
    EXPECT_EQ(form.programs().FreqCnts.caption(), u"10"_qs);
    EXPECT_EQ(form.programs().Freqdup.caption(), u"7"_qs);
    EXPECT_EQ(form.programs().ProgsT.caption(), u"00:12:00"_qs);

    // Channel 1 shows "Loaded" (its default list) and takes no selection until stopped.
    EXPECT_FALSE(form.programs().Button19.enabled());
    form.programs().Button21.click();                 // Clear / Stop
    EXPECT_FALSE(form.programs().Button19.enabled()); // the stop is pending
    tick(1);
    EXPECT_TRUE(form.programs().Button19.enabled());
    EXPECT_FALSE(form.programs().Button20.enabled()); // channel 2 still holds its list
    form.programs().Button19.click();                 // Load Selected, Sorted and Remove Duplicates checked
    ASSERT_TRUE(fx.errors.errors.isEmpty()) << fx.errors.errors.join(u'\n').toStdString();
    EXPECT_EQ(column(form.Grid1, 0),
              (QStringList{u"40.50"_qs, u"50"_qs, u"60"_qs, u"70"_qs, u"100"_qs, u"200"_qs, u"300"_qs}));
    EXPECT_EQ(column(form.Grid1, 1),
              (QStringList{u"2"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"2"_qs, u"1"_qs}));
    EXPECT_EQ(form.channelControls(1).programsStatus.caption(), u"Loaded"_qs);
    EXPECT_FALSE(form.programs().Button19.enabled());
    EXPECT_TRUE(form.imprinting().Button44.enabled());
    EXPECT_EQ(form.Grid2.rowCount(), 6); // channel 2 untouched

    form.programs().Button30.click(); // Goto Control
    EXPECT_EQ(form.NxPageControl1.activePage(), &form.NxTabSheet2);
    tick(1); // the idle tick enables Start
    form.channelControls(1).start.click();
    for (int n = 0; n < 200 && phase(1) != ChannelPhase::Running; ++n)
        tick(1);
    tick(1);
    EXPECT_EQ(form.channelControls(1).status.caption(), u"RUN"_qs);
    EXPECT_DOUBLE_EQ(form.Channels.MMGenerator(1).Frequency(), 40.5);
    EXPECT_EQ(column(form.Grid1, 0),
              (QStringList{u"50"_qs, u"60"_qs, u"70"_qs, u"100"_qs, u"200"_qs, u"300"_qs}));
    EXPECT_TRUE(fx.errors.errors.isEmpty()) << fx.errors.errors.join(u'\n').toStdString();
}

TEST_F(ProgramsPage, SaveDeleteAllImportGivesTheSameEntriesAndSteps)
{
    for (const QString& no : {u"00040"_qs, u"00010"_qs, u"00040"_qs}) {
        clickProgram(no);
        form.programs().Button25.click();
    }
    form.programs().Button42.click();
    const QStringList names = column(form.programs().NextGrid1, 1);
    const QStringList steps = selectionSteps();

    const QString file = fx.dir.filePath(u"User/mine.txt"_qs);
    fx.files.answers = {file};
    form.programs().Button29.click(); // Save
    EXPECT_EQ(fx.files.folders.last(), DataPaths(fx.dir.path()).resolve(u"User"_qs));
    form.programs().Button27.click(); // Delete All
    EXPECT_EQ(form.programs().NextGrid1.rowCount(), 0);
    EXPECT_EQ(form.programs().ProgsT.caption(), u"00:00:00"_qs);
    EXPECT_FALSE(form.programs().Button29.enabled());
    fx.files.answers = {file};
    form.programs().Button28.click(); // Import
    ASSERT_TRUE(fx.errors.errors.isEmpty()) << fx.errors.errors.join(u'\n').toStdString();
    EXPECT_EQ(column(form.programs().NextGrid1, 1), names);
    EXPECT_EQ(selectionSteps(), steps);
    EXPECT_TRUE(form.programs().Button29.enabled());

    // A header sort of the library changes nothing of what Import finds.
    form.programs().NGrid1.clickHeader(ProgramRecord::Name);
    form.programs().NGrid1.clickHeader(ProgramRecord::Name);
    form.programs().Button27.click();
    fx.files.answers = {file};
    form.programs().Button28.click();
    EXPECT_EQ(selectionSteps(), steps);
}

// "Add Program" follows the user's choice of a library row: a click on the row already
// selected chooses it again, so one program goes in twice without another row first; a
// header sort moves the selected row but chooses nothing, so a row the filter hides never
// wakes "Add Program".
TEST_F(ProgramsPage, AddProgramFollowsAChoiceOfARowNeverASort)
{
    ProgramsPageModel& page = form.programs();
    clickProgram(u"00040"_qs);
    page.Button25.click();
    EXPECT_FALSE(page.Button25.enabled());
    page.NGrid1.click(ProgramRecord::Name, page.NGrid1.selectedRow()); // the same row again
    EXPECT_TRUE(page.Button25.enabled());
    page.Button25.click();
    EXPECT_EQ(column(page.NextGrid1, 0), (QStringList{u"01-00040"_qs, u"02-00040"_qs}));

    clickProgram(u"00040"_qs);
    page.edtFilter.edit(u"Alpha"_qs); // hides the selected "Delta"
    ASSERT_FALSE(page.NGrid1.rowVisible(page.NGrid1.selectedRow()));
    for (const int col : {ProgramRecord::Name, ProgramRecord::No, ProgramRecord::Name}) {
        const int before = page.NGrid1.selectedRow();
        page.NGrid1.clickHeader(col);
        EXPECT_NE(page.NGrid1.selectedRow(), before) << col; // the sort moved it
        EXPECT_FALSE(page.Button25.enabled()) << col;
    }
    EXPECT_EQ(page.NGrid1.cell(ProgramRecord::No, page.NGrid1.selectedRow()), u"00040"_qs);
    ASSERT_TRUE(fx.errors.errors.isEmpty()) << fx.errors.errors.join(u'\n').toStdString();
}
