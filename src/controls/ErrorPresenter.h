#pragma once

#include <QString>
#include <QStringList>

// Where an error that ended a handler is shown: an error box in the program, a
// recorder in tests, standard error in the tools. Called on the UI thread only.
class ErrorPresenter {
public:
    virtual ~ErrorPresenter() = default;
    virtual void showError(const QString& text) = 0;
    // An error of one part of the program (subject, such as "Channel 1"). A presenter that
    // does not name subjects shows the text alone.
    virtual void showErrorOf(const QString& subject, const QString& text)
    {
        (void)subject;
        showError(text);
    }
};

// Keeps every error text, in order; for tests.
class RecordingErrorPresenter : public ErrorPresenter {
public:
    void showError(const QString& text) override { errors.append(text); }
    QStringList errors;
};
