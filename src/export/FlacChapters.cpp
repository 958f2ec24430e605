/*
 * Reopens a finished FLAC file through libFLAC's metadata chain, finds its Vorbis comment block or
 * inserts a new one, appends a CHAPTERnnn time and CHAPTERnnnNAME label pair for each mark, and
 * writes the chain back. The deleters let unique_ptr free the chain and iterator on every return
 * path.
 */
#include "export/FlacChapters.h"

#include <QFile>

#include <FLAC/metadata.h>

#include <memory>

namespace {

struct ChainDeleter {
    void operator()(FLAC__Metadata_Chain* chain) const { FLAC__metadata_chain_delete(chain); }
};
struct IteratorDeleter {
    void operator()(FLAC__Metadata_Iterator* it) const { FLAC__metadata_iterator_delete(it); }
};

// Builds the entry from name and value and appends it without copying, so on success the block
// owns the entry's memory; false when either libFLAC call fails.
bool addComment(FLAC__StreamMetadata* block, const QByteArray& name, const QByteArray& value)
{
    FLAC__StreamMetadata_VorbisComment_Entry entry;
    if (!FLAC__metadata_object_vorbiscomment_entry_from_name_value_pair(&entry, name.constData(),
                                                                        value.constData()))
        return false;
    return FLAC__metadata_object_vorbiscomment_append_comment(block, entry, /*copy=*/false);
}

} // namespace

QString FlacChapters::add(const QString& path, const std::vector<StepMark>& marks, int rate)
{
    std::unique_ptr<FLAC__Metadata_Chain, ChainDeleter> chain(FLAC__metadata_chain_new());
    std::unique_ptr<FLAC__Metadata_Iterator, IteratorDeleter> it(FLAC__metadata_iterator_new());
    if (!chain || !it)
        return QStringLiteral("out of memory");
    const QByteArray name = QFile::encodeName(path);
    auto chainError = [&chain] {
        return QString::fromUtf8(FLAC__Metadata_ChainStatusString[FLAC__metadata_chain_status(chain.get())]);
    };
    // A failed read or write leaves a status in the chain, which chainError turns into libFLAC's
    // text for that status.
    if (!FLAC__metadata_chain_read(chain.get(), name.constData()))
        return chainError();

    FLAC__metadata_iterator_init(it.get(), chain.get());
    FLAC__StreamMetadata* comments = nullptr;
    do {
        if (FLAC__metadata_iterator_get_block_type(it.get()) == FLAC__METADATA_TYPE_VORBIS_COMMENT)
            comments = FLAC__metadata_iterator_get_block(it.get());
    } while (!comments && FLAC__metadata_iterator_next(it.get()));
    if (!comments) {
        FLAC__metadata_iterator_init(it.get(), chain.get()); // after STREAMINFO
        comments = FLAC__metadata_object_new(FLAC__METADATA_TYPE_VORBIS_COMMENT);
        if (!comments || !FLAC__metadata_iterator_insert_block_after(it.get(), comments)) {
            FLAC__metadata_object_delete(comments);
            return QStringLiteral("out of memory");
        }
    }
    int number = 1;
    for (const StepMark& m : marks) {
        // Numbers start at 1 and are padded to three digits, so the third mark gives CHAPTER003
        // and CHAPTER003NAME; the time is Latin-1 text, the label UTF-8.
        const QByteArray key = QStringLiteral("CHAPTER%1").arg(number++, 3, 10, QChar(u'0')).toLatin1();
        if (!addComment(comments, key, StepMarks::clockText(m.frame, rate).toLatin1()) ||
            !addComment(comments, key + "NAME", StepMarks::label(m).toUtf8()))
            return QStringLiteral("out of memory");
    }
    // Padding blocks are gathered before the write, which with use_padding may then fit the grown
    // metadata into that padding.
    FLAC__metadata_chain_sort_padding(chain.get());
    if (!FLAC__metadata_chain_write(chain.get(), /*use_padding=*/true, /*preserve_file_stats=*/false))
        return chainError();
    return {};
}
