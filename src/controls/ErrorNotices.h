#pragma once

#include "controls/ErrorPresenter.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>

// The program's error presenter: the errors that ended handlers, shown to the user one
// notice at a time (the view shows current() and calls dismiss() on OK).
//
// Errors of the same cause that arrive together are one notice: an error whose text equals
// that of the notice being shown or of one still waiting joins it, and the notice names
// every subject it concerns ("Channel 1 and Channel 2:" above the text), so a sound server
// lost under both channels is one box, not two stacked ones. Every other error is a notice
// of its own, shown once, in the order of arrival; an error that comes again after its
// notice was dismissed is shown again.
//
// A notice stays small whatever the error quotes: at most MaxLines lines of at most
// MaxLineLength characters, each cut with "…", control characters shown as blanks.
//
// UI thread only.
class ErrorNotices : public QObject, public ErrorPresenter {
    Q_OBJECT
public:
    static constexpr int MaxLines = 12;
    static constexpr int MaxLineLength = 120;

    using QObject::QObject;

    void showError(const QString& text) override;
    void showErrorOf(const QString& subject, const QString& text) override;

    // The notice to show now; empty when there is none.
    QString current() const;
    bool empty() const { return m_notices.empty(); }
    // Notices after the current one.
    int waiting() const { return m_notices.empty() ? 0 : int(m_notices.size()) - 1; }
    // The user has read the current notice: the next one, if any, becomes current.
    void dismiss();

    // The text of a notice as shown (the limits above).
    static QString shown(const QStringList& subjects, const QString& text);

Q_SIGNALS:
    // current() changed: a first notice arrived, the one shown named another subject, or
    // dismiss() moved on.
    void changed();

private:
    struct Notice {
        QString cause;
        QStringList subjects;
    };
    void add(const QString& subject, const QString& text);

    std::deque<Notice> m_notices;
};
