#include "ui/ActionReports.h"

#include "app/TForm2.h"
#include "library/ProgramRecord.h"
#include "ui/StatusLine.h"

#include <QFileInfo>

ActionReports::ActionReports(TForm2& form, StatusLine& line, QObject* parent)
    : QObject(parent), m_form(form), m_line(line)
{
    connect(&form.programs().builder(), &SelectionBuilder::saved, this,
            [this](const QString& path) { m_line.report(tr("Saved %1.").arg(QFileInfo(path).fileName())); });
    connect(&form.programs().builder(), &SelectionBuilder::imported, this, [this](const QString& path) {
        const auto entries = static_cast<int>(m_form.programs().selection().entries().size());
        m_line.report(
            (entries == 1 ? tr("Imported %1: 1 entry.") : tr("Imported %1: %2 entries.").arg(entries))
                .arg(QFileInfo(path).fileName()));
    });
    connect(&form.programs().Button15, &ButtonModel::clicked, this,
            [this] { searched(ProgramRecord::Name); });
    connect(&form.programs().Button16, &ButtonModel::clicked, this,
            [this] { searched(ProgramRecord::Description); });
    connect(&form.programs().Button19, &ButtonModel::clicked, this, [this] { loaded(1); });
    connect(&form.programs().Button20, &ButtonModel::clicked, this, [this] { loaded(2); });
}

// A search that finds a program selects it; one that finds none leaves a row selected
// that does not hold the text (or none).
void ActionReports::searched(int column)
{
    const QString wanted = m_form.programs().SearchText.text();
    if (wanted.isEmpty())
        return;
    const int row = m_form.programs().NGrid1.selectedRow();
    if (row >= 0 && m_form.programs().NGrid1.cell(column, row).contains(wanted, Qt::CaseInsensitive))
        return;
    m_line.report(tr("No program matches \"%1\".").arg(wanted));
}

// Load Selected is pressed only on a stopped channel, and a load that succeeds shows
// "Loaded".
void ActionReports::loaded(int channel)
{
    ChannelControls& c = m_form.channelControls(channel);
    if (c.programsStatus.caption() != QLatin1String("Loaded"))
        return;
    m_line.report(tr("Channel %1: %2 frequencies loaded.").arg(channel).arg(c.queue.rowCount()));
}
