#pragma once

#include <QObject>

class StatusLine;
class TForm2;

// Tells the status line how the user's actions on the Programs page ended: a saved or
// imported selection, a selection loaded into a channel, a search that found nothing.
// Errors keep their message boxes; this only adds the answer to a success. Each report
// is made after the form's own handler of the action has run. UI thread only.
class ActionReports : public QObject {
    Q_OBJECT
public:
    ActionReports(TForm2& form, StatusLine& line, QObject* parent = nullptr);

private:
    void searched(int column);
    void loaded(int channel);

    TForm2& m_form;
    StatusLine& m_line;
};
