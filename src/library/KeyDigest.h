#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>

// The 16-byte key of the data files.
using DataKey = std::array<quint8, 16>;

// Derives the data-file key from a passphrase: the bytes are absorbed into a 256-byte
// digest and four key words, the digest is then encrypted with a 128-bit mixing cipher
// keyed by those words, and its first bytes are the key. Pure functions; any thread.
namespace KeyDigest {

// The key of a passphrase given as single-byte (Windows-1252) text.
DataKey GenerateKey(QByteArrayView passphrase);

// The fixed values every build that shares the files must use.
constexpr quint32 InitialKeyWord = 0x6A09E667u;
constexpr std::array<quint32, 4> SeedWords = {0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au, 0x510E527Fu};
// Byte i of the starting digest.
constexpr quint8 digestTableByte(int i)
{
    return static_cast<quint8>((i * 167 + 13) & 0xFF);
}

} // namespace KeyDigest
