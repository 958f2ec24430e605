// Fuzzes the grid text reader: any bytes decode and parse without fault, and what a grid
// holds after a parse comes back unchanged through serialize and parse.

#include "FuzzText.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

std::vector<GridColumn> columns()
{
    return {{u"#"_qs, ColumnKind::RowNumber, false},
            {u"Text"_qs},
            {u"Box"_qs, ColumnKind::CheckBox},
            {u"More"_qs},
            {u"Other box"_qs, ColumnKind::CheckBox}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    GridModel grid(u"grid"_qs, columns());
    const std::optional<QString> decoded = fuzzText(bytes);
    if (!decoded)
        return 0;
    const QString& text = *decoded;
    const auto check = GridTextFormat::parse(text, grid, 5);
    if (!check.ok() && (check.row < 0 || check.row >= grid.rowCount()))
        std::abort();

    GridModel back(u"back"_qs, columns());
    GridTextFormat::parse(GridTextFormat::decode(GridTextFormat::serialize(grid)), back, 5);
    if (back.rowCount() != grid.rowCount())
        std::abort();
    for (int r = 0; r < grid.rowCount(); ++r)
        if (back.rowCells(r) != grid.rowCells(r))
            std::abort();
    return 0;
}
