/*
 * Scores a questionnaire grid. NextGrid3 holds the questions, five tick columns and a score
 * column, and NextGrid4 holds each answer's points in the same rows and columns. A click on a tick
 * cell checks the points first, then re-ticks and colours the row; totals, startMeter and warnings
 * then rebuild the page from the ticks. Timer4 moves the meter one unit per tick towards positive
 * minus negative total. Every write the class makes itself runs under Writing, so guardTick and
 * the reset handler act only on changes from elsewhere. Changing the sex loads the other
 * questionnaire file.
 */
#include "health/SelfCheck.h"

#include "controls/GridTextFormat.h"
#include "library/GridUpdate.h"
#include "platform/FileBytes.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"

#include <initializer_list>

namespace {

// The default colour marks a tick cell as unanswered, and guardTick reads it that way.
const Colour Window = Colour::byDefault();
const Colour LightGreen = Colour::rgb(113, 255, 113);
const Colour LightRed = Colour::rgb(255, 151, 151);
const Colour Red = Colour::rgb(255, 0, 0);
const Colour Teal = Colour::rgb(0, 128, 128);
const Colour Maroon = Colour::rgb(128, 0, 0);
const Colour LightBlue = Colour::rgb(106, 181, 255);
const Colour Lime = Colour::rgb(0, 255, 0);
const Colour Green = Colour::rgb(0, 128, 0);

constexpr int Male = 0;
constexpr int Female = 1;

// The answers of question rule + 1 that warn.
bool warnsOn(int rule, int answer)
{
    // Answers count from 1. Rule 0 warns on answers 1 to 3, rules 1 to 3 on answer 1, and rule 4
    // on answers 1, 3, 4 and 5. Answer 0 (no tick) and any other rule never warn.
    switch (rule) {
    case 0:
        return answer >= 1 && answer <= 3;
    case 1:
    case 2:
    case 3:
        return answer == 1;
    case 4:
        return answer == 1 || answer == 3 || answer == 4 || answer == 5;
    default:
        return false;
    }
}

std::vector<GridColumn> columnsOf(const GridModel& grid)
{
    std::vector<GridColumn> cols;
    for (int c = 0; c < grid.columnCount(); ++c)
        cols.push_back(grid.column(c));
    return cols;
}

class Writing {
public:
    // The previous value is restored, not cleared, so a Writing nested inside another keeps the
    // flag set until the outer one ends.
    explicit Writing(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Writing() { m_flag = m_was; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

SelfCheck::SelfCheck(GridModel& questions, GridModel& points, ComboBoxModel& sex, UiTimerFactory& timers,
                     DataPaths paths, QObject* parent)
    : QObject(parent), NextGrid3(questions), NextGrid4(points), NxComboBox1(sex), m_paths(std::move(paths))
{
    NxComboBox1.setItems({u"Male"_qs, u"Female"_qs});
    NxComboBox1.setIndex(Male);
    Memo1.setText(u"Please Note: This Self Check is not a medical test. It does not provide a true health "
                  "indication. It provides a limited relative indication of Risk and Health only."_qs);
    Memo1.setReadOnly(true);
    NxSpinEdit1.setValue(30);
    NxSpinEdit2.setValue(80);
    NxSpinEdit3.setValue(160);
    LabPos.setCaption(u"0"_qs);
    LabPos.setColour(Green);
    LabNeg.setCaption(u"0"_qs);
    LabNeg.setColour(Red);
    Button32.setCaption(u"Reset"_qs);
    for (LabelModel* w : m_warn) {
        w->setColour(Red);
        w->setVisible(false);
    }
    AbFlexHMeter1.setValue(0);
    AbFlexHMeter1.setColour(Lime);
    NextGrid3.setColour(LightBlue);

    Timer4 = timers.create(u"Timer4"_qs);
    Timer4->setInterval(100);
    Timer4->setEnabled(false);

    connect(&NextGrid3, &GridModel::cellChanged, this, &SelfCheck::guardTick);
    // Whoever fills the grid in bulk (the start-up load), its ticks and scores start empty.
    connect(&NextGrid3, &GridModel::reset, this, [this] {
        // load() clears the ticks itself under Writing, so a reset it causes is skipped here.
        if (m_writing)
            return;
        Writing w(m_writing);
        const GridUpdate update(NextGrid3);
        for (int row = 0; row < NextGrid3.rowCount(); ++row) {
            for (int k = 1; k <= 5; ++k) {
                NextGrid3.setChecked(tickColumn(k), row, false);
                NextGrid3.setCellColour(tickColumn(k), row, Window);
            }
            NextGrid3.setCell(ScoreColumn, row, QString());
            NextGrid3.setCellColour(ScoreColumn, row, Window);
        }
    });
}

SelfCheck::~SelfCheck() = default;

QString SelfCheck::questionnairePath(int sex)
{
    return sex == Female ? u"ZVdat\\AAZV5f.zvd"_qs : u"ZVdat\\AAZV5h.zvd"_qs;
}

QString SelfCheck::warningText(int rule)
{
    static const char16_t* const texts[WarningCount] = {
        u"Pregnancy: do not use Vorn", u"Heart Pacemaker: do not use Vorn",
        u"Vital organ transplant: do not use Vorn", u"Chemo therapy: do not use Vorn",
        u"Heart risk: do not use Vorn"};
    return rule >= 0 && rule < WarningCount ? QString::fromUtf16(texts[rule]) : QString();
}

int SelfCheck::answerOf(int col)
{
    // Tick columns are the odd ones from 3 to 11: column 3 gives answer 1, column 11 gives (11 -
    // 1) / 2 = 5, and any other column gives 0.
    return col >= 3 && col <= 11 && col % 2 == 1 ? (col - 1) / 2 : 0;
}

bool SelfCheck::femaleChosen() const
{
    return NxComboBox1.text() == QLatin1String("Female");
}

// The points of the answer in tick column col of row, checked: the row must be in the
// table and the cell must hold a whole number.
qint64 SelfCheck::points(int col, int row) const
{
    const QString where = QStringLiteral("Answer %1 of question %2").arg(answerOf(col)).arg(row + 1);
    // A row beyond NextGrid4, or text that is not an integer, throws an error naming the answer
    // and the question counted from 1.
    if (row >= NextGrid4.rowCount())
        throw EConvertError(
            (where + QStringLiteral(": the answer points table has no row %1").arg(row + 1)).toStdString());
    const QString text = NextGrid4.cell(col, row);
    const std::optional<int> p = Numbers::toInt(text);
    if (!p)
        throw EConvertError(
            (where + QStringLiteral(": the points '%1' are not a valid integer value").arg(text))
                .toStdString());
    return *p;
}

int SelfCheck::tickedAnswer(int row) const
{
    // The first ticked answer wins; 0 means none is ticked.
    for (int k = 1; k <= 5; ++k)
        if (NextGrid3.checked(tickColumn(k), row))
            return k;
    return 0;
}

bool SelfCheck::warningAnswer(int row, int answer) const
{
    // Rule 0 (pregnancy) warns only when Female is chosen.
    if (row == 0 && !femaleChosen())
        return false;
    return warnsOn(row, answer);
}

void SelfCheck::setTick(int col, int row, bool on)
{
    Writing w(m_writing);
    NextGrid3.setChecked(col, row, on);
}

// A tick cell changed by anything but this class goes back to what the answer handling
// made it: ticked exactly when it carries an answer colour.
void SelfCheck::guardTick(int col, int row)
{
    if (m_writing || answerOf(col) == 0)
        return;
    // Example: a user unticking a green cell sees it ticked again, and a tick added to a
    // default-coloured cell is removed.
    const bool answered = NextGrid3.cellColour(col, row) != Window;
    if (NextGrid3.checked(col, row) != answered)
        setTick(col, row, answered);
}

void SelfCheck::NextGrid3CellClick(int col, int row)
{
    if (row < 0 || row >= NextGrid3.rowCount())
        return;
    const bool tick = answerOf(col) != 0;
    const qint64 p = tick ? points(col, row) : 0; // checked before anything changes
    // The grid colour goes back to light blue on every click, also outside the tick columns, and
    // is changed below by the answer's sign.
    NextGrid3.setColour(LightBlue);
    if (tick) {
        Writing w(m_writing);
        for (int k = 1; k <= 5; ++k) {
            NextGrid3.setChecked(tickColumn(k), row, false);
            NextGrid3.setCellColour(tickColumn(k), row, Window);
        }
        // An answer worth 0 points stays unticked: the score cell shows 0, but totals and warnings
        // do not count the row.
        if (p == 0) {
            NextGrid3.setCellColour(ScoreColumn, row, Window);
        } else if (p > 0) {
            NextGrid3.setChecked(col, row, true);
            NextGrid3.setCellColour(col, row, LightGreen);
            NextGrid3.setCellColour(ScoreColumn, row, LightGreen);
            NextGrid3.setColour(Teal);
        } else {
            NextGrid3.setChecked(col, row, true);
            // A negative answer that meets a warning rule is red; other negative answers are light
            // red.
            NextGrid3.setCellColour(col, row, warningAnswer(row, answerOf(col)) ? Red : LightRed);
            NextGrid3.setCellColour(ScoreColumn, row, LightRed);
            NextGrid3.setColour(Maroon);
        }
        // The score cell shows the amount without its sign; the cell colour shows the sign.
        NextGrid3.setCell(ScoreColumn, row, QString::number(p < 0 ? -p : p));
    }
    // These also run for clicks outside the tick columns, which only reset the grid colour.
    totals();
    startMeter();
    warnings();
}

// The totals of the ticks shown, each with the points of its answer.
void SelfCheck::totals()
{
    PositiveTotal = 0;
    NegativeTotal = 0;
    for (int row = 0; row < NextGrid3.rowCount(); ++row) {
        const int k = tickedAnswer(row);
        // Unlike points(), missing or invalid points are skipped here rather than raised. Example:
        // answers worth +3, -2 and +1 give PositiveTotal 4 and NegativeTotal 2, shown as +4 and
        // -2, with a meter target of 2.
        if (k == 0 || row >= NextGrid4.rowCount())
            continue;
        const std::optional<int> p = Numbers::toInt(NextGrid4.cell(tickColumn(k), row));
        if (p && *p > 0)
            PositiveTotal += *p;
        else if (p && *p < 0)
            NegativeTotal -= static_cast<qint64>(*p);
    }
    showTotals();
}

void SelfCheck::showTotals()
{
    LabPos.setCaption(u"+"_qs + QString::number(PositiveTotal));
    LabNeg.setCaption(u"-"_qs + QString::number(NegativeTotal));
}

void SelfCheck::startMeter()
{
    const double target = static_cast<double>(PositiveTotal - NegativeTotal);
    // The timer starts only when the meter is away from its target and the timer is not already
    // running.
    if (AbFlexHMeter1.value() != target && !Timer4->enabled())
        Timer4->setEnabled(true);
}

void SelfCheck::hideWarnings()
{
    for (LabelModel* w : m_warn)
        w->setVisible(false);
}

void SelfCheck::warnings()
{
    hideWarnings();
    // Labels are filled from the first one on, so the nth shown label holds the nth warning found,
    // whatever its rule.
    int next = 0;
    for (int rule = 0; rule < WarningCount && rule < NextGrid3.rowCount(); ++rule) {
        if (!warningAnswer(rule, tickedAnswer(rule)))
            continue;
        m_warn[static_cast<size_t>(next)]->setCaption(warningText(rule));
        m_warn[static_cast<size_t>(next)]->setVisible(true);
        ++next;
    }
}

void SelfCheck::Timer4Timer()
{
    const double target = static_cast<double>(PositiveTotal - NegativeTotal);
    const double value = AbFlexHMeter1.value();
    // Meter values stay whole numbers, so stepping by 1 lands exactly on the target. Going from 0
    // to 5 takes five ticks of 100 ms.
    if (value < target)
        AbFlexHMeter1.setValue(value + 1.0);
    else if (value > target)
        AbFlexHMeter1.setValue(value - 1.0);
    else
        Timer4->setEnabled(false);
    AbFlexHMeter1.setColour(AbFlexHMeter1.value() >= 0 ? Lime : Red);
}

// Replaces the questionnaire by the file of sex; throws before changing anything when the
// file is missing or unreadable.
void SelfCheck::load(int sex)
{
    const QString path = questionnairePath(sex);
    if (!m_paths.exists(path))
        throw EFileError(
            QStringLiteral("The questionnaire file \"%1\" was not found.").arg(path).toStdString());
    // The file is parsed first into a scratch grid with NextGrid3's columns, so a read or parse
    // failure leaves NextGrid3 as it was.
    GridModel scratch(QString(), columnsOf(NextGrid3));
    GridTextFormat::parse(GridTextFormat::decode(FileBytes::read(m_paths.resolve(path), FileBytes::Table)),
                          scratch);

    // Under Writing, the reset handler and guardTick leave the rows written here alone.
    Writing w(m_writing);
    const GridUpdate update(NextGrid3);
    NextGrid3.clearRows();
    for (int row = 0; row < scratch.rowCount(); ++row) {
        const int r = NextGrid3.addRow(scratch.rowCells(row));
        for (int k = 1; k <= 5; ++k)
            NextGrid3.setChecked(tickColumn(k), r, false);
        NextGrid3.setCell(ScoreColumn, r, QString());
    }
    // NxComboBox1Change uses this to return the combo box to the questionnaire actually loaded.
    m_loadedSex = sex;
}

void SelfCheck::NxComboBox1Change()
{
    // This flag is set while the catch below puts the index back, so that change does not load
    // again.
    if (m_settingSex)
        return;
    try {
        load(femaleChosen() ? Female : Male);
    } catch (...) {
        // The list goes back to the questionnaire the grid holds, and the page describes it.
        {
            Writing w(m_settingSex);
            NxComboBox1.setIndex(m_loadedSex);
        }
        totals();
        startMeter();
        warnings();
        throw;
    }
    // After a successful load no row is ticked. The meter runs back towards 0, and LabNeg shows a
    // bare minus sign.
    PositiveTotal = 0;
    NegativeTotal = 0;
    hideWarnings();
    LabPos.setCaption(u"0"_qs);
    LabNeg.setCaption(u"-"_qs);
    Timer4->setEnabled(true);
}

void SelfCheck::Button32Click()
{
    hideWarnings();
    // Reset reloads the questionnaire for the sex now chosen, which clears every answer.
    NxComboBox1Change();
}
