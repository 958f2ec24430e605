#pragma once

#include <QWidget>

class GridView;
class MeterView;
class SelfCheck;

// The Self-Check page: the note line, the panel with sex, age, weight, height, the score
// labels and "Reset", the questionnaire with its tick columns and score bars (full at 20),
// the warnings panel and the meter. It shows the models of SelfCheck and the grid's
// highlight colour as its selection colour; the user's clicks go to the models.
// UI thread only.
class SelfCheckPage : public QWidget {
    Q_OBJECT
public:
    explicit SelfCheckPage(SelfCheck& page, QWidget* parent = nullptr);

    GridView* questions() const { return m_grid; }
    MeterView* meter() const { return m_meter; }

private:
    GridView* m_grid = nullptr;
    MeterView* m_meter = nullptr;
};
