/*
 * Queues error notices and merges errors with equal text into one notice that lists each subject.
 * add() scans the deque for a matching cause, current() renders the front notice through shown()
 * within the line limits, and changed() fires only when what current() returns changes.
 */
#include "controls/ErrorNotices.h"

#include "platform/TextExcerpt.h"

namespace {

QString named(const QStringList& subjects)
{
    if (subjects.size() <= 1)
        return subjects.value(0);
    // Joins all but the last subject with commas and the last with "and": {"Channel 1","Channel
    // 2","Channel 3"} gives "Channel 1, Channel 2 and Channel 3".
    return subjects.mid(0, subjects.size() - 1).join(u", "_qs) + u" and "_qs + subjects.last();
}

} // namespace

void ErrorNotices::showError(const QString& text)
{
    add(QString(), text);
}

void ErrorNotices::showErrorOf(const QString& subject, const QString& text)
{
    add(subject, text);
}

void ErrorNotices::add(const QString& subject, const QString& text)
{
    for (size_t i = 0; i < m_notices.size(); ++i) {
        Notice& n = m_notices[i];
        if (n.cause != text)
            continue;
        // An error with no subject, or one whose subject is already listed, adds nothing to a
        // matching notice.
        if (subject.isEmpty() || n.subjects.contains(subject))
            return;
        n.subjects.append(subject);
        // Only the front notice is on screen, so a subject added to a waiting notice needs no
        // signal.
        if (i == 0)
            Q_EMIT changed();
        return;
    }
    m_notices.push_back(Notice{text, subject.isEmpty() ? QStringList() : QStringList{subject}});
    // A notice queued behind others is not shown yet, so only the first notice to arrive signals.
    if (m_notices.size() == 1)
        Q_EMIT changed();
}

QString ErrorNotices::current() const
{
    if (m_notices.empty())
        return {};
    return shown(m_notices.front().subjects, m_notices.front().cause);
}

void ErrorNotices::dismiss()
{
    if (m_notices.empty())
        return;
    m_notices.pop_front();
    Q_EMIT changed();
}

QString ErrorNotices::shown(const QStringList& subjects, const QString& text)
{
    QString normal = text;
    // All three line-end forms become "\n" before the text is split into lines.
    normal.replace(u"\n\r"_qs, u"\n"_qs).replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
    QStringList lines = normal.split(u'\n');
    if (!subjects.isEmpty())
        lines.prepend(named(subjects) + u':');
    // The subject line counts toward MaxLines. When the text is cut, MaxLines - 1 lines are kept
    // and an ellipsis line makes exactly MaxLines, so 20 lines become 11 lines plus "…".
    const bool cut = lines.size() > MaxLines;
    if (cut)
        lines.resize(MaxLines - 1);
    for (QString& line : lines)
        line = TextExcerpt::of(line, MaxLineLength);
    if (cut)
        lines.append(QString(QChar(0x2026)));
    return lines.join(u'\n');
}
