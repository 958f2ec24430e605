#pragma once

#include <QFileInfo>
#include <QString>

#include <stdexcept>

// A selection that cannot be imported, saved or loaded into a channel; the text says which
// line or entry and why. Any thread.
class ESelectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `"<file name>" was not <what>. <reason>.`: a file's refusal as the user reads it, the reason
// ending in one full stop.
inline ESelectionError fileRefused(const QString& path, const QString& what, const std::exception& reason)
{
    QString why = QString::fromStdString(reason.what());
    if (!why.endsWith(u'.'))
        why.append(u'.');
    return ESelectionError(
        QStringLiteral("\"%1\" was not %2. %3").arg(QFileInfo(path).fileName(), what, why).toStdString());
}
