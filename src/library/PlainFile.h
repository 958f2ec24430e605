#pragma once

#include <QByteArray>
#include <QString>

// Writing a whole file at once, without the flush to disk and rename of a safe save: for
// files written into a folder of their own (a staged folder, a generated source set), where
// the folder, not each file, is what is replaced. Throws EFileError
// `Cannot create file "<path>". <reason>`. Any thread.
namespace PlainFile {

void write(const QString& path, const QByteArray& bytes);

} // namespace PlainFile
