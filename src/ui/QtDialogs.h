#pragma once

#include "controls/ErrorPresenter.h"
#include "controls/FileDialogs.h"
#include "controls/MessageBox.h"

#include <QPointer>
#include <QWidget>

// The program's message boxes and file dialogs, modal over the main window once it
// exists (set by setParentWindow). UI thread only.
class QtDialogs : public MessageBox, public ErrorPresenter, public FileDialogs {
public:
    void setParentWindow(QWidget* window) { m_parent = window; }

    // A message box with an OK button.
    void showMessage(const QString& text) override;
    // An error box: the text of an error that ended a handler.
    void showError(const QString& text) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;

private:
    QPointer<QWidget> m_parent;
};
