#pragma once

#include <QWidget>

class GridView;
class ProgramsPageModel;

// The Programs page: above, the library with search, filter, association and jump lists;
// below, the selection list, the selection panel with its figures, edits and buttons, and
// one panel per channel ("Load Selected", "Clear / Stop", "Goto Control", "Sorted",
// "Remove Duplicates", the status LED). Every widget follows its model in the page model
// hands the user's actions to it; the hidden grids get no widget. The form wires the page
// in with
//     new ProgramsPage(form.programs())
// UI thread only.
class ProgramsPage : public QWidget {
    Q_OBJECT
public:
    explicit ProgramsPage(ProgramsPageModel& page, QWidget* parent = nullptr);

    GridView* library() const { return m_library; }
    GridView* selection() const { return m_selection; }

private:
    QWidget* browserBar();
    QWidget* selectionPanel();
    QWidget* channelPanel(int channel);

    ProgramsPageModel& m_page;
    GridView* m_library = nullptr;
    GridView* m_selection = nullptr;
};
