#pragma once

#include <QWidget>

class PageControlView;
class QSettings;
class TForm2;

// The program's one window, centred on its first start: the page control with the nine
// pages of the form. It can be resized and maximised; its minimum is a client area of
// 1008 x 556 pixels, and the grids and monitor displays take the room it gains. It shows
// the form's models, runs FormActivate on every activation and closes when the form asks.
// With useSettings() it remembers its size, position and shown page across starts (the
// page is shown again once the AGREE gate lets it). UI thread only.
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

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* welcomePage();
    QWidget* richTextPage(class RichTextModel& box);
    void activate();
    void showRememberedPage();

    TForm2& m_form;
    PageControlView* m_pages = nullptr;
    QSettings* m_settings = nullptr;
    int m_rememberedPage = -1; // shown once the gate lets it
    int m_lastPage = 0;        // the page shown last, Quit left out
    bool m_shown = false;
};
