#pragma once

#include "library/CellCodec.h"

#include <QString>

// The codec's errors with the place of the cell added: `<codec text> in row <row + 1> of
// "<path>" (<column>)<suffix>`, of the same class. Any thread.
namespace CellErrors {

template <typename E>
[[noreturn]] void rethrowAt(const E& e, int row, const QString& column, const QString& path,
                            const QString& suffix = {})
{
    throw E(QStringLiteral("%1 in row %2 of \"%3\" (%4)%5")
                .arg(QString::fromUtf8(e.what()))
                .arg(row + 1)
                .arg(path, column, suffix)
                .toStdString());
}

// DecryptCell of a cell, its errors with the place added.
inline QString decrypt(CellCodec& codec, const QString& cell, int row, const QString& column,
                       const QString& path, const QString& suffix = {})
{
    try {
        return codec.DecryptCell(cell);
    } catch (const ECipherException& e) {
        rethrowAt(e, row, column, path, suffix);
    } catch (const EBase64Error& e) {
        rethrowAt(e, row, column, path, suffix);
    }
}

} // namespace CellErrors
