// zelvora-library: maintenance of the program library without the window.
//   zelvora-library encrypt DIR       DIR/Program sources -> DIR/ZVdat encrypted library
//   zelvora-library decrypt DIR OUT   DIR/ZVdat library -> plain grid text files in OUT
//   zelvora-library list DIR          one line per program: No, Name, Time, Freqs
// The passphrase is ZELVORA_PASSPHRASE (default "KT580917"). On failure the exit status is 1
// and the error is on stderr; nothing is left half-written.
// For the tests of interrupted commits: ZELVORA_STOP_AFTER_FILE_STEPS=N kills the tool
// (SIGKILL) right after its Nth file-system step.

#include "library/CellCodec.h"
#include "library/LibraryCommands.h"
#include "library/Passphrase.h"
#include "platform/StandardOptions.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <exception>

namespace {

const char* const Usage = "usage: zelvora-library encrypt DIR\n"
                          "       zelvora-library decrypt DIR OUT\n"
                          "       zelvora-library list DIR\n"
                          "Maintains the encrypted program library of the data folder DIR.\n"
                          "  encrypt  writes DIR/ZVdat from the plain sources in DIR/Program\n"
                          "  decrypt  writes the plain library and step files of DIR into OUT\n"
                          "  list     prints one program a line: No, Name, Time, Freqs\n"
                          "The passphrase is the setting ZELVORA_PASSPHRASE.\n";

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

// The file steps of the commands, with the stop of ZELVORA_STOP_AFTER_FILE_STEPS.
FileSteps fileSteps()
{
    bool ok = false;
    const long long stopAfter = qEnvironmentVariable("ZELVORA_STOP_AFTER_FILE_STEPS").toLongLong(&ok);
    if (!ok || stopAfter <= 0)
        return FileSteps();
    return FileSteps([stopAfter, count = 0LL]() mutable {
        if (++count == stopAfter)
            std::raise(SIGKILL);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto done = StandardOptions::answer(argc, argv, "zelvora-library", Usage))
        return *done;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    const bool valid = (command == u"encrypt" && args.size() == 2) ||
                       (command == u"decrypt" && args.size() == 3) ||
                       (command == u"list" && args.size() == 2);
    if (!valid) {
        std::fputs(Usage, stderr);
        return 1;
    }

    CellCodec codec(Passphrase::fromEnvironment());
    const FileSteps steps = fileSteps();
    try {
        if (command == u"encrypt") {
            LibraryCommands::encrypt(args[1], codec, steps);
        } else if (command == u"decrypt") {
            LibraryCommands::decrypt(args[1], args[2], codec, steps);
        } else {
            for (const QString& line : LibraryCommands::list(args[1], codec, steps))
                print(stdout, line + u'\n');
        }
    } catch (const std::exception& e) {
        std::fflush(stdout);
        print(stderr, QString::fromUtf8(e.what()) + u'\n');
        return 1;
    }
    return 0;
}
