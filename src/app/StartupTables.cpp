#include "app/StartupTables.h"

namespace StartupTables {

namespace {

std::vector<GridColumn> answerColumns(ColumnKind pickKind)
{
    std::vector<GridColumn> cols{{u"#"_qs, ColumnKind::RowNumber}, {u"Question:"_qs, ColumnKind::Text}};
    for (int k = 1; k <= 5; ++k) {
        cols.push_back({QStringLiteral("Answer %1").arg(k), ColumnKind::Text});
        cols.push_back({QString(), pickKind});
    }
    cols.push_back({u"Score"_qs, ColumnKind::Text});
    return cols;
}

} // namespace

std::vector<GridColumn> questionnaireColumns()
{
    return answerColumns(ColumnKind::CheckBox);
}

std::vector<GridColumn> pointsColumns()
{
    return answerColumns(ColumnKind::Text);
}

std::vector<GridColumn> referenceColumns()
{
    return {{u"Frequency:"_qs, ColumnKind::Text}, {u"Application of Frequency:"_qs, ColumnKind::Text}};
}

std::vector<GridColumn> imprintingColumns()
{
    return {{u"Condition"_qs, ColumnKind::Text}, {u"Frequency"_qs, ColumnKind::Text}};
}

} // namespace StartupTables
