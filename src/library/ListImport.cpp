/*
 * Takes a frequency list from a chosen file or from pasted text and shows it in the preview. On
 * confirmation, the values and the chosen waveform go to the selection builder's AddFrequencies,
 * and the step that call returns is reported. Both sources end in preview, which adds nothing when
 * no preview is set or the user cancels.
 */
#include "library/ListImport.h"

#include "controls/FileDialogs.h"
#include "library/ListPreview.h"
#include "library/SelectionBuilder.h"
#include "library/SelectionError.h"

#include <QFileInfo>

#include <utility>

ListImport::ListImport(SelectionBuilder& builder, FileDialogs& dialogs, QString userFolder,
                       std::function<void(const QStringList&)> stepAdded)
    : m_builder(builder), m_dialogs(dialogs), m_userFolder(std::move(userFolder)),
      m_stepAdded(std::move(stepAdded))
{}

void ListImport::ImportList()
{
    const QString path = m_dialogs.openFile(title(), m_userFolder, SelectionBuilder::fileFilter());
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    FrequencyList::Result list;
    try {
        list = FrequencyList::read(path, m_builder.listMinutes());
    } catch (const ESelectionError& e) {
        // A read failure is raised again as a refusal that names the file's full path.
        throw fileRefused(path, QStringLiteral("read"), e);
    }
    preview(name, list);
}

void ListImport::Paste(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    preview(clipboardName(), FrequencyList::parse(text, m_builder.listMinutes()));
}

void ListImport::preview(const QString& source, const FrequencyList::Result& list)
{
    // Starts as the builder's waveform; the preview may change it before it is used.
    bool sine = m_builder.sineWave();
    if (!m_preview || !m_preview->confirm(source, list, sine))
        return;
    std::vector<std::pair<double, int>> values;
    values.reserve(list.values.size());
    for (const FrequencyList::Value& v : list.values)
        values.emplace_back(v.hz, v.minutes);
    const QStringList step = m_builder.AddFrequencies(values, sine);
    // An empty step means there is nothing to report, and the callback may be unset.
    if (!step.isEmpty() && m_stepAdded)
        m_stepAdded(step);
}
