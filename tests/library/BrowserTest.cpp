// The program browser on a small encrypted library: filters, search, jump lists, the
// "Sorted List" LED and a header sort that changes only what is shown.
#include "library/ProgramsFixture.h"

#include "platform/FileError.h"

namespace {

using Browser = ProgramsFixture;

const QStringList all = {u"00010"_qs, u"00020"_qs, u"00030"_qs, u"00040"_qs, u"00050"_qs, u"00060"_qs};

} // namespace

TEST_F(Browser, TextFilterMatchesNameOrDescriptionIgnoringAsciiCaseOnly)
{
    const struct {
        QString filter;
        QStringList visible;
    } cases[] = {
        {u""_qs, all},
        {u"PAI"_qs, {u"00010"_qs, u"00030"_qs}}, // "pain" in two descriptions
        {u"aLpHa"_qs, {u"00010"_qs}},            // a-z in any case
        {u"café"_qs, {u"00020"_qs}},             // é only as é
        {u"CAFÉ"_qs, {u"00040"_qs}},             // É only as É
        {u"\"b\""_qs, {u"00020"_qs}},            // a quote in a name
        {u"second"_qs, {u"00020"_qs}},           // after a line break
        {u"zzz"_qs, {}},
    };
    for (const auto& c : cases) {
        filter.edit(c.filter);
        browser.filterChanged();
        EXPECT_EQ(visibleNumbers(), c.visible) << c.filter.toStdString();
        EXPECT_EQ(library.rowCount(), 6); // filters only hide
    }
}

TEST_F(Browser, AssociationAndTextFilterClearEachOther)
{
    filter.edit(u"a"_qs);
    browser.filterChanged();
    associations.setIndex(13); // Virus
    browser.associationChanged();
    EXPECT_EQ(filter.text(), u""_qs);
    EXPECT_EQ(visibleNumbers(), (QStringList{u"00020"_qs, u"00040"_qs}));

    filter.edit(u"ALPHA"_qs);
    browser.filterChanged();
    EXPECT_EQ(associations.index(), -1);
    EXPECT_EQ(visibleNumbers(), QStringList{u"00010"_qs}); // over every row, not only Virus

    associations.setIndex(0); // Healing
    browser.associationChanged();
    EXPECT_EQ(visibleNumbers(), (QStringList{u"00010"_qs, u"00020"_qs}));
    browser.clearFilter();
    EXPECT_EQ(visibleNumbers(), all);
    EXPECT_EQ(associations.index(), -1);
    EXPECT_EQ(ProgramBrowser::associationItems().size(), 60);
    EXPECT_EQ(ProgramBrowser::associationItems().at(18), u"pituitary"_qs);
}

TEST_F(Browser, SearchFindsTheNextVisibleMatchAndWraps)
{
    const struct {
        QString start; // selected before the search, empty for none
        int column;
        QString text;
        QString found; // selected after, empty for none
    } cases[] = {
        {u""_qs, ProgramRecord::Name, u"A"_qs, u"00010"_qs},                // from row 0, any case
        {u"00010"_qs, ProgramRecord::Name, u"a"_qs, u"00020"_qs},           // the row after the selected one
        {u"00060"_qs, ProgramRecord::Name, u"alpha"_qs, u"00010"_qs},       // wraps to the top
        {u"00020"_qs, ProgramRecord::Description, u"CAFÉ"_qs, u"00040"_qs}, // "CAFÉ" and "café" both match
        {u"00030"_qs, ProgramRecord::Name, u"nothing"_qs, u"00030"_qs},     // no match keeps the selection
        {u"00030"_qs, ProgramRecord::Name, u""_qs, u"00030"_qs},            // an empty text matches nothing
    };
    for (const auto& c : cases) {
        library.setSelectedRow(c.start.isEmpty() ? -1 : lib.rowOf(c.start));
        addProgramButton.setEnabled(true);
        searchText.setText(c.text);
        browser.search(c.column);
        EXPECT_EQ(library.cell(ProgramRecord::No, library.selectedRow()), c.found) << c.text.toStdString();
        EXPECT_EQ(addProgramButton.enabled(), c.found != c.start) << c.text.toStdString();
    }
    EXPECT_EQ(stepBuffer.rowCount(), 0); // a search loads no steps

    // Only visible rows are searched.
    filter.edit(u"Gamma"_qs);
    browser.filterChanged();
    library.setSelectedRow(-1);
    searchText.setText(u"a"_qs);
    browser.search(ProgramRecord::Name);
    EXPECT_EQ(library.cell(ProgramRecord::No, library.selectedRow()), u"00030"_qs);
}

TEST_F(Browser, SortedListLedWantsMoreThanTwoStepsNoneFollowedByALowerOne)
{
    const struct {
        QString no;
        bool lit;
        int steps;
    } cases[] = {
        {u"00040"_qs, true, 3},  // 50 60 70
        {u"00010"_qs, false, 3}, // descending
        {u"00020"_qs, true, 4},  // equal neighbours leave it on
        {u"00030"_qs, false, 2}, // two ascending steps are not enough
        {u"00050"_qs, false, 1}, {u"00060"_qs, false, 0},
    };
    for (const auto& c : cases) {
        click(c.no);
        EXPECT_EQ(sortLed.lit(), c.lit) << c.no.toStdString();
        EXPECT_EQ(stepBuffer.rowCount(), c.steps);
        EXPECT_EQ(numbers.text(), c.no);
        EXPECT_EQ(names.index(), numbers.index());
    }
    EXPECT_EQ(stepBuffer.cell(0, 0), u""_qs);

    // A missing step file empties the buffer, raises, and leaves the LED as it was.
    click(u"00040"_qs);
    QFile::remove(path(u"ZVdat/Zv00050.zvd"_qs));
    EXPECT_THROW(click(u"00050"_qs), EFileError);
    EXPECT_EQ(stepBuffer.rowCount(), 0);
    EXPECT_TRUE(sortLed.lit());
}

TEST_F(Browser, HeaderSortChangesOnlyWhatIsShown)
{
    browser.sortBy(ProgramRecord::Name);
    QStringList shown;
    for (int r = 0; r < library.rowCount(); ++r)
        shown.append(library.cell(ProgramRecord::Name, r));
    EXPECT_EQ(shown, (QStringList{u"Alpha, first"_qs, u"beta \"B\""_qs, u"Delta"_qs, u"Empty"_qs, u"Gamma"_qs,
                                  u"Solo"_qs}));
    browser.sortBy(ProgramRecord::Name); // again: the other way round
    EXPECT_EQ(library.cell(ProgramRecord::Name, 0), u"Solo"_qs);
    browser.sortBy(ProgramRecord::Description); // not sortable
    EXPECT_EQ(library.cell(ProgramRecord::Name, 0), u"Solo"_qs);

    // The jump lists stay in file order and find their program by number.
    EXPECT_EQ(numbers.items().first(), u"00010"_qs);
    numbers.setIndex(2);
    browser.numberChosen();
    EXPECT_EQ(library.cell(ProgramRecord::No, library.scrollRow()), u"00030"_qs);
    EXPECT_EQ(names.text(), u"Gamma"_qs);
    EXPECT_EQ(library.selectedRow(), -1); // a jump selects nothing

    // Filter and search keep working on the sorted rows.
    filter.edit(u"delta"_qs);
    browser.filterChanged();
    EXPECT_EQ(visibleNumbers(), QStringList{u"00040"_qs});
    browser.clearFilter();

    // A click shows the clicked program, and Add Program adds it with its own steps.
    click(u"00020"_qs);
    EXPECT_EQ(numbers.text(), u"00020"_qs);
    library.setSelectedRow(lib.rowOf(u"00040"_qs)); // selected by keyboard: no steps loaded
    builder.AddProgram();
    EXPECT_EQ(entryNames(), QStringList{u"Delta"_qs});
    EXPECT_EQ(stepFrequencies(), (QStringList{u"50"_qs, u"60"_qs, u"70"_qs}));
}
