#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Writes a whole file the safe way: the bytes go to a temporary file beside the target,
// are flushed to disk and renamed over the target, so a write that fails or is killed
// never destroys the old file. The temporary's name is the target's name followed by
// ".zvtmp-" and six letters or digits ("sel.txt.zvtmp-a1B2c3"), and the writer holds an
// exclusive lock (flock) on it while it exists.
//
// A write killed between writing and renaming leaves its temporary behind; every write
// first removes such leftovers from its folder (removeLeftovers), which a start-up may
// also do. Only names of the program's own pattern are touched, never another file, and
// a temporary that a running write still holds (its lock) stays.
//
// Stateless; any thread.
class SafeSave {
public:
    static constexpr QStringView TemporaryMark = u".zvtmp-";

    // Writes bytes to path; on failure returns false and sets error to the system's reason
    // (the old file, if any, is unchanged). A new file gets the permissions a new file
    // gets (the umask); a replaced file keeps its own.
    static bool write(const QString& path, const QByteArray& bytes, QString* error);

    // Removes the leftover temporaries of killed writes in folder; returns how many.
    static int removeLeftovers(const QString& folder);

    // Whether a file name is one of this writer's temporaries.
    static bool isTemporaryName(QStringView name);
};
