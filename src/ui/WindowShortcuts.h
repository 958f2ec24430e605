#pragma once

#include <QKeyCombination>
#include <QObject>

class MainWindow;
class TForm2;

// The window's keyboard shortcuts: Ctrl+1 ... Ctrl+8 show the pages (those the AGREE gate
// lets through), Ctrl+F the search box of the Programs page, Ctrl+S and Ctrl+O "Save" and
// "Import" of the selection, Ctrl+Q quits as closing the window does. The page tabs name
// their shortcut in their tooltips. UI thread only.
class WindowShortcuts : public QObject {
    Q_OBJECT
public:
    WindowShortcuts(MainWindow& window, TForm2& form);

    // "Ctrl+S" and so on, as the tooltips show it.
    static QString text(QKeyCombination key);

private:
    void add(QKeyCombination key, void (WindowShortcuts::*action)());
    void search();
    void save();
    void import();
    void quit();
    bool programsOpen() const;

    MainWindow& m_window;
    TForm2& m_form;
};
