#pragma once

#include <QWidget>

#include <functional>

class PageControlView;
class StatusLine;
class QSettings;
class TForm2;

// The program's one window, centred on its first start: the page control with the nine
// pages of the form. It can be resized and maximised; its minimum is a client area of
// 1008 x 556 pixels, and the grids and monitor displays take the room it gains. It shows
// the form's models, runs FormActivate on every activation and closes when the form asks.
// With useSettings() it remembers its size, position and shown page across starts (the
// page is shown again once the AGREE gate lets it). While a channel plays or an imprinting
// run is on, quitting (the Quit page, closing the window, Ctrl+Q) asks once whether to stop
// the sound and quit. A status line beside the page tabs answers the user's actions.
// UI thread only.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(TForm2& form, QWidget* parent = nullptr);

    // The smallest client area.
    static constexpr int ClientWidth = 1008;
    static constexpr int ClientHeight = 556;

    // Restores the geometry and page kept in settings, and keeps them there from now on
    // (written when the window closes). settings must outlive the window.
    void useSettings(QSettings* settings);
    void saveSettings();

    PageControlView* pages() const { return m_pages; }
    StatusLine* statusLine() const { return m_status; }
    // Shows text in the status line (e.g. the result of an export).
    void report(const QString& text);

    // Whether a channel plays or an imprinting run is on.
    bool somethingPlays() const;
    // What asks "A channel is playing. Stop the sound and quit?"; true means quit. The
    // program's is a message box with Quit and Cancel.
    void setQuitQuestion(std::function<bool()> ask) { m_askQuit = std::move(ask); }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* welcomePage();
    QWidget* richTextPage(class RichTextModel& box);
    void activate();
    void showRememberedPage();
    bool mayQuit();
    bool askQuit();
    void fitStatusLine();

    TForm2& m_form;
    PageControlView* m_pages = nullptr;
    StatusLine* m_status = nullptr;
    QSettings* m_settings = nullptr;
    std::function<bool()> m_askQuit;
    bool m_quitAgreed = false;
    int m_rememberedPage = -1; // shown once the gate lets it
    int m_lastPage = 0;        // the page shown last, Quit left out
    bool m_shown = false;
};
