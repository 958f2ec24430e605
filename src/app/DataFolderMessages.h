#pragma once

#include "controls/MessageBox.h"

#include <QDir>

// The program's start-up messages name the data folder they are about: each message gets a
// line "Data folder: DIR" added before it goes on to the message box. UI thread only.
class DataFolderMessages : public MessageBox {
public:
    DataFolderMessages(MessageBox& box, const QString& folder) : m_box(box), m_folder(folder) {}

    void showMessage(const QString& text) override
    {
        m_box.showMessage(text + u"\n\nData folder: "_qs + QDir::toNativeSeparators(m_folder));
    }

private:
    MessageBox& m_box;
    QString m_folder;
};
