/*
 * Test doubles for the form's start-up plus a fixture that builds a complete runtime folder and a
 * form on it. FormFixture writes every start-up file in its constructor, then creates the TForm2
 * lazily from a FormServices bundle made of its own members. Member order matters: `errors`
 * precedes `dispatcher`, which holds it, and `m_form` is declared last so it is destroyed before
 * the fakes it references. The DataFolder base is built first, so `dir.path()` is ready for
 * `library`.
 */
#pragma once

#include "app/DataFolder.h"
#include "app/LibraryLoader.h"
#include "app/TForm2.h"
#include "controls/ComboBoxModel.h"
#include "controls/Dispatcher.h"
#include "controls/ErrorPresenter.h"
#include "controls/FileDialogs.h"
#include "controls/GridModel.h"
#include "controls/MessageBox.h"
#include "controls/UiTimer.h"
#include "library/StartupStatus.h"
#include "platform/DataPaths.h"
#include "platform/ManualTickSource.h"
#include "platform/ScreenSaver.h"
#include "platform/VirtualWaveOut.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <vector>

// Stands in for the library load: checks the library file, adds one program per call.
class FakeLibraryLoader : public LibraryLoader {
public:
    explicit FakeLibraryLoader(DataPaths paths) : m_paths(std::move(paths)) {}

    // Counts every run and marks the program functional before checking anything. A missing
    // library file gives code 1041 and returns without rows. The check comes before `raise`, so a
    // missing file wins over a scripted throw.
    void run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names, StartupStatus& status) override
    {
        ++runs;
        status.programFunctional = true;
        if (!m_paths.exists(u"ZVDat\\AAZV5q.zvp"_qs)) {
            status.fail(1041);
            return;
        }
        if (!raise.empty())
            throw std::runtime_error(raise);
        // Adds one row with an empty first column, a number and a name. Both combo boxes are then
        // filled from columns 1 and 2 of that row.
        const int row = library.addRow({{}, u"00010"_qs, u"Sample"_qs});
        numbers.setItems({library.cell(1, row)});
        names.setItems({library.cell(2, row)});
    }

    int runs = 0;
    std::string raise;

private:
    DataPaths m_paths;
};

class FakeScreenSaver : public ScreenSaver {
public:
    // Records every call in order, so tests can see the saver turned off at creation and back on
    // at destruction.
    void setActive(bool on) override { calls.push_back(on); }
    std::vector<bool> calls;
};

// Christmas afternoon, for the channels' estimated end.
class FixedClock : public ChannelClock {
public:
    QDateTime now() const override { return time; }
    QDateTime time{QDate(2024, 12, 25), QTime(15, 45)};
};

// A runtime folder with every start-up file, and a form on it with fakes for the rest:
// virtual sound devices played by hand, tick timers fired by hand, a fixed clock.
class FormFixture : public DataFolder {
public:
    // Gives each start-up file minimal contents. The AAZV5r table includes a quoted field holding
    // a comma and a number written with a space.
    FormFixture()
    {
        write(u"ZVdat/AAZV5w.zvd"_qs, "{\\rtf1\\ansi {\\b Conditions} of use\\par}");
        write(u"ZVdat/AAZV5t.zvd"_qs, "Training text");
        write(u"ZVdat/AAZV5a.zvd"_qs, "About text");
        writeGrid(u"ZVdat/AAZV5h.zvd"_qs, u"1,Pregnant?,Yes,False,No,False,,,,,,,\r\n"
                                          "2,Pacemaker?,Yes,False,No,False,,,,,,,\r\n"_qs);
        writeGrid(u"ZVdat/AAZV5f.zvd"_qs, u"1,Expecting?,Yes,False,No,False,,,,,,,\r\n"
                                          "2,Pacemaker?,Yes,False,No,False,,,,,,,\r\n"_qs);
        writeGrid(u"ZVdat/AAZV5p.zvd"_qs, u"1,,,-5,,3,,0,,0,,0,0\r\n2,,,-5,,3,,0,,0,,0,0\r\n"_qs);
        writeGrid(u"ZVdat/AAZV5r.zvd"_qs, u"528.5,Repair\r\n20000,\"Virus, general\"\r\n10 000,Sleep\r\n"_qs);
        writeGrid(u"ZVdat/AAZV5i.zvd"_qs, u"Headache,728\r\nStress,3\r\n"_qs);
        write(u"ZVdat/AAZV5q.zvp"_qs, "library");
        write(u"ZVPh/imp3.jpg"_qs, "picture bytes");
    }

    // Creating the form lazily lets a test remove or alter files first. Each closeRequested adds
    // one to `closes`.
    TForm2& form()
    {
        if (!m_form) {
            m_form = std::make_unique<TForm2>(services());
            QObject::connect(m_form.get(), &TForm2::closeRequested, [this] { ++closes; });
        }
        return *m_form;
    }
    // FormCreate as the window runs it, through the dispatcher.
    TForm2& created()
    {
        // Running FormCreate through the dispatcher means anything it reports lands in `errors`.
        dispatcher.run([this] { form().FormCreate(); });
        return form();
    }
    FormServices services()
    {
        // The bundle refers to the fixture's members, so it stays usable only while the fixture
        // lives.
        return FormServices{DataPaths(dir.path()), dispatcher, timers,      messages, library, screenSaver,
                            u"KT580917"_qs,        waveOut,    manualTicks, clock,    files};
    }
    ManualUiTimer& timer3() { return *timers.timer(u"Timer3"_qs); }
    // Destroying the form early lets tests check what its destructor does while the fakes still
    // exist.
    void destroyForm() { m_form.reset(); }

    RecordingErrorPresenter errors;
    Dispatcher dispatcher{errors};
    ManualUiTimerFactory timers;
    RecordingMessageBox messages;
    FakeLibraryLoader library{DataPaths(dir.path())};
    FakeScreenSaver screenSaver;
    VirtualWaveOutDevices waveOut{VirtualWaveOutDevices::Pacing::Manual};
    TickSourceFactory manualTicks = [] { return std::make_unique<ManualTickSource>(); };
    FixedClock clock;
    ScriptedFileDialogs files;
    int closes = 0;

private:
    std::unique_ptr<TForm2> m_form;
};
