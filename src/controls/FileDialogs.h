#pragma once

#include <QString>
#include <QStringList>

// The open and save dialogs for text files. Each returns the chosen path, or an empty
// text when the user cancels. folder is where the dialog opens; filter is in the
// "Text files (*.txt)" form. Neither changes the current directory. UI thread only.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& folder, const QString& filter) = 0;
};

// Answers from a queue, one per dialog shown (an empty queue answers "cancelled"), and
// notes the folder each dialog was opened in; for tests.
class ScriptedFileDialogs : public FileDialogs {
public:
    QString openFile(const QString& title, const QString& folder, const QString& filter) override
    {
        return next(title, folder, filter);
    }
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override
    {
        return next(title, folder, filter);
    }

    QStringList answers;
    QStringList folders;

private:
    QString next(const QString&, const QString& folder, const QString&)
    {
        folders.append(folder);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
