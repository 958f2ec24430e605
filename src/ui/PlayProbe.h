#pragma once

#include <QObject>
#include <QTimer>

class TForm2;

// Plays both channels when the environment asks for it, for recording the program on a
// machine without a user: ZELVORA_PLAY_PROBE=1 presses AGREE once the library is loaded,
// then Start on both channels as soon as each is enabled, and prints the time it did.
// ZELVORA_PLAY_PROBE_PAGES=MS shows the next working page every MS milliseconds (never
// Quit); ZELVORA_PLAY_PROBE_SECONDS=S ends the program S seconds after the starts;
// ZELVORA_PLAY_PROBE_RESUME=1 presses Pause every 2 s on a channel paused because its
// output could not play.
// Otherwise it does nothing. UI thread only.
class PlayProbe : public QObject {
public:
    explicit PlayProbe(TForm2& form);

private:
    void poll();
    void nextPage();
    void resume();

    TForm2& m_form;
    QTimer m_poll;
    QTimer m_pages;
    QTimer m_resume;
    int m_pageMs = 0;
    int m_seconds = 0;
    bool m_started[2] = {false, false};
    int m_page = 0;
};
