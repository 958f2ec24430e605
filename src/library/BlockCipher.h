#pragma once

#include "library/KeyDigest.h"

#include <QtGlobal>

#include <array>
#include <tuple>
#include <utility>

// The 64-bit block cipher of the data files, keyed with a DataKey.
//
// It is built like Blowfish (an 18-word P-array and four S-boxes scheduled from the key
// by encrypting a zero block over and over), but its block operation computes the round
// function once for each half on entry, F0 = F(W0) and F1 = F(W1), and uses those in every
// round; the halves are not exchanged at the end. Each of F0 and F1 is thus xored in an
// even number of times and cancels out, so encryption and decryption both come down to
//     W0 ^= E0, W1 ^= E1,
// E0 being the xor of P[0], P[2], ..., P[16] and E1 that of P[1], P[3], ..., P[17]. The
// S-boxes never reach a result, and this class keeps only the P-array.
// Immutable after construction; any thread.
class BlockCipher {
public:
    // The P-array before the key enters it (the hexadecimal digits of pi).
    static constexpr std::array<quint32, 18> InitialP = {
        0x243F6A88u, 0x85A308D3u, 0x13198A2Eu, 0x03707344u, 0xA4093822u, 0x299F31D0u,
        0x082EFA98u, 0xEC4E6C89u, 0x452821E6u, 0x38D01377u, 0xBE5466CFu, 0x34E90C6Cu,
        0xC0AC29B7u, 0xC97C50DDu, 0x3F84D5B5u, 0xB5470917u, 0x9216D5D9u, 0x8979FB1Bu};

    explicit BlockCipher(const DataKey& key);

    const DataKey& key() const { return m_key; }
    // The P-array after the key schedule.
    const std::array<quint32, 18>& pArray() const { return m_p; }

    void encrypt(quint32& w0, quint32& w1) const
    {
        w0 ^= m_e0;
        w1 ^= m_e1;
    }
    void decrypt(quint32& w0, quint32& w1) const { encrypt(w0, w1); }

private:
    DataKey m_key;
    std::array<quint32, 18> m_p;
    quint32 m_e0 = 0;
    quint32 m_e1 = 0;
};
