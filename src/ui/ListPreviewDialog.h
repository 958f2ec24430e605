#pragma once

#include "library/ListPreview.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

// The preview of a frequency list (title "Import List"): what it is read from and how many
// values and refused lines it has, the values with their line, frequency and minutes, the
// refused lines with their number, text and reason, the rule in words, the waveform of the
// steps to add (Sine / Square) and OK / Cancel; OK is enabled only when there is a value to
// add. The tables read the list itself, so a list of 10,000 lines opens at once. UI thread
// only.
class ListPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ListPreviewDialog(const QString& source, const FrequencyList::Result& list, bool sine,
                      QWidget* parent = nullptr);

    bool sine() const;
    QTableView* values() const { return m_values; }
    QTableView* refused() const { return m_refused; }
    QPushButton* okButton() const { return m_ok; }
    QRadioButton* sineButton() const { return m_sine; }
    QRadioButton* squareButton() const { return m_square; }

private:
    QTableView* m_values = nullptr;
    QTableView* m_refused = nullptr;
    QPushButton* m_ok = nullptr;
    QRadioButton* m_sine = nullptr;
    QRadioButton* m_square = nullptr;
};

// The preview as the program shows it: the dialog, modal over the main window once it is
// set. UI thread only.
class QtListPreview : public ListPreview {
public:
    void setParentWindow(QWidget* window) { m_parent = window; }
    bool confirm(const QString& source, const FrequencyList::Result& list, bool& sine) override;

private:
    QPointer<QWidget> m_parent;
};
