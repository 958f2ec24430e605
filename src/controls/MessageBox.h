#pragma once

#include <QString>
#include <QStringList>

// A message box with an OK button, as start-up uses it to report a missing data file.
// Shown modally in the program; recorded in tests. UI thread only.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void showMessage(const QString& text) = 0;
};

// Keeps every message, in order; for tests.
class RecordingMessageBox : public MessageBox {
public:
    void showMessage(const QString& text) override { messages.append(text); }
    QStringList messages;
};
