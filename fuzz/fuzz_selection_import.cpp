// Fuzzes the selection import: any text is taken as a selection or refused with the
// import's own error, against a library of two programs with step files; an imported
// selection's figures can always be worked out.

#include "FuzzText.h"
#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "library/CellCodec.h"
#include "library/EncryptedFields.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRecord.h"
#include "library/Selection.h"
#include "library/SelectionError.h"
#include "library/SelectionFile.h"
#include "platform/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A runtime folder with programs 00010 (two steps) and 00020 (one step).
struct Library {
    // dir is declared before paths, so the temporary folder exists when paths is built from it.
    Library() : paths(dir.path())
    {
        QDir(dir.path()).mkpath(u"ZVdat"_qs);
        addProgram(u"00010"_qs, u"Headache, acute"_qs, {u"727.00"_qs, u"10000.5"_qs});
        addProgram(u"00020"_qs, u"Café"_qs, {u"1.5"_qs});
    }

    void addProgram(const QString& no, const QString& name, const QStringList& freqs)
    {
        GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
        for (const QString& f : freqs) {
            // The second cell, 2.5, matches the 2.5 per step written to the Time column below.
            const int row = steps.addRow({f, u"2.5"_qs, u"0"_qs, u"0"_qs, u"5"_qs, u"100"_qs, u"0"_qs,
                                          u"0"_qs, u"0"_qs, u"False"_qs, u"True"_qs});
            // Each of the first EncryptedFields::StepCount cells of the row is replaced by its
            // encryption through the codec.
            for (int c = 0; c < EncryptedFields::StepCount; ++c)
                steps.setCell(c, row, codec.EncryptCell(steps.cell(c, row)));
        }
        // For example, program 00010 is written to ZVdat/Zv00010.zvd.
        QFile file(dir.filePath(u"ZVdat/Zv"_qs + no + u".zvd"_qs));
        if (!file.open(QIODevice::WriteOnly) || file.write(GridTextFormat::serialize(steps)) < 0)
            std::abort();
        library.addRow({{}, no, name, {}});
        const int row = library.rowCount() - 1;
        // The time is 2.5 per step: program 00010's two steps give "5.0" and program 00020's one
        // step gives "2.5".
        library.setCell(ProgramRecord::Time, row, QString::number(2.5 * freqs.size(), 'f', 1));
        library.setCell(ProgramRecord::Freqs, row, QString::number(freqs.size()));
    }

    QTemporaryDir dir;
    DataPaths paths;
    CellCodec codec;
    GridModel library{u"NGrid1"_qs, ProgramRecord::columns()};
    ProgramLibrary programs{library, paths, codec};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The library and its folder are built once per process and reused by every input.
    static Library library;
    const std::optional<QString> decoded =
        fuzzText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Bytes that are no text end here; fuzzText has already checked the line its error names.
    if (!decoded)
        return 0;
    const QString& text = *decoded;
    try {
        const Selection imported = SelectionFile::parse(text, library.programs, Selection());
        // A parse that returns without throwing must hold something; an empty selection aborts.
        if (imported.empty())
            std::abort();
        // figures() runs inside the try, so it may fail only with ESelectionError; any other
        // exception escapes the fuzzer.
        imported.figures();
    } catch (const ESelectionError&) {
    }
    return 0;
}
