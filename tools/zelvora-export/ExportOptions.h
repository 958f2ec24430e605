#pragma once

#include "export/ExportFormat.h"
#include "export/SoundExport.h"

#include <QString>
#include <QStringList>

#include <array>

// The command line of zelvora-export:
//   zelvora-export [--ch1 FILE] [--ch2 FILE] [--data DIR] [--unsorted] [--keep-duplicates]
//                  [--minutes M] [--max-minutes N] [--format F] [--rate R] [--quality Q]
//                  [--manifest CSV] -o OUT
// At least one channel file; the output is required; N is a whole number of minutes
// of at least 1. Plain data.
struct ExportOptions {
    static constexpr int defaultMaxMinutes = SoundExport::Request::defaultMaxMinutes;

    std::array<QString, 2> channelFiles; // channel 1 and 2; empty: the channel gets no queue
    QString output;
    int maxMinutes = defaultMaxMinutes;
    QString dataFolder = QStringLiteral("."); // --data: the runtime folder whose library a selection names
    bool sorted = true;                       // --unsorted clears it
    bool removeDuplicates = true;             // --keep-duplicates clears it
    ExportSettings settings;                  // --format, --rate (default: the format's), --quality
    QString manifest;                         // --manifest: the CSV of the steps
    int minutes = 3;                          // --minutes: a frequency list's values without a duration

    // Throws EExportError naming what is wrong.
    static ExportOptions parse(const QStringList& arguments);
    static QString usage();
};
