#pragma once

#include <QString>
#include <QStringList>

// Where an error that ended a handler is shown: an error box in the program, a
// recorder in tests, standard error in the tools. Called on the UI thread only.
class ErrorPresenter {
public:
    virtual ~ErrorPresenter() = default;
    virtual void showError(const QString& text) = 0;
};

// Keeps every error text, in order; for tests.
class RecordingErrorPresenter : public ErrorPresenter {
public:
    void showError(const QString& text) override { errors.append(text); }
    QStringList errors;
};
