#pragma once

#include <QWidget>

class FrequencyReference;
class GridView;

// The Frequencies page: the heading and its note, the search box with "Search", "Reset",
// "Load Freq." and the marker "Added", and the reference list with a row indicator and
// whole-row selection. The user's actions go to the models. UI thread only.
class FrequenciesPage : public QWidget {
    Q_OBJECT
public:
    explicit FrequenciesPage(FrequencyReference& page, QWidget* parent = nullptr);

    GridView* list() const { return m_list; }

private:
    GridView* m_list = nullptr;
};
