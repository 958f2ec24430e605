#include "controls/RtfToHtml.h"

#include "platform/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace RtfToHtml {

bool isRtf(const QByteArray& bytes)
{
    // Case-sensitive prefix test on the raw bytes: a byte-order mark or whitespace before "{\rtf"
    // makes it false.
    return bytes.startsWith("{\\rtf");
}

namespace {

// Decodes one byte through the Windows-1252 codec, so bytes from 0x80 become their Unicode
// characters and ASCII maps to itself.
QChar fromWindows1252(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    return Windows1252::toUnicode(QByteArrayView(&c, 1)).at(0);
}

enum class Align : std::uint8_t { Left, Centre, Right, Justify };

// Formatting that a group inherits and restores on its end.
struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0: the view's default size
    int colour = 0;     // index into the colour table; 0: automatic
    Align align = Align::Left;
    int unicodeSkip = 1;
    bool skip = false;        // inside a destination whose text is not shown
    bool colourTable = false; // inside {\colortbl ...}

    // Compares character formatting only, so a change of alignment or of the skip flags never
    // splits a span.
    bool sameRun(const GroupState& o) const
    {
        return bold == o.bold && italic == o.italic && underline == o.underline &&
               halfPoints == o.halfPoints && colour == o.colour;
    }
    void plain()
    {
        bold = italic = underline = false;
        halfPoints = 0;
        colour = 0;
    }
};

// Groups deeper than this get no state of their own; their braces are only counted in m_overflow.
constexpr std::size_t MaxDepth = 256;

// Consulted only for the first control word of a group; the same words later in a group are
// ignored.
bool isSkippedDestination(std::string_view word)
{
    static constexpr std::string_view words[] = {"fonttbl",      "stylesheet",
                                                 "info",         "pict",
                                                 "header",       "footer",
                                                 "headerl",      "headerr",
                                                 "headerf",      "footerl",
                                                 "footerr",      "footerf",
                                                 "object",       "fldinst",
                                                 "listtable",    "listoverridetable",
                                                 "revtbl",       "rsidtbl",
                                                 "generator",    "xmlnstbl",
                                                 "themedata",    "colorschememapping",
                                                 "latentstyles", "datastore",
                                                 "filetbl",      "bkmkstart",
                                                 "bkmkend",      "title",
                                                 "subject",      "author",
                                                 "operator",     "keywords",
                                                 "comment",      "doccomm",
                                                 "company",      "nonshppict",
                                                 "userprops",    "template",
                                                 "pgdsctbl",     "mmathPr",
                                                 "footnote",     "annotation",
                                                 "atnid",        "atnauthor",
                                                 "private",      "fchars",
                                                 "lchars",       "xe",
                                                 "tc",           "txe",
                                                 "listtext",     "pntext",
                                                 "pntxta",       "pntxtb",
                                                 "blipuid"};
    for (std::string_view w : words)
        if (w == word)
            return true;
    return false;
}

// One colour-table entry; a component that is never given stays -1.
struct RgbEntry {
    int r = -1, g = -1, b = -1; // -1: automatic colour
};

class Converter {
public:
    // Keeps a reference to the input bytes, which must outlive the Converter.
    explicit Converter(const QByteArray& in) : m_in(in) {}

    QString run()
    {
        // The base state is never popped, so state() always has an entry, even after surplus
        // closing braces.
        m_stack.push_back(GroupState{});
        // Example: a 1000-byte file may produce 8 × 1000 + 262144 = 270144 characters. The check
        // runs before each byte, so the output of the last byte can go past it.
        const qsizetype limit = MaxHtmlPerByte * m_in.size() + HtmlFloor;
        while (m_pos < m_in.size()) {
            if (m_html.size() > limit)
                throw std::length_error("The rich text makes more HTML than its size allows");
            const auto c = static_cast<unsigned char>(m_in[m_pos++]);
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            // Raw line ends are only layout in the RTF file; paragraphs come from \par or an
            // escaped line end.
            case '\r':
            case '\n':
                break;
            case '\t':
                text(u'\t');
                break;
            default:
                // Other control bytes are dropped; bytes from 0x80 are read as Windows-1252.
                if (c >= 0x20)
                    text(fromWindows1252(c));
            }
        }
        // Closes a paragraph that is still open at the end without adding an empty one, even
        // inside a skipped group.
        endParagraph(false);
        return m_html;
    }

private:
    GroupState& state() { return m_stack.back(); }

    void openGroup()
    {
        m_skipChars = 0;
        // Past MaxDepth the group's text takes the enclosing formatting, and its matching '}' only
        // decrements the counter.
        if (m_stack.size() >= MaxDepth) {
            ++m_overflow;
            return;
        }
        // The child copies the parent's formatting and skip flag but not the colour-table flag, so
        // the text of a group nested in \colortbl is skipped instead of being read as separators.
        m_stack.push_back(m_stack.back());
        m_stack.back().colourTable = false;
        // Marks the next control word as the group's first, the only place where a destination is
        // recognized.
        m_groupStart = true;
    }

    void closeGroup()
    {
        m_skipChars = 0;
        m_ignorable = false;
        m_groupStart = false;
        // Overflowed groups close first, matching the innermost braces that were never pushed.
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.size() > 1) // a surplus "}" is ignored
            m_stack.pop_back();
    }

    void controlSequence()
    {
        // A backslash at the very end of the input is dropped.
        if (m_pos >= m_in.size())
            return;
        const auto c = static_cast<unsigned char>(m_in[m_pos]);
        // Any sequence ends the group-start window; only \* passes it on to the word that follows.
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c, groupStart);
            return;
        }
        const qsizetype start = m_pos;
        // At most 32 letters form the word.
        while (m_pos < m_in.size() && isLetter(static_cast<unsigned char>(m_in[m_pos])) && m_pos - start < 32)
            ++m_pos;
        const std::string_view word(m_in.constData() + start, static_cast<std::size_t>(m_pos - start));
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        // Only the first ten digits count: in \fs12345678901 the parameter is 1234567890, and the
        // eleventh digit is passed over.
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
            if (digits < 10) // longer numbers saturate instead of overflowing
                param = param * 10 + (m_in[m_pos] - '0');
            ++digits;
            ++m_pos;
        }
        hasParam = digits > 0;
        if (negative)
            param = -param;
        // One space after a control word is its delimiter and is not text; a second space is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        // The parameter is clamped to ±2147483647 before it is narrowed to int.
        controlWord(word, hasParam, static_cast<int>(std::clamp(param, -2147483647L, 2147483647L)),
                    groupStart);
    }

    static bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    // Handles a backslash followed by a non-letter; unknown symbols are dropped.
    void controlSymbol(unsigned char c, bool groupStart)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslashes are literal text.
            text(QChar(c));
            break;
        case '~':
            text(QChar(0x00A0));
            break;
        case '_':
            text(QChar(0x2011));
            break;
        case '-': // optional hyphen: not shown
            consumeSkip();
            break;
        case '*':
            m_ignorable = true;
            // \* keeps the group-start mark, so in {\*\foo ...} the word foo counts as the group's
            // first and the whole group is skipped, whether foo is known or not.
            m_groupStart = groupStart; // the destination's word follows
            break;
        case '\r':
        case '\n':
            // An escaped line end acts like \par.
            endParagraph(true);
            break;
        case '\'':
            hexByte();
            break;
        default:
            break;
        }
    }

    // Reads up to two hex digits after \'. At the end of the input or on a non-hex character the
    // escape is dropped, the digits already read stay consumed, and the next character is read as
    // usual. Example: \'e9 gives é.
    void hexByte()
    {
        int value = 0;
        for (int i = 0; i < 2; ++i) {
            if (m_pos >= m_in.size())
                return;
            const int d = hexDigit(static_cast<unsigned char>(m_in[m_pos]));
            if (d < 0)
                return; // a truncated escape is dropped
            value = value * 16 + d;
            ++m_pos;
        }
        // Hex bytes inside the colour table are dropped.
        if (state().colourTable)
            return;
        text(fromWindows1252(static_cast<unsigned char>(value)));
    }

    static int hexDigit(unsigned char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // The order matters: destination detection comes first, then \colortbl, then colour components
    // while inside the table, and only then formatting and special characters.
    void controlWord(std::string_view w, bool hasParam, int p, bool groupStart)
    {
        GroupState& s = state();
        const bool ignorable = m_ignorable;
        m_ignorable = false;
        // The skip flag goes on the new group's own state, so the skip ends when that group's '}'
        // pops it.
        if (groupStart && (ignorable || isSkippedDestination(w))) {
            s.skip = true;
            return;
        }
        // Example: {\colortbl;\red255\green0\blue0;} leaves entry 0 automatic, entry 1 red and an
        // empty entry 2 from the last ';', so a later \cf1 gives color:#ff0000.
        if (w == "colortbl") {
            s.colourTable = true;
            s.skip = true;
            // A second colour table replaces the first.
            m_colours.clear();
            m_colours.push_back({});
            return;
        }
        if (s.colourTable) {
            RgbEntry& e = m_colours.back();
            // Each component is clamped to 0..255 and goes to the last entry, the one the next ';'
            // will close.
            const int v = std::clamp(p, 0, 255);
            if (w == "red")
                e.r = v;
            else if (w == "green")
                e.g = v;
            else if (w == "blue")
                e.b = v;
            return;
        }
        // Toggle words: \b and \b1 turn a style on, \b0 turns it off.
        const bool on = !hasParam || p != 0;
        // \sect and \page end a paragraph just as \par does.
        if (w == "par" || w == "sect" || w == "page")
            endParagraph(true);
        else if (w == "line")
            lineBreak();
        else if (w == "tab")
            text(u'\t');
        else if (w == "pard")
            s.align = Align::Left;
        else if (w == "plain")
            s.plain();
        else if (w == "b")
            s.bold = on;
        else if (w == "i")
            s.italic = on;
        else if (w == "ul")
            s.underline = on;
        else if (w == "ulnone")
            s.underline = false;
        else if (w == "fs")
            s.halfPoints = hasParam ? std::clamp(p, 0, 3276) : 0;
        else if (w == "cf")
            s.colour = std::max(0, p);
        else if (w == "ql")
            s.align = Align::Left;
        else if (w == "qc")
            s.align = Align::Centre;
        else if (w == "qr")
            s.align = Align::Right;
        else if (w == "qj")
            s.align = Align::Justify;
        else if (w == "uc")
            s.unicodeSkip = std::clamp(p, 0, 16);
        else if (w == "u" && hasParam)
            unicodeChar(p);
        else if (w == "emdash")
            text(QChar(0x2014));
        else if (w == "endash")
            text(QChar(0x2013));
        else if (w == "bullet")
            text(QChar(0x2022));
        else if (w == "lquote")
            text(QChar(0x2018));
        else if (w == "rquote")
            text(QChar(0x2019));
        else if (w == "ldblquote")
            text(QChar(0x201C));
        else if (w == "rdblquote")
            text(QChar(0x201D));
        else if (w == "emspace" || w == "enspace" || w == "qmspace")
            text(u' ');
    }

    void unicodeChar(int p)
    {
        const auto unit = static_cast<char16_t>(p < 0 ? p + 65536 : p);
        text(QChar(unit));
        // Set after text(), so the character itself is not taken as one of its replacements.
        m_skipChars = state().unicodeSkip;
    }

    // The replacement characters after \uN are counted off one by one.
    bool consumeSkip()
    {
        if (m_skipChars <= 0)
            return false;
        --m_skipChars;
        return true;
    }

    void text(QChar ch)
    {
        // Any text ends the group-start window, so a destination word must come first in its
        // group.
        m_groupStart = false;
        // Replacement characters are counted off even inside the colour table or a skipped group.
        if (consumeSkip())
            return;
        const GroupState& s = state();
        if (s.colourTable) {
            // In the colour table only ';' matters: it closes the current entry and opens the
            // next.
            if (ch == u';')
                m_colours.push_back({});
            return;
        }
        if (s.skip)
            return;
        openRun();
        // Only &, <, > and " are escaped; tabs and runs of spaces pass through, and the
        // paragraph's pre-wrap style keeps them.
        switch (ch.unicode()) {
        case u'&':
            m_html += u"&amp;";
            break;
        case u'<':
            m_html += u"&lt;";
            break;
        case u'>':
            m_html += u"&gt;";
            break;
        case u'"':
            m_html += u"&quot;";
            break;
        default:
            m_html += ch;
        }
    }

    // \line puts <br/> inside the current span, opening the paragraph if needed.
    void lineBreak()
    {
        if (state().skip)
            return;
        openRun();
        m_html += u"<br/>";
    }

    // Opens a paragraph lazily, then a span whenever the formatting differs from m_run. The
    // alignment is taken from the state at the paragraph's first character, so a \qc after text in
    // the same paragraph takes effect only from the next paragraph.
    void openRun()
    {
        const GroupState& s = state();
        if (!m_inParagraph) {
            static const char16_t* const aligns[] = {u"left", u"center", u"right", u"justify"};
            m_html += u"<p style=\"margin:0; white-space:pre-wrap; text-align:";
            m_html += QStringView(aligns[static_cast<int>(s.align)]);
            m_html += u"\">";
            m_inParagraph = true;
            m_runOpen = false;
        }
        if (m_runOpen && m_run.sameRun(s))
            return;
        if (m_runOpen)
            m_html += u"</span>";
        m_run = s;
        m_runOpen = true;
        m_html += u"<span style=\"";
        m_html += s.bold ? u"font-weight:bold;" : u"font-weight:normal;";
        if (s.italic)
            m_html += u"font-style:italic;";
        if (s.underline)
            m_html += u"text-decoration:underline;";
        if (s.halfPoints > 0)
            m_html += QStringLiteral("font-size:%1pt;").arg(s.halfPoints / 2.0, 0, 'g', 6);
        if (s.colour > 0 && s.colour < static_cast<int>(m_colours.size())) {
            const RgbEntry& e = m_colours[static_cast<std::size_t>(s.colour)];
            // Components that were never given are written as 00, so red 255 alone gives #ff0000;
            // an entry with no component set adds no colour.
            if (e.r >= 0 || e.g >= 0 || e.b >= 0)
                m_html += QStringLiteral("color:#%1%2%3;")
                              .arg(std::max(e.r, 0), 2, 16, QChar(u'0'))
                              .arg(std::max(e.g, 0), 2, 16, QChar(u'0'))
                              .arg(std::max(e.b, 0), 2, 16, QChar(u'0'));
        }
        m_html += u"\">";
    }

    // explicitEnd is true for \par, \sect, \page and escaped line ends, and false only for the
    // final call from run().
    void endParagraph(bool explicitEnd)
    {
        // Paragraph marks inside skipped destinations, such as headers, are ignored.
        if (state().skip && explicitEnd)
            return;
        if (!m_inParagraph) {
            if (explicitEnd) // an empty paragraph still takes one line
                m_html += u"<p style=\"-qt-paragraph-type:empty; margin:0\"><br/></p>\n";
            return;
        }
        if (m_runOpen)
            m_html += u"</span>";
        m_html += u"</p>\n";
        m_inParagraph = false;
        m_runOpen = false;
    }

    const QByteArray& m_in;
    qsizetype m_pos = 0;
    std::vector<GroupState> m_stack;
    std::size_t m_overflow = 0;
    std::vector<RgbEntry> m_colours;
    bool m_groupStart = false;
    bool m_ignorable = false;
    int m_skipChars = 0;
    bool m_inParagraph = false;
    bool m_runOpen = false;
    GroupState m_run;
    QString m_html;
};

} // namespace

QString convert(const QByteArray& rtf)
{
    // Each call builds a fresh Converter; run() throws std::length_error when the output outgrows
    // the cap.
    return Converter(rtf).run();
}

} // namespace RtfToHtml
