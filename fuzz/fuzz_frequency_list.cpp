// Fuzzes the plain frequency list: any bytes are text in some encoding or refused naming a
// line; any text is read into values within the ranges a custom frequency takes and refused
// lines with their reasons, or refused whole for its size.

#include "FuzzText.h"
#include "library/FrequencyList.h"
#include "library/Selection.h"
#include "library/SelectionError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QString> decoded = fuzzText(bytes);
    if (!decoded)
        return 0;
    const QString& text = *decoded;
    try {
        const FrequencyList::Result r = FrequencyList::parse(text, 7);
        const int lines = static_cast<int>(text.count(u'\n')) + 1;
        int last = 0;
        for (const FrequencyList::Value& v : r.values) {
            if (!(v.hz >= Selection::minFrequency && v.hz <= Selection::maxFrequency) || v.minutes < 1 ||
                v.minutes > 6000 || (!v.timed && v.minutes != 7) || v.line < last || v.line > lines)
                std::abort();
            last = v.line;
        }
        last = 0;
        for (const FrequencyList::Refusal& f : r.refused) {
            if (f.reason.isEmpty() || f.line <= last || f.line > lines || f.text.size() > 61)
                std::abort();
            last = f.line;
        }
        // What is taken goes into a selection as Add Frequency adds it.
        Selection selection;
        for (const FrequencyList::Value& v : r.values)
            selection.addFrequency(v.hz, v.minutes);
    } catch (const ESelectionError&) {
    }
    return 0;
}
