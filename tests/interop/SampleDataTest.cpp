// The shipped sample data, read with the program's own reader, against what the program's
// pages need of it: the field layouts, numbers the handlers can parse, and the features the
// set is meant to show.

#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "library/ProgramRecord.h"
#include "platform/Numbers.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

QString dataPath(const QString& relative)
{
    // ZELVORA_DATA_DIR is a build-time string literal, pasted together with "/".
    return QStringLiteral(ZELVORA_DATA_DIR "/") + relative;
}

std::unique_ptr<GridModel> loadAs(const QString& relative, std::vector<GridColumn> cols)
{
    auto grid = std::make_unique<GridModel>(relative, std::move(cols));
    GridTextFormat::load(dataPath(relative), *grid);
    return grid;
}

// Into a grid of `fields` text columns and one more, to see surplus fields.
std::unique_ptr<GridModel> load(const QString& relative, int fields)
{
    // The extra column catches surplus fields: a well-formed row leaves it empty.
    return loadAs(relative,
                  std::vector<GridColumn>(static_cast<size_t>(fields + 1), GridColumn{QStringLiteral("c")}));
}

bool isTruthText(const QString& text)
{
    // Exactly "True" or "False": other spellings or case do not pass.
    return text == u"True" || text == u"False";
}

} // namespace

TEST(SampleData, TablesHaveTheirFieldCountsAndSizes)
{
    struct Case {
        const char* file;
        int fields;
        int minRows;
        int maxRows;
        // Only tables whose last field must always be filled set this; the questionnaires leave
        // some answers empty.
        bool lastFilled; // the last field holds text in every row
    } cases[] = {
        {"Program/AAZV5prog.txt", ProgramRecord::FieldCount, 40, 99999, true},
        {"ZVdat/AAZV5h.zvd", 13, 10, 20, false},
        {"ZVdat/AAZV5f.zvd", 13, 10, 20, false},
        {"ZVdat/AAZV5p.zvd", 13, 10, 20, true},
        {"ZVdat/AAZV5r.zvd", 2, 300, 99999, true},
        {"ZVdat/AAZV5i.zvd", 2, 20, 99999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto grid = load(QString::fromLatin1(c.file), c.fields);
        EXPECT_GE(grid->rowCount(), c.minRows);
        EXPECT_LE(grid->rowCount(), c.maxRows);
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (c.lastFilled) {
                EXPECT_FALSE(grid->cell(c.fields - 1, r).isEmpty()) << "missing field in row " << r;
            }
            EXPECT_TRUE(grid->cell(c.fields, r).isEmpty()) << "surplus field in row " << r;
        }
    }
}

TEST(SampleData, LibraryNumbersStepFilesAndTotalsAgree)
{
    const auto library = loadAs(QStringLiteral("Program/AAZV5prog.txt"), ProgramRecord::columns());
    QSet<int> associations;
    for (int r = 0; r < library->rowCount(); ++r) {
        SCOPED_TRACE(r);
        const QString no = library->cell(ProgramRecord::No, r);
        // Import finds a program's row from its number.
        EXPECT_EQ(no, QStringLiteral("%1").arg(10 * (r + 1), 5, 10, QLatin1Char('0')));
        EXPECT_FALSE(library->cell(ProgramRecord::Name, r).isEmpty());
        EXPECT_FALSE(library->cell(ProgramRecord::Description, r).isEmpty());
        for (int a = 0; a < ProgramRecord::AssociationCount; ++a) {
            if (library->checked(ProgramRecord::FirstAssociation + a, r))
                associations.insert(a);
        }
        // Each program's steps are in a file named from its number, such as Program/Zv00010.txt.
        const auto steps = loadAs(QStringLiteral("Program/Zv%1.txt").arg(no), FrequencyStep::listColumns());
        EXPECT_GT(steps->rowCount(), 0);
        double total = 0;
        for (int s = 0; s < steps->rowCount(); ++s)
            total += Numbers::toDoubleOrThrow(steps->cell(FrequencyStep::Time, s));
        // The library's time is the steps' total, formatted with one decimal; its Freqs is the
        // step count.
        EXPECT_EQ(library->cell(ProgramRecord::Time, r), Numbers::fixed(total, 1));
        EXPECT_EQ(library->cell(ProgramRecord::Freqs, r), QString::number(steps->rowCount()));
    }
    // Every association column is ticked in at least one program.
    EXPECT_EQ(associations.size(), ProgramRecord::AssociationCount) << "an association has no program";
}

// Every step must be playable and loadable: the frequency in the generator's range, a time,
// whole numbers in the columns the channel and Load Selected read as integers. Over the
// whole set every column must be in use.
TEST(SampleData, StepsArePlayableAndUseEveryColumn)
{
    const auto library = loadAs(QStringLiteral("Program/AAZV5prog.txt"), ProgramRecord::columns());
    bool sweepUp = false, sweepDown = false, swing = false, burst = false, beat = false, radio = false;
    bool mod = false, sine = false, square = false, decimalFreq = false, fractionTime = false;
    bool quarterPair = false, shortStep = false, longStep = false;
    for (int r = 0; r < library->rowCount(); ++r) {
        const QString no = library->cell(ProgramRecord::No, r);
        SCOPED_TRACE(no.toStdString());
        // Loaded with a spare column rather than the list columns, so all fields are read as text.
        const auto steps = load(QStringLiteral("Program/Zv%1.txt").arg(no), FrequencyStep::ColumnCount);
        QStringList times;
        for (int s = 0; s < steps->rowCount(); ++s) {
            auto cell = [&](int col) { return steps->cell(col, s); };
            const double f = Numbers::toDoubleOrThrow(cell(FrequencyStep::Frequency));
            EXPECT_GE(f, 0.01);
            EXPECT_LE(f, 22000.0);
            // The flags record which features appear anywhere in the set; they are checked
            // together at the end.
            decimalFreq |= f != std::floor(f);
            const double t = Numbers::toDoubleOrThrow(cell(FrequencyStep::Time));
            EXPECT_GT(t, 0.0);
            EXPECT_LE(t, 30.0);
            fractionTime |= t != std::floor(t);
            shortStep |= t == 1.0;
            longStep |= t == 30.0;
            times << cell(FrequencyStep::Time);
            // Swing through Radio must be empty or parse as integers. The optional is tested for
            // holding a value, so "0" passes.
            for (int c = FrequencyStep::Swing; c <= FrequencyStep::Radio; ++c)
                EXPECT_TRUE(cell(c).isEmpty() || Numbers::toInt(cell(c))) << "column " << c << " row " << s;
            for (int c : {FrequencyStep::Mod, FrequencyStep::Sine})
                EXPECT_TRUE(isTruthText(cell(c))) << "column " << c << " row " << s;
            // A missing or unreadable stop or step counts as 0. A step is a sweep only when both
            // are positive; the direction comes from comparing stop with the start.
            const double stop = Numbers::toDouble(cell(FrequencyStep::StopFrq)).value_or(0);
            const double stepF = Numbers::toDouble(cell(FrequencyStep::StepFrq)).value_or(0);
            if (stop > 0 && stepF > 0) {
                EXPECT_NE(stop, f) << "a sweep without span";
                EXPECT_LE(stop, 22000.0);
                (stop > f ? sweepUp : sweepDown) = true;
            }
            swing |= Numbers::toInt(cell(FrequencyStep::Swing)).value_or(0) > 0 &&
                     Numbers::toInt(cell(FrequencyStep::SwRate)).value_or(0) > 0;
            burst |= Numbers::toInt(cell(FrequencyStep::Burst)).value_or(0) > 0;
            beat |= Numbers::toInt(cell(FrequencyStep::Beat)).value_or(0) > 0;
            radio |= Numbers::toInt(cell(FrequencyStep::Radio)).value_or(0) > 0;
            mod |= cell(FrequencyStep::Mod) == u"True";
            (cell(FrequencyStep::Sine) == u"True" ? sine : square) = true;
        }
        // Compares the time texts themselves: exactly two steps, each written "1.25".
        quarterPair |= times == QStringList{QStringLiteral("1.25"), QStringLiteral("1.25")};
    }
    EXPECT_TRUE(sweepUp && sweepDown);
    EXPECT_TRUE(swing && burst && beat && radio && mod && sine && square);
    EXPECT_TRUE(decimalFreq && fractionTime && shortStep && longStep);
    EXPECT_TRUE(quarterPair) << "no program of two steps of 1.25 minutes";
}

// The points of the answers that the warning rules watch must be negative: an answer is
// only ticked when it is worth points, and only a ticked answer can warn.
TEST(SampleData, QuestionnairesCarryTheirPointsAndWarningAnswers)
{
    const auto points = load(QStringLiteral("ZVdat/AAZV5p.zvd"), 13);
    for (const char* file : {"ZVdat/AAZV5h.zvd", "ZVdat/AAZV5f.zvd"}) {
        SCOPED_TRACE(file);
        const auto questions = load(QString::fromLatin1(file), 13);
        // No question may lack a points row.
        ASSERT_LE(questions->rowCount(), points->rowCount());
        for (int r = 0; r < questions->rowCount(); ++r) {
            EXPECT_FALSE(questions->cell(1, r).isEmpty());
            for (int k = 1; k <= 5; ++k) {
                // Every flag is False, so no answer starts ticked.
                EXPECT_EQ(questions->cell(2 * k + 1, r), u"False");
                // Answer k's points in column 2k + 1 must be integers within ±20, and 0 where the
                // answer text is empty.
                const std::optional<int> p = Numbers::toInt(points->cell(2 * k + 1, r));
                ASSERT_TRUE(p) << "row " << r << " answer " << k;
                EXPECT_LE(std::abs(*p), 20);
                if (questions->cell(2 * k, r).isEmpty()) {
                    EXPECT_EQ(*p, 0) << "a missing answer that scores, row " << r;
                }
            }
            // Column 12 stays empty in both questionnaires.
            EXPECT_TRUE(questions->cell(12, r).isEmpty());
        }
    }
    // Zero-based rows: row 0 warns on answers 1 to 3, rows 1 to 3 on answer 1, and row 4 on
    // answers 1, 3, 4 and 5. value_or(0) makes an unreadable cell fail, since 0 is not below 0.
    const std::vector<std::pair<int, std::vector<int>>> warningAnswers = {
        {0, {1, 2, 3}}, {1, {1}}, {2, {1}}, {3, {1}}, {4, {1, 3, 4, 5}}};
    for (const auto& [row, answers] : warningAnswers) {
        for (int k : answers)
            EXPECT_LT(Numbers::toInt(points->cell(2 * k + 1, row)).value_or(0), 0)
                << "row " << row << " answer " << k;
    }
}

TEST(SampleData, ReferenceAndImprintingFrequenciesParse)
{
    const auto reference = load(QStringLiteral("ZVdat/AAZV5r.zvd"), 2);
    bool gap = false, decimal = false, above = false;
    for (int r = 0; r < reference->rowCount(); ++r) {
        QString text = reference->cell(0, r);
        gap |= text.contains(u' ');
        // Spaces are removed before parsing. The set must also contain a spaced value, a decimal
        // value and one whose whole part exceeds 22000.
        text.remove(u' ');
        const std::optional<double> f = Numbers::toDouble(text);
        ASSERT_TRUE(f) << "row " << r << ": " << reference->cell(0, r).toStdString();
        decimal |= *f != std::floor(*f);
        above |= std::trunc(*f) > 22000;
    }
    EXPECT_TRUE(gap && decimal && above);

    const auto imprinting = load(QStringLiteral("ZVdat/AAZV5i.zvd"), 2);
    for (int r = 0; r < imprinting->rowCount(); ++r) {
        // Whole Hz from 1 to 22000, the range the imprinting page accepts.
        const std::optional<int> f = Numbers::toInt(imprinting->cell(1, r));
        ASSERT_TRUE(f) << "row " << r;
        EXPECT_GT(*f, 0);
        EXPECT_LE(*f, 22000);
    }
}

TEST(SampleData, TextPagesAreSevenBitRtfWithBalancedGroups)
{
    for (const char* file : {"ZVdat/AAZV5w.zvd", "ZVdat/AAZV5t.zvd", "ZVdat/AAZV5a.zvd"}) {
        SCOPED_TRACE(file);
        QFile f(dataPath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
        int depth = 0;
        // Every byte must lie from 0x0A to 0x7F. Braces must never close below depth 0 and must
        // end at 0.
        for (qsizetype i = 0; i < rtf.size(); ++i) {
            const char c = rtf[i];
            ASSERT_GE(static_cast<unsigned char>(c), 0x0A) << "at " << i;
            ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "at " << i;
            // Skipping the byte after a backslash keeps escaped braces and backslashes out of the
            // depth count.
            if (c == '\\') {
                ++i; // an escaped brace or backslash does not count
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                ASSERT_GE(--depth, 0) << "at " << i;
            }
        }
        EXPECT_EQ(depth, 0);
        EXPECT_TRUE(rtf.contains("\\'")) << "no Windows-1252 byte";
        EXPECT_TRUE(QString::fromLatin1(rtf).contains(QRegularExpression(QStringLiteral(R"(\\u-?[0-9]+)"))))
            << "no \\uN escape";
    }
}
