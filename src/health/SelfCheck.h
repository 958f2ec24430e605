#pragma once

#include "controls/ButtonModel.h"
#include "controls/ComboBoxModel.h"
#include "controls/GridModel.h"
#include "controls/LabelModel.h"
#include "controls/MemoModel.h"
#include "controls/MeterModel.h"
#include "controls/SpinEditModel.h"
#include "controls/UiTimer.h"
#include "platform/DataPaths.h"

#include <QObject>

#include <array>
#include <memory>
#include <optional>

// The Self-Check page: a questionnaire whose answers are worth points, two running totals,
// a meter gliding towards the net score and five contraindication warnings.
//
// The form owns the questionnaire grid NextGrid3, the hidden answer-points table NextGrid4
// and the sex list NxComboBox1 (all filled at start-up); this class owns the rest of the
// page and its handlers. Ticks change only through NextGrid3CellClick: any other write to
// a tick cell is undone, so the totals and the warnings always describe the ticks shown.
// A handler that fails (a points cell that is not a whole number, a questionnaire file
// that is missing) throws before it changes anything.
//
// The grid model's colour is the selection highlight of the questionnaire.
// UI thread only.
class SelfCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int ScoreColumn = 12;
    static constexpr int WarningCount = 5;

    SelfCheck(GridModel& questions, GridModel& points, ComboBoxModel& sex, UiTimerFactory& timers,
              DataPaths paths, QObject* parent = nullptr);
    ~SelfCheck() override;

    // Handlers.
    void NextGrid3CellClick(int col, int row); // answer, totals, meter, warnings
    void Timer4Timer();                        // one meter step
    void NxComboBox1Change();                  // reload the questionnaire of the chosen sex
    void Button32Click();                      // Reset

    // The questionnaire file of a sex (0 Male, 1 Female).
    static QString questionnairePath(int sex);
    static QString warningText(int rule); // rule 0..4

    // The tick column of answer k (1..5), and the answer of a tick column (0 for none).
    static int tickColumn(int answer) { return 2 * answer + 1; }
    static int answerOf(int col);

    bool femaleChosen() const;
    // The sex whose questionnaire the grid holds: 0 Male, 1 Female.
    int loadedSex() const { return m_loadedSex; }

    qint64 PositiveTotal = 0;
    qint64 NegativeTotal = 0;

    GridModel& NextGrid3;
    GridModel& NextGrid4;
    ComboBoxModel& NxComboBox1;

    MemoModel Memo1{u"Memo1"_qs};
    SpinEditModel NxSpinEdit1{u"NxSpinEdit1"_qs, 0, 150}; // AGE
    SpinEditModel NxSpinEdit2{u"NxSpinEdit2"_qs, 0, 500}; // WEIGHT-kg
    SpinEditModel NxSpinEdit3{u"NxSpinEdit3"_qs, 0, 300}; // HEIGHT-cm
    LabelModel LabPos{u"LabPos"_qs};
    LabelModel LabNeg{u"LabNeg"_qs};
    ButtonModel Button32{u"Button32"_qs};
    LabelModel Warn1{u"Warn1"_qs};
    LabelModel Warn2{u"Warn2"_qs};
    LabelModel Warn3{u"Warn3"_qs};
    LabelModel Warn4{u"Warn4"_qs};
    LabelModel Warn5{u"Warn5"_qs};
    LabelModel& warn(int index) { return *m_warn.at(static_cast<size_t>(index)); } // 0..4
    MeterModel AbFlexHMeter1{u"AbFlexHMeter1"_qs, -20.0, 20.0};
    std::unique_ptr<UiTimer> Timer4;

private:
    void answer(int col, int row);
    void totals();
    void startMeter();
    void warnings();
    bool warningAnswer(int row, int answer) const;
    int tickedAnswer(int row) const;
    void setTick(int col, int row, bool on);
    void load(int sex);
    void hideWarnings();
    void guardTick(int col, int row);
    qint64 points(int col, int row) const;
    void showTotals();

    DataPaths m_paths;
    std::array<LabelModel*, WarningCount> m_warn{&Warn1, &Warn2, &Warn3, &Warn4, &Warn5};
    int m_loadedSex = 0;
    bool m_writing = false; // this class is writing tick cells
    bool m_settingSex = false;
};
