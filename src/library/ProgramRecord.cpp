/*
 * Defines the library grid's column layout in the order of the Field enum: four leading columns,
 * then the association check boxes in the order of one comma-separated header text, then Time and
 * Freqs.
 */
#include "library/ProgramRecord.h"

namespace ProgramRecord {

const QStringList& associationHeaders()
{
    // Built once on first use. Adjacent literals join, so "Spinal " "Cord" becomes one header. The
    // split yields the 60 names that put Time at field 64.
    static const QStringList headers =
        QStringLiteral(
            "Healing,Immunity,Infection,Detox,Poison,Fat,Water,Senses,Emotions,Tumour,Parasite,Bacteria,"
            "Fungus,"
            "Virus,Animal,Plants,Head/Brain,Hypothalamus,Pituatary,Pineal,Eyes,Nose/Sinus,Ears,Mouth/Teeth,"
            "Throat/Oesophagus,Larynx/Trachea,Thyroid,Parathyroid,Thymus,Spinal "
            "Cord,Neck/Shoulders,Arms/Hands,"
            "Breasts,Lungs,Heart/Veins/"
            "Arteries,Blood,Lymph,Liver,Gallbladder,Pancreas,Spleen,Adrenals,Kidneys,"
            "Abdomen,Stomach/Duodenum,Small Intestine,Large "
            "Intestine,Appendix,Ovaries,Uterus,Bladder,Prostate,"
            "Penis,Testes,Vagina,Rectum/Anus,Legs/Knees/Feet,Hair/Nails,Skin,Bones/Joints")
            .split(u',');
    return headers;
}

std::vector<GridColumn> columns()
{
    std::vector<GridColumn> cols;
    cols.reserve(FieldCount);
    // The order of these pushes must match the Field values, since the grid's column index is used
    // as the field number.
    cols.push_back({QStringLiteral("#"), ColumnKind::RowNumber, false});
    cols.push_back({QStringLiteral("No")});
    cols.push_back({QStringLiteral("Name")});
    cols.push_back({QStringLiteral("Description")});
    for (const QString& h : associationHeaders())
        cols.push_back({h, ColumnKind::CheckBox, false});
    cols.push_back({QStringLiteral("Time")});
    cols.push_back({QStringLiteral("Freqs")});
    return cols;
}

} // namespace ProgramRecord
