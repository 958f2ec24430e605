/*
 * Turns the program's backslash path texts into file-system paths below a root, one component at a
 * time, matching a missing name without regard to letter case.
 */
#include "platform/DataPaths.h"

#include <QDir>
#include <QFileInfo>

DataPaths::DataPaths(QString root) : m_root(root.isEmpty() ? QStringLiteral(".") : std::move(root))
{}

QString DataPaths::resolve(const QString& programPath) const
{
    QString path = programPath;
    path.replace(u'\\', u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString current = m_root;
    bool onDisk = true; // every component so far exists
    for (const QString& part : parts) {
        QString next = current + u'/' + part;
        // Once a component is not found, later ones are kept as written and no folder is listed.
        // With an empty root, "ZVDat\Zv1.zvd" over a folder "ZVdat" gives "./ZVdat/Zv1.zvd" when
        // that file is missing.
        if (onDisk && !QFileInfo::exists(next)) {
            const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::Hidden |
                                                                QDir::System | QDir::NoDotAndDotDot);
            bool found = false;
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = current + u'/' + e;
                    found = true;
                    break;
                }
            }
            onDisk = found;
        }
        current = next;
    }
    return current;
}

bool DataPaths::exists(const QString& programPath) const
{
    return QFileInfo::exists(resolve(programPath));
}
