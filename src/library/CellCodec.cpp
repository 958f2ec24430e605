/*
 * Turns cell texts into one line of Base64 cipher text and back. A cell is first converted to
 * Windows-1252 bytes. Those bytes are cut into 8-byte blocks, each read as two little-endian words
 * and chained by xor to the previous cipher block. The chain opens with a block read from the tick
 * source and closes with a block holding the leftover bytes and their count. Both directions get
 * their BlockCipher from cipherFor, which keeps the schedule of the last key used.
 */
#include "library/CellCodec.h"

#include "platform/TickCount.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <array>

namespace {

// One block is two 32-bit words.
constexpr int BlockSize = 8;

const char* const InvalidFormat = "Invalid file format";
const char* const InvalidCharacter = "Invalid Base64 Character";

// Little-endian: the bytes 01 02 03 04 give 0x04030201.
quint32 loadLE(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

void storeLE(char* p, quint32 w)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>(w >> (8 * i));
}

struct Block {
    quint32 w0 = 0, w1 = 0;

    static Block read(const char* p) { return {loadLE(p), loadLE(p + 4)}; }
    void write(char* p) const
    {
        storeLE(p, w0);
        storeLE(p + 4, w1);
    }
    Block operator^(const Block& o) const { return {w0 ^ o.w0, w1 ^ o.w1}; }
};

// Value of each Base64 digit; Padding for "=", Invalid for the rest.
constexpr int Invalid = -1;
constexpr int Padding = -2;

// Built at compile time: 'A' maps to 0, '/' to 63, '=' to Padding, and every other byte to
// Invalid.
constexpr std::array<int, 256> makeDigits()
{
    std::array<int, 256> t{};
    for (int& v : t)
        v = Invalid;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(alphabet[i])] = i;
    t['='] = Padding;
    return t;
}
constexpr std::array<int, 256> Digits = makeDigits();

// RFC 4648 Base64 in groups of four: a group whose third character is "=" yields one
// byte, one whose fourth is "=" two, any other three.
QByteArray decodeBase64(QByteArrayView text)
{
    // The characters are checked before the length, so a bad character raises EBase64Error even
    // when the length is also wrong.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int v = Digits[static_cast<unsigned char>(text[i])];
        if (v == Invalid || (v == Padding && i % 4 < 2))
            throw EBase64Error(InvalidCharacter);
    }
    if (text.size() % 4 != 0)
        throw ECipherException(InvalidFormat);

    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    for (qsizetype i = 0; i < text.size(); i += 4) {
        const auto digit = [&](int k) {
            const int v = Digits[static_cast<unsigned char>(text[i + k])];
            // Padding counts as zero bits; the tests on text[i + 2] and text[i + 3] below decide
            // how many bytes are kept.
            return static_cast<quint32>(v < 0 ? 0 : v);
        };
        // For "QQ==": Q is 16, so bits is 0x410000, the byte 0x41 is appended, and the '=' in
        // third place stops the group there.
        const quint32 bits = (digit(0) << 18) | (digit(1) << 12) | (digit(2) << 6) | digit(3);
        out.append(static_cast<char>(bits >> 16));
        if (text[i + 2] == '=')
            continue;
        out.append(static_cast<char>(bits >> 8));
        if (text[i + 3] == '=')
            continue;
        out.append(static_cast<char>(bits));
    }
    return out;
}

} // namespace

QString CellCodec::defaultPassphrase()
{
    return QStringLiteral("KT580917");
}

// An empty TickSource falls back to the platform millisecond counter.
CellCodec::CellCodec(QString passphrase, TickSource ticks)
    : m_passphrase(std::move(passphrase)),
      m_ticks(ticks ? std::move(ticks) : TickSource(&TickCount::milliseconds))
{
    GenerateKey();
}

void CellCodec::GenerateKey()
{
    m_dataKey = KeyDigest::GenerateKey(Windows1252::fromUnicode(m_passphrase));
}

// The schedule is rebuilt only when the key differs from the last one, so a batch of cells under
// one key schedules it once.
const BlockCipher& CellCodec::cipherFor(const DataKey& key)
{
    if (!m_cipher || m_cipher->key() != key)
        m_cipher.emplace(key);
    return *m_cipher;
}

QByteArray CellCodec::EncryptString(QByteArrayView bytes, const DataKey& key)
{
    const BlockCipher& cipher = cipherFor(key);
    const auto encrypt = [&](Block b) {
        cipher.encrypt(b.w0, b.w1);
        return b;
    };
    // For 13 bytes, whole is 1 and rest is 5, so the output holds 24 cipher bytes, which become 32
    // Base64 characters.
    const qsizetype whole = bytes.size() / BlockSize;
    const qsizetype rest = bytes.size() % BlockSize;
    QByteArray out(BlockSize * (whole + 2), Qt::Uninitialized);
    char* p = out.data();

    // Two tick reads make the opening block, so the same text gives other cipher text in another
    // millisecond.
    Block first;
    first.w0 = m_ticks();
    first.w1 = m_ticks();
    Block chain = encrypt(first);
    chain.write(p);
    p += BlockSize;

    // Each plain block is xored with the previous cipher block and then encrypted; the first is
    // chained to the encrypted tick block.
    for (qsizetype i = 0; i < whole; ++i) {
        chain = encrypt(Block::read(bytes.data() + i * BlockSize) ^ chain);
        chain.write(p);
        p += BlockSize;
    }

    // The leftover bytes are zero-padded, with their count (0 to 7) in byte 7; when rest is 0 the
    // block carries only the count.
    char last[BlockSize] = {};
    std::copy_n(bytes.data() + whole * BlockSize, rest, last);
    last[BlockSize - 1] = static_cast<char>(rest);
    encrypt(Block::read(last) ^ chain).write(p);

    return out.toBase64();
}

QByteArray CellCodec::DecryptString(QByteArrayView text, const DataKey& key)
{
    const QByteArray data = decodeBase64(text);
    // Anything shorter cannot hold both the opening block and the count block.
    if (data.size() < 2 * BlockSize)
        throw ECipherException(InvalidFormat);
    const BlockCipher& cipher = cipherFor(key);
    const auto decrypt = [&](Block b) {
        cipher.decrypt(b.w0, b.w1);
        return b;
    };
    // Integer division drops any bytes after the last whole block.
    const qsizetype blocks = data.size() / BlockSize;
    QByteArray out(BlockSize * (blocks - 2), Qt::Uninitialized);
    const char* in = data.constData();

    Block chain = Block::read(in);
    // Only the middle blocks are decoded here; each is xored with the stored cipher block before
    // it, which is what the encryptor chained to.
    for (qsizetype i = 1; i + 1 < blocks; ++i) {
        const Block stored = Block::read(in + i * BlockSize);
        (decrypt(stored) ^ chain).write(out.data() + (i - 1) * BlockSize);
        chain = stored;
    }

    char last[BlockSize];
    (decrypt(Block::read(in + (blocks - 1) * BlockSize)) ^ chain).write(last);
    const auto count = static_cast<unsigned char>(last[BlockSize - 1]);
    // A count of 8 or more cannot come from EncryptString, since rest is always below BlockSize.
    if (count >= BlockSize)
        throw ECipherException(InvalidFormat);
    out.append(last, count);
    return out;
}

QString CellCodec::EncryptCell(const QString& text)
{
    // Base64 output is ASCII, so reading it as Latin-1 keeps every character.
    return QString::fromLatin1(EncryptString(Windows1252::fromUnicode(text), m_dataKey));
}

QString CellCodec::DecryptCell(const QString& text)
{
    return Windows1252::toUnicode(DecryptString(Windows1252::fromUnicode(text), m_dataKey));
}
