#pragma once

#include "library/FileSteps.h"

#include <QString>
#include <QStringList>

class CellCodec;

// The commands of the library tool, on the same code as the program. Each works on a
// folder laid out as the program's runtime folder (Program\ with the plain sources,
// ZVdat\ with the encrypted library) and writes nothing unless it succeeds as a whole.
// Errors are thrown with the program's texts, naming the file (and row). Each first completes
// or removes what an interrupted run left beside the folder it writes or reads (StagedFolder);
// steps: the file steps of that and of the commit. UI thread (the tool's main thread).
namespace LibraryCommands {

// Load+Encrypt in dir: Program/AAZV5prog.txt and Program/Zv<No>.txt become
// ZVdat/AAZV5q.zvp and ZVdat/Zv<No>.zvd. Unlike the form, which then writes the library it
// holds, the tool has no library without the source and fails.
void encrypt(const QString& dir, CellCodec& codec, const FileSteps& steps = FileSteps());

// The library load of dir and every program's steps, decrypted, written as plain grid text
// files out/AAZV5prog.txt (66 fields, Time and Freqs as stored) and out/Zv<No>.txt
// (11 fields). The files are written aside and moved into out together, like the library.
void decrypt(const QString& dir, const QString& out, CellCodec& codec, const FileSteps& steps = FileSteps());

// The library load of dir: one line per program, No, Name, Time and Freqs separated by
// tabs (a line break inside a name shown as a space).
QStringList list(const QString& dir, CellCodec& codec, const FileSteps& steps = FileSteps());

} // namespace LibraryCommands
