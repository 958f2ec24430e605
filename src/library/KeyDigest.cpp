/*
 * Derives the 16-byte data key from a passphrase. Digest XORs each byte into two places: a
 * 256-byte array at a rotating index, and four 32-bit key words. The key words are stirred after
 * every eighth byte, and pad() completes the last group of eight. finish() keys a MixingCipher
 * with the key words, encrypts the 256-byte array as sixteen 16-byte blocks, and returns the first
 * 16 bytes. Every shift, byte order and word order here decides the key that a passphrase yields,
 * so changing any of them changes which files can be read.
 */
#include "library/KeyDigest.h"

#include <algorithm>
#include <utility>

namespace {

// The number of rounds of the mixing cipher, one subkey per round.
constexpr int Rounds = 8;

// The eight-line stir shared by the key-word mix and the mixing cipher. Line 7 shifts d,
// not c; the files depend on it.
// clang-format off
void stir(quint32& a, quint32& b, quint32& c, quint32& d)
{
    a += d; d += a; a ^= a >> 7;
    b += a; a += b; b ^= b << 13;
    c += b; b += c; c ^= c >> 17;
    d += c; c += d; d ^= d << 9;
    a += d; d += a; a ^= a >> 3;
    b += a; a += b; b ^= b << 7;
    c += b; b += c; c ^= d >> 15;
    d += c; c += d; d ^= d << 11;
}
// clang-format on

quint32 loadLE(const quint8* p)
{
    // Bytes are read little-endian, so the words are the same on any host byte order.
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

void storeLE(quint8* p, quint32 w)
{
    p[0] = static_cast<quint8>(w);
    p[1] = static_cast<quint8>(w >> 8);
    p[2] = static_cast<quint8>(w >> 16);
    p[3] = static_cast<quint8>(w >> 24);
}

struct Subkey {
    quint32 k0, k1;
};

// The 128-bit mixing cipher, encrypt direction, keyed by the four key words.
class MixingCipher {
public:
    explicit MixingCipher(const std::array<quint32, 4>& key)
    {
        // Each seed word g expands the four key words into subkeys 4g to 4g+3. The key words are
        // interleaved with the seed, run through eight rounds of the schedule, and the eight
        // resulting words are paired.
        for (int g = 0; g < 4; ++g) {
            const quint32 s = KeyDigest::SeedWords[static_cast<size_t>(g)];
            quint32 a = key[0], b = s, c = key[1], d = s, e = key[2], f = s, h7 = key[3], h = s;
            // clang-format off
            for (int round = 0; round < 8; ++round) {
                a ^= b << 11; d += a; b += c;
                b ^= c >> 2;  e += b; c += d;
                c ^= d << 8;  f += c; d += e;
                d ^= e >> 16; h7 += d; e += f;
                e ^= f << 10; h += e; f += h7;
                f ^= h7 >> 4; a += f; h7 += h;
                h7 ^= h << 8; b += h7; h += a;
                h ^= a >> 9;  c += h; a += b;
            }
            // clang-format on
            m_subkeys[static_cast<size_t>(4 * g + 0)] = {a, b};
            m_subkeys[static_cast<size_t>(4 * g + 1)] = {c, d};
            m_subkeys[static_cast<size_t>(4 * g + 2)] = {e, f};
            m_subkeys[static_cast<size_t>(4 * g + 3)] = {h7, h};
        }
    }

    // Encrypts 16 bytes in place.
    void encrypt(quint8* block) const
    {
        quint32 r0 = loadLE(block), r1 = loadLE(block + 4);
        quint32 l0 = loadLE(block + 8), l1 = loadLE(block + 12);
        // Each round stirs the right half (r0, r1) with the round's subkey twice, swapping the
        // pairs in between. The result is XORed into the left half, and then the halves trade
        // places.
        for (int r = 0; r < Rounds; ++r) {
            const Subkey& k = m_subkeys[static_cast<size_t>(r)];
            quint32 a = r0, b = k.k0, c = r1, d = k.k1;
            stir(a, b, c, d);
            std::swap(a, c);
            std::swap(b, d);
            stir(a, b, c, d);
            const quint32 n0 = l0 ^ a ^ b, n1 = l1 ^ c ^ d;
            l0 = r0;
            l1 = r1;
            r0 = n0;
            r1 = n1;
        }
        // The left half is written first, the reverse of the order in which the halves were read.
        storeLE(block, l0);
        storeLE(block + 4, l1);
        storeLE(block + 8, r0);
        storeLE(block + 12, r1);
    }

private:
    std::array<Subkey, 16> m_subkeys{};
};

class Digest {
public:
    Digest()
    {
        for (int i = 0; i < 256; ++i)
            m_digest[static_cast<size_t>(i)] = KeyDigest::digestTableByte(i);
        m_key.fill(KeyDigest::InitialKeyWord);
    }

    void absorb(quint8 x)
    {
        // The index wraps at 256, so a passphrase longer than 256 bytes XORs again over earlier
        // digest bytes.
        m_digest[static_cast<size_t>(m_digestIndex)] ^= x;
        m_digestIndex = (m_digestIndex + 1) % 256;
        // m_keyIndex, from 0 to 7, puts the byte in word m_keyIndex/4 at byte m_keyIndex%4, so
        // only words 0 and 1 take bytes. For example, index 5 goes to bits 8 to 15 of word 1.
        m_key[static_cast<size_t>(m_keyIndex / 4)] ^= quint32(x) << (8 * (m_keyIndex % 4));
        if (++m_keyIndex == 8) {
            mixKeyWords();
            m_keyIndex = 0;
        }
    }

    void pad()
    {
        // Pads with 0x01 and then zeros up to the next multiple of eight bytes. When the count is
        // already a multiple of eight, a full eight-byte group is added, so padding always ends
        // with a mix of the key words.
        const int count = 8 - m_keyIndex;
        for (int i = 0; i < count; ++i)
            absorb(i == 0 ? 0x01 : 0x00);
    }

    DataKey finish()
    {
        const MixingCipher cipher(m_key);
        // m_digest holds 256 bytes, so sixteen blocks are encrypted in place before the first 16
        // bytes are copied into the key.
        for (size_t offset = 0; offset < m_digest.size(); offset += 16)
            cipher.encrypt(m_digest.data() + offset);
        DataKey key{};
        std::copy_n(m_digest.begin(), key.size(), key.begin());
        return key;
    }

private:
    void mixKeyWords()
    {
        // The words go into the stir in reverse order and come back in order, which also reverses
        // their positions in m_key.
        quint32 a = m_key[3], b = m_key[2], c = m_key[1], d = m_key[0];
        for (int i = 0; i < 4; ++i)
            stir(a, b, c, d);
        m_key = {a, b, c, d};
    }

    int m_digestIndex = 0;
    std::array<quint8, 256> m_digest{};
    int m_keyIndex = 0;
    std::array<quint32, 4> m_key{};
};

} // namespace

namespace KeyDigest {

DataKey GenerateKey(QByteArrayView passphrase)
{
    Digest digest;
    for (const char ch : passphrase)
        digest.absorb(static_cast<quint8>(ch));
    digest.pad();
    return digest.finish();
}

} // namespace KeyDigest
