#pragma once

#include "library/FrequencyList.h"

#include <QString>
#include <QStringList>

#include <functional>

class FileDialogs;
class ListPreview;
class SelectionBuilder;

// "Import List…" and paste on the Programs page: a plain frequency list (FrequencyList)
// from a file or the clipboard, shown in the preview, and on OK its accepted values added
// as custom frequencies exactly as Add Frequency adds them (numbering, totals, steps), with
// the waveform chosen in the preview; Cancel adds nothing. Values without a duration take
// the time edit's minutes. UI thread only.
class ListImport {
public:
    // userFolder: where the open dialog opens (the folder "User"); stepAdded gets the step of
    // the last value added (Add Frequency leaves its step in the step buffer).
    ListImport(SelectionBuilder& builder, FileDialogs& dialogs, QString userFolder,
               std::function<void(const QStringList&)> stepAdded);

    // The preview to show lists in (the dialog in the program); none: nothing is added.
    void setPreview(ListPreview* preview) { m_preview = preview; }

    // The open dialog (Cancel: nothing), the file read and previewed. Throws ESelectionError
    // naming the file when it cannot be read, is no text or far too large; nothing is added
    // then.
    void ImportList();
    // The clipboard's text previewed; an empty text does nothing. Throws ESelectionError for
    // a text far too large.
    void Paste(const QString& text);

    static QString title() { return QStringLiteral("Import List"); }
    static QString clipboardName() { return QStringLiteral("Clipboard"); }

private:
    void preview(const QString& source, const FrequencyList::Result& list);

    SelectionBuilder& m_builder;
    FileDialogs& m_dialogs;
    QString m_userFolder;
    std::function<void(const QStringList&)> m_stepAdded;
    ListPreview* m_preview = nullptr;
};
