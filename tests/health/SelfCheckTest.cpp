/*
 * Tests the self-check page. An answer clicked in a tick column of the questions grid is scored
 * from the points grid; the page then colours the score cell, updates the positive and negative
 * totals, shows warnings for listed answers and starts a meter gliding toward the balance on a 100
 * ms timer. SelfCheckRig writes the male, female and points files into a temporary data folder. It
 * loads the points before building the page and the questions after, and connects the manual timer
 * to Timer4Timer, so that each fire() is one meter step. The cases cover parsing of points cells,
 * a missing points row, 32-bit extremes, warnings and their order, tick colours, the meter, sex
 * changes, missing files, stray tick writes and the shipped questionnaires.
 */
#include "app/DataFolder.h"

#include "app/StartupTables.h"
#include "controls/GridTextFormat.h"
#include "health/SelfCheck.h"
#include "platform/FileError.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Window is the colour of an unscored cell. Light green and light red mark a positive and a
// negative score or tick, and red a tick that warns. The meter is lime at or above zero and red
// below it.
const Colour Window = Colour::byDefault();
const Colour LightGreen = Colour::rgb(113, 255, 113);
const Colour LightRed = Colour::rgb(255, 151, 151);
const Colour Red = Colour::rgb(255, 0, 0);
const Colour Lime = Colour::rgb(0, 255, 0);

// Six questions; the points table has five rows, so question 6 has none.
const QString Male = u"1,Seizures?,Yes,False,Unsure,False,Child,False,No,False,,False,\r\n"
                     "2,Pacemaker?,Yes,False,No,False,,False,,False,,False,\r\n"
                     "3,Transplant?,Yes,False,No,False,Maybe,False,,False,,False,\r\n"
                     "4,Chemo?,Yes,False,No,False,,False,,False,,False,\r\n"
                     "5,Heart?,Diag,False,No,False,Irreg,False,High,False,Pain,False,\r\n"
                     "6,Extra?,A,False,B,False,,False,,False,,False,\r\n"_qs;
const QString Female = u"1,Pregnant?,Yes,False,Unsure,False,Planning,False,No,True,,False,\r\n"
                       "2,Pacemaker?,Yes,False,No,False,,False,,False,,False,\r\n"
                       "3,Transplant?,Yes,False,No,False,Maybe,False,,False,,False,\r\n"
                       "4,Chemo?,Yes,False,No,False,,False,,False,,False,\r\n"
                       "5,Heart?,Diag,False,No,False,Irreg,True,High,False,Pain,False,9\r\n"_qs;
// Answer points: row 3 holds the cases of a points cell (5, -3, 0, 5.0, empty);
// row 4 the extremes of a 32-bit number.
const QString Points = u"1,,,-20,,-15,,-10,,2,,0,0\r\n"
                       "2,,,-20,,2,,0,,0,,0,0\r\n"
                       "3,,,5,,-3,,0,,5.0,,,0\r\n"
                       "4,,,-2147483648,,2147483647,,0,,0,,0,0\r\n"
                       "5,,,-15,,3,,-10,,0,,-15,0\r\n"_qs;

class SelfCheckRig {
public:
    SelfCheckRig()
    {
        data.writeGrid(u"ZVdat/AAZV5h.zvd"_qs, Male);
        data.writeGrid(u"ZVdat/AAZV5f.zvd"_qs, Female);
        data.writeGrid(u"ZVdat/AAZV5p.zvd"_qs, Points);
        // The points grid is filled before the page exists; the questions are filled after, in
        // bulk.
        GridTextFormat::load(data.dir.filePath(u"ZVdat/AAZV5p.zvd"_qs), points);
        page = std::make_unique<SelfCheck>(questions, points, sex, timers, DataPaths(data.dir.path()));
        // Each fire() of the manual timer runs one meter step through the page's handler.
        QObject::connect(&timer(), &UiTimer::timer, [this] { page->Timer4Timer(); });
        // As the start-up loads it, in bulk.
        GridTextFormat::load(data.dir.filePath(u"ZVdat/AAZV5h.zvd"_qs), questions);
    }

    void click(int answer, int question)
    {
        // Answers and questions are numbered from 1; rows from 0.
        page->NextGrid3CellClick(SelfCheck::tickColumn(answer), question - 1);
    }
    int ticked(int question) const
    {
        // Returns the lowest ticked answer of the question, or 0 when none is ticked.
        for (int k = 1; k <= 5; ++k)
            if (questions.checked(SelfCheck::tickColumn(k), question - 1))
                return k;
        return 0;
    }
    QStringList warnings() const
    {
        QStringList out;
        // Lists the captions of the visible warning slots in slot order, so a test can compare
        // both the warnings and their order.
        for (int i = 0; i < SelfCheck::WarningCount; ++i)
            if (page->warn(i).visible())
                out.append(page->warn(i).caption());
        return out;
    }
    QString totals() const { return page->LabPos.caption() + u" "_qs + page->LabNeg.caption(); }
    // Meter steps until the timer stops by itself.
    int glide()
    {
        int steps = 0;
        // Counts the fire() calls that ran a step, including the one that finds the target and
        // stops the timer. The count is capped at 1000.
        while (timer().fire() && steps < 1000)
            ++steps;
        return steps;
    }
    ManualUiTimer& timer() { return *timers.timer(u"Timer4"_qs); }
    void chooseSex(int index)
    {
        sex.setIndex(index);
        page->NxComboBox1Change();
    }

    DataFolder data;
    GridModel questions{u"NextGrid3"_qs, StartupTables::questionnaireColumns()};
    GridModel points{u"NextGrid4"_qs, StartupTables::pointsColumns()};
    ComboBoxModel sex{u"NxComboBox1"_qs};
    ManualUiTimerFactory timers;
    std::unique_ptr<SelfCheck> page;
};

} // namespace

TEST(SelfCheck, StartsEmptyWithMaleQuestionnaire)
{
    SelfCheckRig rig;
    EXPECT_EQ(rig.sex.text(), u"Male"_qs);
    EXPECT_EQ(rig.questions.rowCount(), 6);
    // No answer has been evaluated yet, so the labels show "0 0" rather than the "+0 -0" the page
    // writes once it scores.
    EXPECT_EQ(rig.totals(), u"0 0"_qs);
    EXPECT_TRUE(rig.warnings().isEmpty());
    EXPECT_EQ(rig.page->AbFlexHMeter1.value(), 0.0);
    EXPECT_EQ(rig.page->AbFlexHMeter1.colour(), Lime);
    EXPECT_FALSE(rig.timer().enabled());
    EXPECT_EQ(rig.timer().interval(), 100);
    EXPECT_EQ(rig.page->NxSpinEdit1.value(), 30);
}

// Each points cell of question 3, clicked after answer 1 (5 points) was ticked.
TEST(SelfCheck, PointsCellsDecideTickScoreAndTotals)
{
    struct Case {
        int answer;
        const char* cell;
        int ticked;     // the answer ticked afterwards
        QString score;  // the Score cell
        Colour colour;  // of the Score cell
        QString totals; // LabPos LabNeg
        bool error;
    };
    // The cases for question 3: 5 gives a green score of 5; -3 shows as 3 in red and counts as -3;
    // 0 ticks nothing and clears the earlier tick. 5.0 and the empty cell are refused with
    // EConvertError.
    const Case cases[] = {
        {1, "5", 1, u"5"_qs, LightGreen, u"+5 -0"_qs, false},
        {2, "-3", 2, u"3"_qs, LightRed, u"+0 -3"_qs, false},
        {3, "0", 0, u"0"_qs, Window, u"+0 -0"_qs, false},
        // Refused: the earlier answer, its score and the totals stay.
        {4, "5.0", 1, u"5"_qs, LightGreen, u"+5 -0"_qs, true},
        {5, "", 1, u"5"_qs, LightGreen, u"+5 -0"_qs, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        SelfCheckRig rig;
        // Ticking answer 1 (5 points) first lets the refused cases show that the earlier tick,
        // score and totals survive.
        rig.click(1, 3);
        EXPECT_EQ(rig.ticked(3), 1);
        bool raised = false;
        try {
            rig.click(c.answer, 3);
        } catch (const EConvertError& e) {
            raised = true;
            EXPECT_STREQ(e.what(), QStringLiteral("Answer %1 of question 3: the points '%2' are not a valid "
                                                  "integer value")
                                       .arg(c.answer)
                                       .arg(QString::fromLatin1(c.cell))
                                       .toStdString()
                                       .c_str());
        }
        EXPECT_EQ(raised, c.error);
        EXPECT_EQ(rig.ticked(3), c.ticked);
        EXPECT_EQ(rig.questions.cell(SelfCheck::ScoreColumn, 2), c.score);
        EXPECT_EQ(rig.questions.cellColour(SelfCheck::ScoreColumn, 2), c.colour);
        EXPECT_EQ(rig.totals(), c.totals);
    }
}

TEST(SelfCheck, QuestionWithoutPointsRowIsRefusedAndNamed)
{
    SelfCheckRig rig;
    // Answer 2 of question 5 is worth 3, giving +3 before the refused click.
    rig.click(2, 5);
    try {
        rig.click(1, 6);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Answer 1 of question 6: the answer points table has no row 6");
    }
    EXPECT_EQ(rig.ticked(6), 0);
    EXPECT_EQ(rig.totals(), u"+3 -0"_qs);
    // A click on the question text is evaluated again, yet the refused answer stays unticked, so
    // the totals are unchanged.
    rig.page->NextGrid3CellClick(1, 5); // the question text: evaluated again, nothing changes
    EXPECT_EQ(rig.totals(), u"+3 -0"_qs);
}

TEST(SelfCheck, ExtremePointsDoNotOverflow)
{
    SelfCheckRig rig;
    rig.click(1, 4); // -2147483648
    // The score is the magnitude of -2147483648, which an int cannot hold.
    EXPECT_EQ(rig.questions.cell(SelfCheck::ScoreColumn, 3), u"2147483648"_qs);
    rig.click(1, 1); // -20
    // -2147483648 plus -20 gives -2147483668, beyond 32 bits, so the totals must be kept in a
    // wider type.
    EXPECT_EQ(rig.totals(), u"+0 -2147483668"_qs);
    rig.click(2, 4); // 2147483647
    // Answer 2 replaces answer 1 of question 4, so only q1's -20 stays negative.
    EXPECT_EQ(rig.totals(), u"+2147483647 -20"_qs);
    EXPECT_EQ(rig.page->PositiveTotal - rig.page->NegativeTotal, 2147483627);
}

// Totals, meter target and warnings for ticks of both sets.
TEST(SelfCheck, WarningsFollowTheTicksInTheirOrder)
{
    struct Case {
        const char* name;
        int sex;
        std::vector<std::pair<int, int>> clicks; // answer, question
        QString totals;
        QStringList warnings;
    };
    const QString preg = u"Pregnancy: do not use Vorn"_qs, pace = u"Heart Pacemaker: do not use Vorn"_qs,
                  organ = u"Vital organ transplant: do not use Vorn"_qs,
                  chemo = u"Chemo therapy: do not use Vorn"_qs, heart = u"Heart risk: do not use Vorn"_qs;
    // Traces: the female all-five case scores q5 answer 1 at -15, q4 at -2147483648, q3 at +5, q2
    // at -20 and q1 answer 2 at -15. That gives +5 and -2147483698, with warnings listed in table
    // order although the clicks run backwards. "Worth 0 points" ticks q5 answer 2 (+3), then
    // answer 4 (0), which clears the tick, so answer 4 shows no heart warning.
    const Case cases[] = {
        {"male question 1 never warns", 0, {{1, 1}, {2, 2}}, u"+2 -20"_qs, {}},
        {"female pregnancy and heart", 1, {{5, 5}, {3, 1}}, u"+0 -25"_qs, {preg, heart}},
        {"all five, table order",
         1,
         {{1, 5}, {1, 4}, {1, 3}, {1, 2}, {2, 1}},
         u"+5 -2147483698"_qs,
         {preg, pace, organ, chemo, heart}},
        {"moved away from a warning answer", 0, {{1, 2}, {2, 2}}, u"+2 -0"_qs, {}},
        {"warning answer worth 0 points", 0, {{2, 5}, {4, 5}}, u"+0 -0"_qs, {}},
        {"heart risk answers 1 3 4 5 only", 0, {{3, 5}}, u"+0 -10"_qs, {heart}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelfCheckRig rig;
        if (c.sex == 1)
            rig.chooseSex(1);
        for (auto [answer, question] : c.clicks)
            rig.click(answer, question);
        EXPECT_EQ(rig.totals(), c.totals);
        EXPECT_EQ(rig.warnings(), c.warnings);
        // Every slot past the expected warnings must be hidden, not just left out of the list.
        for (int i = static_cast<int>(c.warnings.size()); i < SelfCheck::WarningCount; ++i)
            EXPECT_FALSE(rig.page->warn(i).visible());
    }
}

TEST(SelfCheck, TickColoursMarkWarningAnswers)
{
    SelfCheckRig rig;
    rig.click(1, 1); // male question 1: negative, but no warning
    // Column 3 is answer 1's tick column and column 5 answer 2's. Male q1 answer 1 is negative but
    // does not warn, so it is light red rather than red.
    EXPECT_EQ(rig.questions.cellColour(3, 0), LightRed);
    rig.click(1, 2);
    EXPECT_EQ(rig.questions.cellColour(3, 1), Red);
    rig.click(2, 2);
    // Moving q2 to answer 2 resets answer 1's cell to the window colour.
    EXPECT_EQ(rig.questions.cellColour(3, 1), Window);
    EXPECT_EQ(rig.questions.cellColour(5, 1), LightGreen);
    rig.chooseSex(1);
    rig.click(2, 1);
    // Female q1 answer 2, at -15, warns, so it is red.
    EXPECT_EQ(rig.questions.cellColour(5, 0), Red);
}

TEST(SelfCheck, MeterGlidesOneUnitPerTickAndTurnsRedBelowZero)
{
    SelfCheckRig rig;
    // An answer worth 0 leaves the target where it is, so the timer is not started.
    rig.click(3, 3); // 0: nothing to do
    EXPECT_FALSE(rig.timer().enabled());
    rig.click(1, 3); // +5
    EXPECT_TRUE(rig.timer().enabled());
    // A move of one unit per tick: 0 to 5 takes five steps, and a sixth tick finds the target and
    // stops.
    EXPECT_EQ(rig.glide(), 6); // five steps; the sixth tick finds the target and stops
    EXPECT_EQ(rig.page->AbFlexHMeter1.value(), 5.0);
    rig.click(1, 3); // the same answer again: nothing changes
    EXPECT_FALSE(rig.timer().enabled());

    // 5 to -3 takes eight steps plus the stopping tick, nine colours. Colour i follows step i + 1,
    // so colours[4] is at 0 (lime) and colours[5] at -1 (red).
    rig.click(2, 3); // 5 -> -3: down 8 units
    std::vector<Colour> colours;
    while (rig.timer().fire())
        colours.push_back(rig.page->AbFlexHMeter1.colour());
    EXPECT_EQ(rig.page->AbFlexHMeter1.value(), -3.0);
    ASSERT_EQ(colours.size(), 9u);
    EXPECT_EQ(colours[4], Lime); // at 0
    EXPECT_EQ(colours[5], Red);  // at -1

    // Answer 4 of q1 adds +2: -3 + 2 = -1, still below zero.
    rig.click(4, 1); // +2: back up to -1, still red
    rig.glide();
    EXPECT_EQ(rig.page->AbFlexHMeter1.value(), -1.0);
    EXPECT_EQ(rig.page->AbFlexHMeter1.colour(), Red);
}

TEST(SelfCheck, SexChangeReloadsAndClearsFileTicks)
{
    SelfCheckRig rig;
    rig.click(1, 2);
    // Male q2 answer 1 (-20) is ticked before the female set loads.
    rig.chooseSex(1);
    EXPECT_EQ(rig.questions.rowCount(), 5);
    EXPECT_EQ(rig.questions.cell(1, 0), u"Pregnant?"_qs);
    // The file's "True" and Score are no answers.
    EXPECT_EQ(rig.ticked(1), 0);
    EXPECT_EQ(rig.ticked(5), 0);
    EXPECT_EQ(rig.questions.cell(SelfCheck::ScoreColumn, 4), QString());
    // The labels are reset to "0" and "-" until the next evaluation writes "+0 -0".
    EXPECT_EQ(rig.totals(), u"0 -"_qs);
    EXPECT_TRUE(rig.warnings().isEmpty());
    // The timer runs so the meter glides back from -20 to 0.
    EXPECT_TRUE(rig.timer().enabled());
    rig.glide();
    EXPECT_EQ(rig.page->AbFlexHMeter1.value(), 0.0);
    rig.page->NextGrid3CellClick(1, 0);
    EXPECT_EQ(rig.totals(), u"+0 -0"_qs);

    rig.click(1, 1);
    // Reset reloads the current set, keeps Female selected and clears the ticks and totals.
    rig.page->Button32Click();
    EXPECT_EQ(rig.sex.text(), u"Female"_qs);
    EXPECT_EQ(rig.ticked(1), 0);
    EXPECT_EQ(rig.totals(), u"0 -"_qs);
    EXPECT_TRUE(rig.warnings().isEmpty());
}

TEST(SelfCheck, MissingFemaleFileKeepsTheLoadedSetAndItsWarnings)
{
    SelfCheckRig rig;
    rig.data.remove(u"ZVdat/AAZV5f.zvd"_qs);
    // Male q2 answer 1 (-20) and q5 answer 2 (+3) give +3 -20 and the pacemaker warning.
    rig.click(1, 2);
    rig.click(2, 5);
    rig.timer().setEnabled(false);
    // The failed load throws EFileError. It puts the combo back on Male and keeps the loaded set,
    // its ticks, totals and warnings.
    EXPECT_THROW(rig.chooseSex(1), EFileError);
    EXPECT_EQ(rig.sex.text(), u"Male"_qs);
    EXPECT_EQ(rig.page->loadedSex(), 0);
    EXPECT_EQ(rig.questions.cell(1, 0), u"Seizures?"_qs);
    EXPECT_EQ(rig.ticked(2), 1);
    EXPECT_EQ(rig.totals(), u"+3 -20"_qs);
    EXPECT_EQ(rig.warnings(), QStringList{u"Heart Pacemaker: do not use Vorn"_qs});

    // A missing male file on Reset: the same.
    rig.data.remove(u"ZVdat/AAZV5h.zvd"_qs);
    EXPECT_THROW(rig.page->Button32Click(), EFileError);
    EXPECT_EQ(rig.totals(), u"+3 -20"_qs);
    EXPECT_EQ(rig.warnings(), QStringList{u"Heart Pacemaker: do not use Vorn"_qs});
}

TEST(SelfCheck, TicksChangeOnlyThroughTheAnswers)
{
    SelfCheckRig rig;
    rig.click(1, 2);
    // Writes straight into the grid's tick cells, bypassing a click, must not change what is
    // ticked.
    rig.questions.setChecked(SelfCheck::tickColumn(2), 1, true); // a stray write
    rig.questions.setChecked(SelfCheck::tickColumn(1), 1, false);
    rig.questions.setChecked(SelfCheck::tickColumn(1), 4, true);
    EXPECT_EQ(rig.ticked(2), 1);
    EXPECT_FALSE(rig.questions.checked(SelfCheck::tickColumn(2), 1));
    EXPECT_EQ(rig.ticked(5), 0);
    // A click re-evaluates from the page's own ticks: only q2 answer 1 counts, -20 with its
    // warning.
    rig.page->NextGrid3CellClick(0, 0);
    EXPECT_EQ(rig.totals(), u"+0 -20"_qs);
    EXPECT_EQ(rig.warnings(), QStringList{u"Heart Pacemaker: do not use Vorn"_qs});
}

// The shipped questionnaires against the warning rules: a question about a reason against
// use (those the conditions of use name) must warn on its first answer, "Yes", in both
// versions; the male question 1, which never warns, must ask about none of them.
TEST(SelfCheck, ShippedQuestionsAboutReasonsAgainstUseWarn)
{
    // Substrings checked case-insensitively, so that "pregnan" matches both pregnant and
    // pregnancy.
    const QStringList reasons{u"pregnan"_qs, u"pacemaker"_qs, u"transplant"_qs, u"chemotherapy"_qs,
                              u"heart"_qs,   u"epilep"_qs,    u"seizure"_qs};
    const DataPaths shipped(QStringLiteral(ZELVORA_DATA_DIR));
    GridModel questions{u"NextGrid3"_qs, StartupTables::questionnaireColumns()};
    GridModel points{u"NextGrid4"_qs, StartupTables::pointsColumns()};
    ComboBoxModel sex{u"NxComboBox1"_qs};
    ManualUiTimerFactory timers;
    GridTextFormat::load(shipped.resolve(u"ZVdat/AAZV5p.zvd"_qs), points);
    SelfCheck page(questions, points, sex, timers, shipped);
    for (int version : {0, 1}) {
        sex.setIndex(version);
        page.NxComboBox1Change();
        // Each shipped version must have more than the five rows the warning rules cover.
        ASSERT_GT(questions.rowCount(), 5);
        for (int row = 0; row < questions.rowCount(); ++row) {
            const QString question = questions.cell(1, row);
            bool aboutAReason = false;
            for (const QString& r : reasons)
                aboutAReason = aboutAReason || question.contains(r, Qt::CaseInsensitive);
            if (!aboutAReason)
                continue;
            SCOPED_TRACE(question.toStdString());
            page.NextGrid3CellClick(SelfCheck::tickColumn(1), row);
            bool warned = false;
            for (int i = 0; i < SelfCheck::WarningCount; ++i)
                warned = warned || page.warn(i).visible();
            EXPECT_TRUE(warned) << "its first answer \"" << questions.cell(2, row).toStdString()
                                << "\" shows no warning";
            // Reset between questions, so that a warning from one question cannot satisfy the
            // next.
            page.Button32Click();
        }
    }
}
