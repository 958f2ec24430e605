#include "ui/PlayProbe.h"

#include "app/TForm2.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>

#include <cstdio>

PlayProbe::PlayProbe(TForm2& form) : m_form(form)
{
    if (qEnvironmentVariable("ZELVORA_PLAY_PROBE") != u"1")
        return;
    m_pageMs = qEnvironmentVariableIntValue("ZELVORA_PLAY_PROBE_PAGES");
    m_seconds = qEnvironmentVariableIntValue("ZELVORA_PLAY_PROBE_SECONDS");
    if (qEnvironmentVariable("ZELVORA_PLAY_PROBE_RESUME") == u"1") {
        connect(&m_resume, &QTimer::timeout, this, &PlayProbe::resume);
        m_resume.start(2000);
    }
    connect(&m_poll, &QTimer::timeout, this, &PlayProbe::poll);
    connect(&m_pages, &QTimer::timeout, this, &PlayProbe::nextPage);
    m_poll.start(100);
}

void PlayProbe::poll()
{
    if (!m_form.NxTabSheet2.visible()) {
        if (m_form.Startup.programFunctional && m_form.Button2.visible())
            m_form.Button2.click(); // AGREE
        return;
    }
    for (int ch : {1, 2}) {
        ButtonModel& start = m_form.channelControls(ch).start;
        if (!m_started[ch - 1] && start.enabled()) {
            start.click();
            m_started[ch - 1] = true;
        }
    }
    if (!m_started[0] || !m_started[1])
        return;
    m_poll.stop();
    m_form.NxPageControl1.activate(3); // Control
    std::printf("both channels started at %.3f\n", QDateTime::currentMSecsSinceEpoch() / 1000.0);
    std::fflush(stdout);
    if (m_pageMs > 0)
        m_pages.start(m_pageMs);
    if (m_seconds > 0)
        // The measurement ends the run outright: quit() would close the window, which asks
        // first while a channel plays.
        QTimer::singleShot(m_seconds * 1000, qApp, [] { QCoreApplication::exit(0); });
}

// An error box is read and closed, and a channel paused because its output could not play
// is resumed, as the user would. The press comes from a call of its own, so that the box
// it may bring up does not hold this timer.
void PlayProbe::resume()
{
    if (QWidget* box = QApplication::activeModalWidget()) {
        const auto* message = qobject_cast<QMessageBox*>(box);
        std::printf("error box closed: %s\n", message ? qPrintable(message->text()) : "");
        std::fflush(stdout);
        box->close();
        return;
    }
    for (int ch : {1, 2}) {
        ButtonModel& pause = m_form.channelControls(ch).pause;
        if (m_form.Channels.channel(ch).outputLost() && pause.enabled()) {
            std::printf("channel %d: %s, Pause pressed to resume at %.3f\n", ch,
                        qPrintable(m_form.channelControls(ch).status.caption()),
                        QDateTime::currentMSecsSinceEpoch() / 1000.0);
            std::fflush(stdout);
            QTimer::singleShot(0, this, [&pause] { pause.click(); });
        }
    }
}

void PlayProbe::nextPage()
{
    m_page = (m_page + 1) % 8; // the working pages, Quit (8) left out
    m_form.NxPageControl1.activate(m_page);
}
