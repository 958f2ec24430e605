#pragma once

#include <QByteArray>
#include <QString>

class RichTextModel;

// The rich-text box's own file loader. A file whose content begins with "{\rtf" is rich
// text and is shown as HTML; any other file is plain text: UTF-16 when it begins with a
// byte-order mark, else UTF-8 (Windows-1252 when it is no valid UTF-8).
// Stateless; any thread for decode(), the model's thread for load().
class RichTextLoader {
public:
    struct Document {
        QString text;
        bool html = false;
    };

    // Throws std::length_error for rich text that would make too much HTML (RtfToHtml).
    static Document decode(const QByteArray& bytes);

    // Reads the file into the box; throws EFileError when it cannot be read or is such rich
    // text.
    static void load(const QString& path, RichTextModel& box);
};
