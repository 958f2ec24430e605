/*
 * Provides a gtest fixture that creates a temporary runtime folder, writes a small plain library
 * source into its Program folder, and reads back what the library code wrote. writeSource turns
 * SourceProgram values into one library grid and one step file per program, saved through
 * GridTextFormat. The encrypt and load tests then process that source with the fixture's codec.
 * The codec's callback hands out successive values of the fixture's tick counter.
 */
#pragma once

#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "library/CellCodec.h"
#include "library/ProgramRecord.h"
#include "platform/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

// A small plain library source in a temporary runtime folder, and helpers to read back
// what the library code wrote there.
struct SourceProgram {
    // Used both as the No cell and in the step file's name, Program/Zv<number>.txt.
    QString number;
    QString name;
    QString description;
    std::vector<int> associations;  // checked association indexes, 0..59
    std::vector<QStringList> steps; // eleven fields each
};

class LibraryFixture : public ::testing::Test {
protected:
    // dir must be declared before paths because paths is built from dir.path(), and members are
    // initialised in declaration order.
    LibraryFixture() : paths(dir.path()) {}

    // Three programs: texts that need quoting, a line break and Windows-1252 letters; step
    // times adding up to 2.5, to 10 and a program without steps.
    static std::vector<SourceProgram> sampleSource()
    {
        // Builds an eleven-field step in which only frequency, time and the last two fields vary;
        // those two default to False and True.
        const auto step = [](QString freq, QString time, QString mod = u"False"_qs,
                             QString sine = u"True"_qs) {
            return QStringList{freq,    time,    u"0"_qs, u"0"_qs, u"5"_qs, u"100"_qs,
                               u"0"_qs, u"0"_qs, u"0"_qs, mod,     sine};
        };
        return {
            {u"00010"_qs,
             u"Headache, acute"_qs,
             u"Say \"ah\"\r\nthen rest"_qs,
             {0, 16},
             {step(u"727.00"_qs, u"1.25"_qs), step(u"10000.5"_qs, u"1.25"_qs, u"True"_qs, u"False"_qs)}},
            {u"00020"_qs,
             u"Café €"_qs,
             u"Œuvre – naïve"_qs,
             {59},
             {step(u"1.5"_qs, u"3"_qs), step(u"20"_qs, u"4.5"_qs), step(u"304"_qs, u"2.5"_qs)}},
            {u"00030"_qs, u"Empty"_qs, u""_qs, {}, {}},
        };
    }

    QString path(const QString& relative) const { return dir.filePath(relative); }

    void writeGrid(const QString& relative, const GridModel& grid)
    {
        // Creates the parent folder so that a nested path such as Program/AAZV5prog.txt can be
        // saved in a fresh runtime folder.
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        GridTextFormat::save(path(relative), grid);
    }

    void writeSource(const std::vector<SourceProgram>& programs)
    {
        GridModel library(u"NGrid1"_qs, ProgramRecord::columns());
        for (const SourceProgram& p : programs) {
            // Each association index a becomes a checked cell in column FirstAssociation + a, e.g.
            // 59 is the last of the sixty.
            const int row = library.addRow();
            library.setCell(ProgramRecord::No, row, p.number);
            library.setCell(ProgramRecord::Name, row, p.name);
            library.setCell(ProgramRecord::Description, row, p.description);
            for (int a : p.associations)
                library.setChecked(ProgramRecord::FirstAssociation + a, row, true);
            GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
            for (const QStringList& s : p.steps)
                steps.addRow(s);
            writeGrid(u"Program/Zv"_qs + p.number + u".txt"_qs, steps);
        }
        // The library grid is saved after all the step files.
        writeGrid(u"Program/AAZV5prog.txt"_qs, library);
    }

    QByteArray readBytes(const QString& relative) const
    {
        QFile f(path(relative));
        // A missing or unreadable file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void writeBytes(const QString& relative, const QByteArray& bytes)
    {
        QFile f(path(relative));
        // A failed ASSERT in this void helper returns only from the helper; the calling test goes
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Every file below a folder of the runtime folder with its bytes.
    std::map<QString, QByteArray> snapshot(const QString& folder) const
    {
        std::map<QString, QByteArray> files;
        // Only plain files directly in the folder are read, not subfolders.
        for (const QString& name : QDir(path(folder)).entryList(QDir::Files))
            files[name] = readBytes(folder + u'/' + name);
        return files;
    }

    QStringList topEntries() const
    {
        // QDir sorts by name ignoring case by default, which is why the tests expect out before
        // Program.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    DataPaths paths;
    quint32 tick = 0;
    // Uses the default passphrase. Each call of the callback returns the current tick and advances
    // it, starting at 0.
    CellCodec codec{CellCodec::defaultPassphrase(), [this] { return tick++; }};
};
