/*
 * Checks CellCodec and BlockCipher against known answers, an independent round-by-round model and
 * malformed input. A codec whose clock always returns zero gives repeatable cipher texts, so
 * answers and lengths can be compared exactly. RoundByRound rebuilds the key schedule and the
 * block transform from the initial P array. For every random key it must produce the same P array
 * and the same blocks as BlockCipher. The other tests cover round trips up to 25 bytes, the cell
 * code page, the two error types with their messages, wrong keys and random input.
 */
#include "library/CellCodec.h"
#include "library/BlockCipher.h"
#include "library/KeyDigest.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

// Fixing the clock at zero leaves the text as the only varying input, so equal texts give equal
// cipher texts. The millisecond test shows that a changing clock value changes the output.
CellCodec fixedCodec(QString passphrase = CellCodec::defaultPassphrase())
{
    return CellCodec(std::move(passphrase), [] { return 0u; });
}

// Reads exactly 16 key bytes and shows them as lowercase hex pairs split by spaces, the form the
// known answers use.
QByteArray hex(const DataKey& key)
{
    return QByteArray(reinterpret_cast<const char*>(key.data()), 16).toHex(' ');
}

// The block cipher computed round by round, with S-boxes and the full key schedule
// through them. The S-boxes start from arbitrary values: the result must not depend on them.
class RoundByRound {
public:
    RoundByRound(const DataKey& key, std::uint32_t sboxSeed)
    {
        std::mt19937 rng(sboxSeed);
        for (auto& box : m_s)
            for (quint32& v : box)
                v = rng();
        // The key is XORed in four bytes per word, most significant first, cycling over its 16
        // bytes. The 18 words therefore take 72 key bytes, four and a half passes.
        m_p = BlockCipher::InitialP;
        size_t k = 0;
        for (quint32& word : m_p) {
            quint32 data = 0;
            for (int b = 0; b < 4; ++b, k = (k + 1) % 16)
                data = (data << 8) | key[k];
            word ^= data;
        }
        // A zero block is encrypted again and again, and each output replaces the next pair and
        // feeds the next encryption. The S-boxes are filled only after the P array is finished, so
        // filling them cannot change it.
        quint32 l = 0, r = 0;
        for (size_t i = 0; i < 18; i += 2) {
            encrypt(l, r);
            m_p[i] = l;
            m_p[i + 1] = r;
        }
        for (auto& box : m_s)
            for (size_t i = 0; i < 256; i += 2) {
                encrypt(l, r);
                box[i] = l;
                box[i + 1] = r;
            }
    }

    const std::array<quint32, 18>& pArray() const { return m_p; }

    // Each half goes through f once, before any XOR. Each result is XORed into the other half
    // eight times (i = 1, 3, ..., 15), so the f terms cancel. w0 ends XORed with P[0], P[2], ...,
    // P[16] and w1 with P[1], P[3], ..., P[17], which is why the S-box values cannot matter.
    void encrypt(quint32& w0, quint32& w1) const
    {
        const quint32 f0 = f(w0), f1 = f(w1);
        w0 ^= m_p[0];
        for (size_t i = 1; i <= 15; i += 2) {
            w1 ^= m_p[i] ^ f0;
            w0 ^= m_p[i + 1] ^ f1;
        }
        w1 ^= m_p[17];
    }

    // Uses the same P words in reverse order. As in encrypt, f0 and f1 enter eight times each and
    // cancel, so this undoes encrypt.
    void decrypt(quint32& w0, quint32& w1) const
    {
        const quint32 f0 = f(w0), f1 = f(w1);
        w1 ^= m_p[17];
        for (size_t i = 16; i >= 2; i -= 2) {
            w0 ^= m_p[i] ^ f1;
            w1 ^= m_p[i - 1] ^ f0;
        }
        w0 ^= m_p[0];
    }

private:
    quint32 f(quint32 x) const
    {
        return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 255]) ^ m_s[2][(x >> 8) & 255]) + m_s[3][x & 255];
    }

    std::array<quint32, 18> m_p{};
    std::array<std::array<quint32, 256>, 4> m_s{};
};

// The cipher text of the empty text with the first block (0, 0), whose last block is
// stored as its plain value; byte 15 is the count byte.
QByteArray emptyCipherWithCount(unsigned char count)
{
    QByteArray bytes = QByteArray::fromBase64("rozaQDHRCuIAAAAAAAAAAA==");
    bytes[15] = static_cast<char>(count);
    return bytes.toBase64();
}

} // namespace

TEST(CellCodec, KnownAnswers)
{
    // The default codec's data key must equal this digest too. With the clock at zero, the three
    // cipher texts share the same opening characters. EncryptCell gives exactly what EncryptString
    // gives for this ASCII text.
    EXPECT_EQ(hex(KeyDigest::GenerateKey("KT580917")), "29 6f f2 d3 6c ed b8 15 02 9e 91 bb de 8e bb 62");

    CellCodec codec = fixedCodec();
    EXPECT_EQ(hex(codec.dataKey()), "29 6f f2 d3 6c ed b8 15 02 9e 91 bb de 8e bb 62");
    EXPECT_EQ(codec.EncryptString("", codec.dataKey()), "rozaQDHRCuIAAAAAAAAAAA==");
    EXPECT_EQ(codec.EncryptString("abcdefgh", codec.dataKey()), "rozaQDHRCuJhYmNkZWZnaM/uuSRUt22K");
    EXPECT_EQ(codec.EncryptString("1000.00", codec.dataKey()), "rozaQDHRCuIxMDAwLjAwBw==");
    EXPECT_EQ(codec.EncryptCell(u"1000.00"_qs), u"rozaQDHRCuIxMDAwLjAwBw=="_qs);
}

TEST(CellCodec, ClosedFormAgreesWithRoundByRound)
{
    std::mt19937 rng(580917);
    // Forty random keys, each with its own S-box seed from the same generator, and fifty random
    // blocks per key. Both implementations must encrypt each block alike and decrypt it back to
    // its plain words.
    for (int trial = 0; trial < 40; ++trial) {
        DataKey key;
        for (quint8& b : key)
            b = static_cast<quint8>(rng());
        const BlockCipher cipher(key);
        const RoundByRound reference(key, rng());
        ASSERT_EQ(cipher.pArray(), reference.pArray());
        for (int block = 0; block < 50; ++block) {
            const quint32 w0 = rng(), w1 = rng();
            quint32 a0 = w0, a1 = w1, b0 = w0, b1 = w1;
            cipher.encrypt(a0, a1);
            reference.encrypt(b0, b1);
            ASSERT_EQ(std::pair(a0, a1), std::pair(b0, b1));
            cipher.decrypt(a0, a1);
            reference.decrypt(b0, b1);
            ASSERT_EQ(std::pair(a0, a1), std::pair(w0, w1));
            ASSERT_EQ(std::pair(b0, b1), std::pair(w0, w1));
        }
    }
}

TEST(CellCodec, RoundTripsEveryLengthWithTheCipherTextLengthOfItsBlocks)
{
    CellCodec codec = fixedCodec();
    const DataKey& key = codec.dataKey();
    QByteArray plain;
    for (int n = 0; n <= 25; ++n) {
        const QByteArray cipher = codec.EncryptString(plain, key);
        // Worked example: n = 0 to 7 gives 16 bytes and n = 8 gives 24. Base64 then takes (16 + 2)
        // / 3 * 4 = 24 and (24 + 2) / 3 * 4 = 32 characters, as the checks after the loop confirm.
        const qsizetype cipherBytes = 8 * (n / 8 + 2);
        EXPECT_EQ(cipher.size(), (cipherBytes + 2) / 3 * 4) << n;
        EXPECT_EQ(codec.DecryptString(cipher, key), plain) << n;
        // From n = 16 the value passes 0xFF and wraps in the char cast, so zero and other low
        // bytes are covered too.
        plain.append(static_cast<char>(0xF0 + n)); // bytes above 0x7F too
    }
    EXPECT_EQ(codec.EncryptString("1234567", key).size(), 24);
    EXPECT_TRUE(codec.EncryptString("", key).endsWith("=="));
    EXPECT_EQ(codec.EncryptString("12345678", key).size(), 32);
    EXPECT_FALSE(codec.EncryptString("12345678", key).contains('='));
}

TEST(CellCodec, EachMillisecondEncryptsDifferentlyAndAllDecryptAlike)
{
    quint32 now = 1000;
    CellCodec codec(CellCodec::defaultPassphrase(), [&now] { return now++; });
    const QString a = codec.EncryptCell(u"Kopfschmerz, akut"_qs);
    const QString b = codec.EncryptCell(u"Kopfschmerz, akut"_qs);
    EXPECT_NE(a, b);
    EXPECT_EQ(codec.DecryptCell(a), u"Kopfschmerz, akut"_qs);
    EXPECT_EQ(codec.DecryptCell(b), u"Kopfschmerz, akut"_qs);
    // Base64 output contains none of these characters, so a cell never holds a separator, quote or
    // line break.
    for (const QString& c : {a, b})
        for (QChar ch : u",\"|\r\n"_qs)
            EXPECT_FALSE(c.contains(ch));
}

TEST(CellCodec, CellsKeepWhatTheCodePageHoldsAndLoseTheRest)
{
    CellCodec codec = fixedCodec();
    EXPECT_EQ(codec.DecryptCell(codec.EncryptCell(u"Café €5 — “ok”"_qs)), u"Café €5 — “ok”"_qs);
    // Worked example: Ā, 中 and the two-unit 😀 are three characters the code page lacks, and each
    // comes back as one '?'.
    EXPECT_EQ(codec.DecryptCell(codec.EncryptCell(u"Ā中😀"_qs)), u"???"_qs);
    EXPECT_EQ(codec.DecryptCell(codec.EncryptCell(u"line 1\r\nline 2"_qs)), u"line 1\r\nline 2"_qs);
}

TEST(CellCodec, MalformedCipherTextsFailWithTheirMessages)
{
    CellCodec codec = fixedCodec();
    const QString good = u"rozaQDHRCuIxMDAwLjAwBw=="_qs;
    struct Case {
        const char* what;
        QString text;
        bool base64Error; // else ECipherException
    };
    // Structural faults raise ECipherException: empty text, a single block, a length not a
    // multiple of four, a cut group or a count byte above 7. Characters outside the alphabet and a
    // misplaced '=' raise EBase64Error.
    const Case cases[] = {
        {"empty", u""_qs, false},
        {"one block only", u"rozaQDHRCuI="_qs, false},
        {"line break", good + u"\r\n"_qs, true},
        {"line break inside", good.left(8) + u'\n' + good.mid(9), true},
        {"space", good.left(4) + u' ' + good.mid(5), true},
        {"non-ASCII", u"é"_qs + good.mid(1), true},
        {"unrepresentable", u"Ā"_qs + good.mid(1), true},
        {"'-' between '+' and 'z'", good.left(4) + u'-' + good.mid(5), true},
        {"'.' between '+' and 'z'", good.left(4) + u'.' + good.mid(5), true},
        {"'_' between '+' and 'z'", good.left(4) + u'_' + good.mid(5), true},
        {"'=' opening a group", u"===="_qs + good.mid(4), true},
        {"'=' second in a group", u"r==="_qs + good.mid(4), true},
        {"length not a multiple of four", good.chopped(1), false},
        {"last group cut", good + u"AB"_qs, false},
        {"count byte 8", QString::fromLatin1(emptyCipherWithCount(8)), false},
        {"count byte 255", QString::fromLatin1(emptyCipherWithCount(255)), false},
    };
    for (const Case& c : cases) {
        try {
            codec.DecryptCell(c.text);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EBase64Error& e) {
            EXPECT_TRUE(c.base64Error) << c.what;
            EXPECT_STREQ(e.what(), "Invalid Base64 Character") << c.what;
        } catch (const ECipherException& e) {
            EXPECT_FALSE(c.base64Error) << c.what;
            EXPECT_STREQ(e.what(), "Invalid file format") << c.what;
        }
    }
}

TEST(CellCodec, LastBlockCountUpToSevenAndBytesAfterTheLastWholeBlock)
{
    CellCodec codec = fixedCodec();
    // Count 7 is the largest accepted. The last block then keeps seven bytes, here the zeros
    // stored before the count byte.
    EXPECT_EQ(codec.DecryptString(emptyCipherWithCount(7), codec.dataKey()), QByteArray(7, '\0'));

    const QByteArray cipher = QByteArray::fromBase64(codec.EncryptString("abcdefghij", codec.dataKey()));
    // Ten bytes give 24 cipher bytes. One to seven extra bytes, short of a whole block, are
    // ignored.
    for (int extra = 1; extra < 8; ++extra) {
        const QByteArray longer = (cipher + QByteArray(extra, '\x5A')).toBase64();
        EXPECT_EQ(codec.DecryptString(longer, codec.dataKey()), "abcdefghij") << extra;
    }
}

TEST(CellCodec, AWrongKeyGivesOtherBytesOrAnInvalidCountButNeverThePlainText)
{
    // With another key the last block's count byte comes out xored with a value fixed by
    // the two keys: for most keys it exceeds 7 and every cell fails with "Invalid file
    // format"; for the others every cell decrypts to other bytes.
    CellCodec writer = fixedCodec();
    QStringList cipherTexts;
    for (int i = 0; i < 16; ++i)
        cipherTexts.append(writer.EncryptCell(u"Program %1 of the library"_qs.arg(i).left(10 + i)));
    int otherBytes = 0, invalid = 0;
    for (int k = 0; k < 100; ++k) {
        CellCodec reader = fixedCodec(u"wrong%1"_qs.arg(k));
        for (int i = 0; i < cipherTexts.size(); ++i) {
            try {
                EXPECT_NE(reader.DecryptCell(cipherTexts[i]),
                          u"Program %1 of the library"_qs.arg(i).left(10 + i));
                ++otherBytes;
            } catch (const ECipherException& e) {
                EXPECT_STREQ(e.what(), "Invalid file format");
                ++invalid;
            }
        }
    }
    EXPECT_GT(otherBytes, 0);
    EXPECT_GT(invalid, otherBytes);
}

TEST(CellCodec, RandomTextsNeverCrashTheDecoder)
{
    CellCodec codec = fixedCodec();
    std::mt19937 rng(17);
    const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    // Odd rounds draw from the Base64 alphabet and even rounds take any byte, with lengths 0 to
    // 63. Only ECipherException and EBase64Error may leave the decoder; anything else fails the
    // test.
    for (int i = 0; i < 2000; ++i) {
        QByteArray text(static_cast<qsizetype>(rng() % 64), Qt::Uninitialized);
        for (char& c : text)
            c = i % 2 ? alphabet[static_cast<qsizetype>(rng() % alphabet.size())] : static_cast<char>(rng());
        try {
            codec.DecryptString(text, codec.dataKey());
        } catch (const ECipherException&) {
        } catch (const EBase64Error&) {
        }
    }
}
