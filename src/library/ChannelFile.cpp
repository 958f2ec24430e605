/*
 * Loads a channel's queue from a file whose kind is judged by its first line that is neither blank
 * nor a "#" comment. A step list goes straight into the queue. A selection file goes through
 * SelectionFile and then ChannelLoader. A plain frequency list becomes a Selection of custom
 * frequencies that ChannelLoader then loads. Exceptions derived from std::exception are rethrown
 * as EChannelFileError with their text.
 */
#include "library/ChannelFile.h"

#include "channel/ChannelControls.h"
#include "channel/FrequencyStep.h"
#include "channel/StepRow.h"
#include "controls/GridTextFormat.h"
#include "library/FrequencyList.h"
#include "library/Selection.h"
#include "library/SelectionError.h"
#include "library/SelectionFile.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"

namespace {

[[noreturn]] void fail(const QString& why)
{
    throw ChannelFile::EChannelFileError(why.toStdString());
}

// The fields of one line of the grid text format (quotes removed as the grid reads them).
QStringList fieldsOf(QStringView line)
{
    // Starts with one empty field, so a line without commas yields one field. For `1,"a,b",3` the
    // quoted comma is kept, giving three fields.
    QStringList fields{QString()};
    bool quoted = false;
    for (const QChar ch : line) {
        if (ch == u'"')
            quoted = !quoted;
        else if (ch == u',' && !quoted)
            fields.append(QString());
        else if (ch != u'\r')
            fields.last().append(ch);
    }
    return fields;
}

// A number as a plain list writes it: with or without a unit.
bool listNumber(const QString& field)
{
    // Trailing letters are read as a unit and dropped, so "440Hz" is tested as "440".
    const QString t = field.trimmed();
    qsizetype end = t.size();
    while (end > 0 && t[end - 1].isLetter())
        --end;
    return Numbers::toDouble(QStringView(t).left(end)).has_value();
}

void loadSteps(const QString& text, GridModel& queue)
{
    // The rows are parsed first and then each one is checked as the engine reads it; the message
    // numbers steps from 1.
    GridTextFormat::parse(text, queue);
    if (queue.rowCount() == 0)
        fail(QStringLiteral("no steps"));
    for (int row = 0; row < queue.rowCount(); ++row) {
        QString why;
        if (!StepRow::read(queue, row, &why))
            fail(QStringLiteral("step %1 cannot be played: %2").arg(row + 1).arg(why));
    }
}

Selection listSelection(const QString& path, int minutes)
{
    const FrequencyList::Result list = FrequencyList::read(path, minutes);
    // Only the first refused line is named; with three refused, " (and 2 more lines)" is added.
    if (!list.refused.empty()) {
        const FrequencyList::Refusal& r = list.refused.front();
        fail(QStringLiteral("line %1 of the list is refused: %2%3")
                 .arg(r.line)
                 .arg(r.reason)
                 .arg(list.refused.size() > 1
                          ? QStringLiteral(" (and %1 more lines)").arg(list.refused.size() - 1)
                          : QString()));
    }
    if (list.values.empty())
        fail(QStringLiteral("no steps"));
    Selection selection;
    // Each value keeps its own minutes, which FrequencyList::read filled from the option for
    // values that give none.
    for (const FrequencyList::Value& v : list.values)
        selection.addFrequency(v.hz, v.minutes);
    return selection;
}

} // namespace

namespace ChannelFile {

Kind kindOf(QStringView text)
{
    // The text is split at '\n'; the first line that is not blank or a comment decides, and text
    // with no such line counts as a frequency list.
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = text.size();
        const QStringView line = text.sliced(from, end - from);
        from = end + 1;
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const QStringList fields = fieldsOf(line);
        if (fields.size() == 11)
            return Kind::StepList;
        // A blank or numeric second field leaves a four-field line as a frequency list.
        if (fields.size() == 4 && !fields[1].trimmed().isEmpty() && !listNumber(fields[1]))
            return Kind::Selection;
        return Kind::FrequencyList;
    }
    return Kind::FrequencyList;
}

void load(const QString& path, ChannelControls& channel,
          const std::function<const ProgramLibrary&()>& library, const Options& options)
{
    // The minutes are checked before the file is read, so a bad option fails even for a step list,
    // which does not use it.
    if (options.minutes < Selection::minMinutes || options.minutes > Selection::maxMinutes)
        fail(QStringLiteral("the minutes of a list's values must be from 1 to 6000, not %1")
                 .arg(options.minutes));
    try {
        const QString text =
            GridTextFormat::readText(path, static_cast<int>(FrequencyStep::listColumns().size()));
        switch (kindOf(text)) {
        case Kind::StepList:
            loadSteps(text, channel.queue);
            return;
        case Kind::Selection:
            // library() is called only here, so step lists and frequency lists never ask for the
            // library.
            ChannelLoader::load(SelectionFile::read(path, library(), Selection()), channel, options.loader);
            return;
        case Kind::FrequencyList:
            ChannelLoader::load(listSelection(path, options.minutes), channel, options.loader);
            return;
        }
    } catch (const EChannelFileError&) {
        throw;
    } catch (const std::exception& e) { // the file's, the selection's, the library's
        fail(QString::fromStdString(e.what()));
    }
}

QString rule()
{
    return QStringLiteral(
        "What FILE holds is told by its first line that is neither blank nor a \"#\" comment: eleven "
        "fields separated by \",\" make a step list; four fields, the second a name rather than a "
        "number, a selection file; anything else is a plain frequency list.");
}

} // namespace ChannelFile
