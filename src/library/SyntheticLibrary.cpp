/*
 * Writes a made-up library source, one library grid file plus one step grid file per program, with
 * every value drawn from a single Mersenne Twister seeded by the caller. Draws happen in a fixed
 * order, so the same programs, steps and seed give the same bytes, and any change to the order or
 * number of draws changes every later value. Texts mix commas, quotes, line breaks and non-ASCII
 * letters to exercise the grid text format's quoting.
 */
#include "library/SyntheticLibrary.h"

#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "library/PlainFile.h"
#include "library/ProgramFiles.h"
#include "library/ProgramRecord.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"

#include <QDir>
#include <QStringList>

#include <random>
#include <stdexcept>

namespace {

class Values {
public:
    explicit Values(unsigned seed) : m_rng(seed) {}

    // One draw taken modulo n, giving 0 to n-1; n must be positive.
    int below(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // words must not be empty.
    QString pick(const QStringList& words) { return words.at(below(static_cast<int>(words.size()))); }
    // Whole hundredths to a two-decimal text, e.g. 12345 becomes "123.45".
    QString decimal(int hundredths) { return Numbers::fixed(hundredths / 100.0, 2); }

private:
    std::mt19937 m_rng;
};

const QStringList& nameWords()
{
    static const QStringList words =
        QStringLiteral("Allergy,Arthritis,Back "
                       "pain,Bronchitis,Circulation,Cold,Détox,Digestion,Eczema,Fatigue,Flu,Headache,"
                       "Immune support,Insomnia,Migraine,Muscle tension,Nervousness,Sinusitis,Sore "
                       "throat,Stress,Tinnitus")
            .split(u',');
    return words;
}

const QStringList& descriptionWords()
{
    static const QStringList words =
        QStringLiteral("general,acute,chronic,mild,strong,support,relief,balance,morning,evening,short,long,"
                       "“soft”,naïve,Ærø,€,cœur,façade,über")
            .split(u',');
    return words;
}

QString programName(Values& v, int index)
{
    QString name = v.pick(nameWords());
    // About 30% of names get a second, lower-case word and 5% a quoted "B"; the 1-based index at
    // the end keeps names distinct, e.g. "Cold, flu 7".
    if (v.chance(30))
        name += QStringLiteral(", ") + v.pick(nameWords()).toLower();
    if (v.chance(5))
        name += QStringLiteral(" \"B\"");
    return name + QStringLiteral(" %1").arg(index + 1);
}

QString description(Values& v)
{
    QStringList words;
    // 3 to 17 words.
    const int count = 3 + v.below(15);
    for (int i = 0; i < count; ++i)
        words.append(v.pick(descriptionWords()));
    QString text = words.join(u' ');
    // Some descriptions get a CRLF and a quoted phrase, so the writer must quote them.
    if (v.chance(10))
        text += QStringLiteral("\r\nSee also: ") + v.pick(nameWords());
    if (v.chance(20))
        text += QStringLiteral(", repeat \"as needed\"");
    return text;
}

void fillSteps(Values& v, int count, GridModel& steps)
{
    static const QStringList times = QStringLiteral("0.5,1,1.25,2,3,4.5,5,7.5,10").split(u',');
    steps.clearRows();
    for (int s = 0; s < count; ++s) {
        const int freq = 50 + v.below(2000000); // 0.50 .. 20000.49 Hz
        const bool sweep = v.chance(20);
        // Eleven cells per step in listColumns order. A sweep (20%) gets an end frequency 1.00 to
        // 1000.99 Hz above the start and a fourth cell of 0.01 to 10.00; any other step writes "0"
        // in both.
        steps.addRow(
            {v.decimal(freq), v.pick(times), sweep ? v.decimal(freq + 100 + v.below(100000)) : u"0"_qs,
             sweep ? v.decimal(1 + v.below(1000)) : u"0"_qs, QString::number(v.chance(30) ? v.below(50) : 0),
             QString::number(v.below(1000)), QString::number(v.chance(20) ? v.below(500) : 0),
             v.chance(15) ? QString::number(v.below(1000))
                          : u"0"_qs, // Beat: whole Hz, as the engine reads it
             QString::number(v.chance(10) ? v.below(4) : 0), GridModel::checkText(v.chance(10)),
             GridModel::checkText(v.chance(70))});
    }
}

} // namespace

namespace SyntheticLibrary {

QString number(int index, int programs)
{
    // Numbers step by ten while programs is at most 9999: index 0 of 500 gives "00010", while
    // index 4 of 20000 gives "00005". The largest stepped value, 99990, still fits five digits.
    const int value = programs <= MaxPrograms / 10 ? 10 * (index + 1) : index + 1;
    return QStringLiteral("%1").arg(value, 5, 10, QChar(u'0'));
}

void write(const QString& out, int programs, int steps, unsigned seed)
{
    if (programs < 0 || programs > MaxPrograms || steps < 0)
        throw std::invalid_argument("programs must be 0 to 99999 and steps at least 0");
    const QString folder = out + u'/' + ProgramFiles::sourceFolder();
    if (!QDir().mkpath(folder))
        throw EFileError(QStringLiteral("Cannot create folder \"%1\"").arg(folder).toStdString());

    Values v(seed);
    GridModel library(QStringLiteral("NGrid1"), ProgramRecord::columns());
    GridModel stepGrid(QStringLiteral("NGrid2"), FrequencyStep::listColumns());
    // Draws per program come in a fixed order: name, description, associations, then steps. Each
    // step file is written before the next program's draws, and the library file is written last.
    for (int p = 0; p < programs; ++p) {
        const QString no = number(p, programs);
        const int row = library.addRow();
        library.setCell(ProgramRecord::No, row, no);
        library.setCell(ProgramRecord::Name, row, programName(v, p));
        library.setCell(ProgramRecord::Description, row, description(v));
        for (int a = 0; a < ProgramRecord::AssociationCount; ++a)
            library.setChecked(ProgramRecord::FirstAssociation + a, row, v.chance(15));

        // stepGrid is cleared and refilled for each program, so each file holds only that
        // program's steps.
        fillSteps(v, steps, stepGrid);
        PlainFile::write(folder + u'/' + ProgramFiles::sourceStepFileName(no, row),
                         GridTextFormat::serialize(stepGrid));
    }
    PlainFile::write(folder + u'/' + ProgramFiles::sourceLibraryFileName(),
                     GridTextFormat::serialize(library));
}

} // namespace SyntheticLibrary
