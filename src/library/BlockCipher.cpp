#include "library/BlockCipher.h"

namespace {

// The xor of the even and of the odd P-array words: what one block operation xors into
// W0 and W1.
std::pair<quint32, quint32> blockMask(const std::array<quint32, 18>& p)
{
    quint32 e0 = 0, e1 = 0;
    for (size_t i = 0; i < p.size(); i += 2) {
        e0 ^= p[i];
        e1 ^= p[i + 1];
    }
    return {e0, e1};
}

} // namespace

BlockCipher::BlockCipher(const DataKey& key) : m_key(key), m_p(InitialP)
{
    size_t k = 0;
    for (quint32& word : m_p) {
        quint32 data = 0;
        for (int b = 0; b < 4; ++b) {
            data = (data << 8) | key[k];
            k = (k + 1) % key.size();
        }
        word ^= data;
    }
    // The zero block encrypted again and again refills the P-array, each time with the
    // P-array as it then is. The chain goes on through the S-boxes, which changes no
    // P-array word and so nothing the block operation computes.
    quint32 w0 = 0, w1 = 0;
    for (size_t i = 0; i < m_p.size(); i += 2) {
        const auto [e0, e1] = blockMask(m_p);
        w0 ^= e0;
        w1 ^= e1;
        m_p[i] = w0;
        m_p[i + 1] = w1;
    }
    std::tie(m_e0, m_e1) = blockMask(m_p);
}
