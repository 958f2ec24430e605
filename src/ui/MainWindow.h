#pragma once

#include <QWidget>

class TForm2;

// The program's one window: a client area of 1008 x 556 pixels, centred, without a
// maximise button, holding the page control with the nine pages of the form. It shows
// the form's models, runs FormActivate on every activation and closes when the form asks.
// UI thread only.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(TForm2& form, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 1008;
    static constexpr int ClientHeight = 556;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* welcomePage();
    QWidget* richTextPage(class RichTextModel& box);
    void activate();

    TForm2& m_form;
    bool m_shown = false;
};
