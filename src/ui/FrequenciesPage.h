#pragma once

#include <QWidget>

class Dispatcher;
class FrequencyReference;
class GridView;

// The Frequencies page: the heading and its note, the search box with "Search", "Reset",
// "Load Freq." and the marker "Added", and the reference list with a row indicator and
// whole-row selection. A click on a column header sorts the list (through the
// dispatcher); the other actions go to the models. UI thread only.
class FrequenciesPage : public QWidget {
    Q_OBJECT
public:
    FrequenciesPage(FrequencyReference& page, Dispatcher& dispatcher, QWidget* parent = nullptr);

    GridView* list() const { return m_list; }

private:
    GridView* m_list = nullptr;
};
