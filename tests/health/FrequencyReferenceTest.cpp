/*
 * Drives the frequency reference page through its handlers on a six-row list, with a sink that
 * records each text the page passes on. ReferenceRig declares the list and sink before the page
 * because the page is built from both. search types into Edit4 and runs the search handler;
 * doubleClick replays the view's selection, click and double-click in that order. The tests cover
 * which texts become frequencies and how they are written, the NxRadioButton1 marker, search with
 * wrapping, reset and header sorting.
 */
#include "health/FrequencyReference.h"
#include "app/StartupTables.h"
#include "platform/FileError.h"

#include <gtest/gtest.h>

namespace {

struct RecordingSink : FrequencySink {
    // Keeps every text in the order it was added, so tests compare the exact strings handed over.
    void addFrequency(const QString& text) override { added.append(text); }
    QStringList added;
};

struct ReferenceRig {
    ReferenceRig()
    {
        // Rows 1, 3 and 5 contain "virus" in differing case, row 2 has a space inside its number,
        // and row 3 is above the accepted range.
        for (auto [hz, use] : {std::pair{u"528.5", u"Repair"},
                               {u"20000", u"Virus, general"},
                               {u"10 000", u"Sleep"},
                               {u"25000", u"Anti-VIRUSES"},
                               {u"100", u"Liver"},
                               {u"20", u"virus of the skin"}})
            list.addRow({QString::fromUtf16(hz), QString::fromUtf16(use)});
    }
    void search(const QString& needle)
    {
        page.Edit4.edit(needle);
        page.Button40Click();
    }
    // A double-click as the view gives it: a completed click, then the double-click.
    void doubleClick(int row)
    {
        list.setSelectedRow(row);
        // The click comes first because a cell click clears the marker and only the double-click's
        // load can set it again.
        page.NextGrid7CellClick(0, row);
        page.NextGrid7CellDblClick(0, row);
    }

    GridModel list{u"NextGrid7"_qs, StartupTables::referenceColumns()};
    RecordingSink sink;
    FrequencyReference page{list, sink};
};

} // namespace

TEST(FrequencyReference, LoadAddsFrequenciesWhoseWholeHertzAreFrom0_1To22000)
{
    const struct {
        const char16_t* text;
        const char16_t* added; // nullptr: nothing added
    } cases[] = {
        {u"20000", u"20000"}, {u"10 000", u"10000"},    {u"22000", u"22000"}, {u"0.1", u"0.1"},
        {u"0.25", u"0.25"},   {u"22000.9", u"22000.9"}, {u"22001", nullptr},  {u"25000", nullptr},
        {u"0", nullptr},      {u"-5", nullptr},         {u"0.09", nullptr},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        ReferenceRig rig;
        rig.list.setCell(0, 0, text);
        rig.doubleClick(0);
        // A load that adds something sets the marker; a refused one leaves it as the
        // double-click's click left it, cleared.
        if (c.added) {
            EXPECT_EQ(rig.sink.added, QStringList{QString::fromUtf16(c.added)});
            EXPECT_TRUE(rig.page.NxRadioButton1.checked());
        } else {
            EXPECT_TRUE(rig.sink.added.isEmpty());
            EXPECT_FALSE(rig.page.NxRadioButton1.checked());
        }
    }
}

TEST(FrequencyReference, TextThatIsNoNumberIsAnErrorAndAddsNothing)
{
    // Each text fails to convert to a number: a comma decimal, a range, empty text, nan, inf, and
    // a value beyond double range.
    for (const char16_t* text : {u"abc", u"10-20", u"528,5", u"", u"nan", u"inf", u"1e400"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        ReferenceRig rig;
        rig.list.setCell(0, 0, QString::fromUtf16(text));
        rig.list.setSelectedRow(0);
        EXPECT_THROW(rig.page.Button43Click(), EConvertError);
        EXPECT_TRUE(rig.sink.added.isEmpty());
        EXPECT_TRUE(rig.page.NxRadioButton1.checked()); // a refused load leaves it as it was
    }
    // A rig with no row set by the test also throws and adds nothing.
    ReferenceRig none;
    EXPECT_THROW(none.page.Button43Click(), EConvertError);
    EXPECT_TRUE(none.sink.added.isEmpty());
}

TEST(FrequencyReference, AddedMarkerFollowsClicksAndLoads)
{
    ReferenceRig rig;
    EXPECT_TRUE(rig.page.NxRadioButton1.checked()); // at start-up
    // A click on any cell clears the marker, and a successful load sets it again.
    rig.page.NextGrid7CellClick(1, 2);
    EXPECT_FALSE(rig.page.NxRadioButton1.checked());
    rig.list.setSelectedRow(2);
    rig.page.Button43Click();
    EXPECT_TRUE(rig.page.NxRadioButton1.checked());
    rig.list.setSelectedRow(3); // 25000: refused by "Load Freq." too, and the marker stays
    rig.page.Button43Click();
    EXPECT_TRUE(rig.page.NxRadioButton1.checked());
    rig.doubleClick(3); // the double-click's click has cleared it
    EXPECT_FALSE(rig.page.NxRadioButton1.checked());
    // Only row 2 was ever added, written as 10000. The refused 25000 added nothing, whether
    // through the button or the double-click.
    EXPECT_EQ(rig.sink.added, QStringList{u"10000"_qs});
}

TEST(FrequencyReference, SearchIgnoresCaseWrapsAndShowsTheRowFound)
{
    ReferenceRig rig;
    QList<int> found;
    for (int i = 0; i < 4; ++i) {
        rig.search(u"virus"_qs);
        found.append(rig.list.selectedRow());
    }
    // Each search moves on to the next row containing the text in any case, and wraps past the end
    // back to row 1.
    EXPECT_EQ(found, (QList<int>{1, 3, 5, 1}));
    EXPECT_EQ(rig.list.scrollRow(), 1); // the row found is in view, not the end of the list
    rig.search(u"nothing like it"_qs);
    // A search with no match leaves the selection where it was.
    EXPECT_EQ(rig.list.selectedRow(), 1);
    rig.search(QString());
    EXPECT_EQ(rig.list.selectedRow(), 1);
    EXPECT_EQ(rig.list.scrollRow(), 5); // the view went to the end of the list
    rig.search(u"liver"_qs);
    rig.search(u"liver"_qs); // the only match, already selected: scrolled to all the same
    EXPECT_EQ(rig.list.selectedRow(), 4);
    EXPECT_EQ(rig.list.scrollRow(), 4);
}

TEST(FrequencyReference, ResetSelectsAndShowsTheFirstRow)
{
    ReferenceRig rig;
    rig.list.setSelectedRow(4);
    rig.list.scrollTo(5);
    rig.page.Button41Click();
    EXPECT_EQ(rig.list.selectedRow(), 0);
    EXPECT_EQ(rig.list.scrollRow(), 0);
    rig.list.scrollTo(5);
    rig.page.Button41Click(); // row 0 already selected: the list still goes back to it
    EXPECT_EQ(rig.list.scrollRow(), 0);
}

TEST(FrequencyReference, HeaderSortsAsTextAndReverses)
{
    ReferenceRig rig;
    rig.list.setSelectedRow(1); // 20000 stays selected where it moves
    rig.page.HeaderClick(0);
    QStringList column;
    for (int r = 0; r < rig.list.rowCount(); ++r)
        column.append(rig.list.cell(0, r));
    // Sorting compares text, so "10 000" comes before "100" and "20" before "20000"; the selected
    // 20000 row keeps its selection as it moves.
    EXPECT_EQ(column,
              (QStringList{u"10 000"_qs, u"100"_qs, u"20"_qs, u"20000"_qs, u"25000"_qs, u"528.5"_qs}));
    EXPECT_EQ(rig.list.cell(0, rig.list.selectedRow()), u"20000"_qs);
    rig.page.HeaderClick(0);
    // A second click on the same header reverses the order; a click on column 1 then sorts that
    // column instead.
    EXPECT_EQ(rig.list.cell(0, 0), u"528.5"_qs);
    rig.page.HeaderClick(1);
    EXPECT_EQ(rig.list.cell(1, 0), u"Anti-VIRUSES"_qs);
}
