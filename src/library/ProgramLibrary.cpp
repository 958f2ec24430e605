/*
 * Finds library rows by their "No" text through a hash from number to row index. Grid signals only
 * mark the hash dirty, and the next lookup rebuilds it. steps() loads a program's step file into a
 * throwaway grid and hands the rows back as plain text lists.
 */
#include "library/ProgramLibrary.h"

#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "library/ProgramRecord.h"
#include "library/ProgramSteps.h"

ProgramLibrary::ProgramLibrary(const GridModel& library, const DataPaths& paths, CellCodec& codec,
                               QObject* parent)
    : QObject(parent), m_library(library), m_paths(paths), m_codec(codec)
{
    const auto dirty = [this] { m_dirty = true; };
    connect(&library, &GridModel::reset, this, dirty);
    connect(&library, &GridModel::rowsChanged, this, dirty);
    // Only edits in the No column can move a number to another row; other cell edits leave the
    // index valid.
    connect(&library, &GridModel::cellChanged, this, [this](int col, int) {
        if (col == ProgramRecord::No)
            m_dirty = true;
    });
}

void ProgramLibrary::rebuild() const
{
    m_rows.clear();
    m_rows.reserve(m_library.rowCount());
    // Walking from the last row up lets an earlier row overwrite a later duplicate: rows 2 and 5
    // both holding "00010" map to 2.
    for (int r = m_library.rowCount() - 1; r >= 0; --r) // the first of equal numbers wins
        m_rows.insert(m_library.cell(ProgramRecord::No, r), r);
    m_dirty = false;
}

int ProgramLibrary::rowOf(const QString& no) const
{
    // A bulk update of the grid signals only at its end; its rows may already differ.
    if (m_dirty || m_library.updating())
        rebuild();
    return m_rows.value(no, -1);
}

std::vector<QStringList> ProgramLibrary::steps(const QString& no) const
{
    GridModel grid(QStringLiteral("NGrid2"), FrequencyStep::listColumns());
    // The row only feeds the error text of a bad number, so an unknown number reports row 1
    // instead of a negative row.
    ProgramSteps::loadDecrypted(m_paths, m_codec, no, std::max(rowOf(no), 0), grid);
    std::vector<QStringList> out;
    out.reserve(static_cast<size_t>(grid.rowCount()));
    for (int r = 0; r < grid.rowCount(); ++r)
        out.push_back(grid.rowCells(r));
    return out;
}
