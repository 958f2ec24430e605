// Fuzzes the cell codec: any text decrypts or fails with the codec's own errors, any bytes
// come back unchanged through encryption and decryption, any passphrase gives a key.

#include "library/CellCodec.h"
#include "library/KeyDigest.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CellCodec codec(CellCodec::defaultPassphrase(), [] { return 0x9E3779B9u; });
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        codec.DecryptString(bytes, codec.dataKey());
    } catch (const ECipherException&) {
    } catch (const EBase64Error&) {
    }
    if (codec.DecryptString(codec.EncryptString(bytes, codec.dataKey()), codec.dataKey()) != bytes)
        std::abort();

    const DataKey key = KeyDigest::GenerateKey(bytes.first(std::min<qsizetype>(bytes.size(), 64)));
    if (codec.DecryptString(codec.EncryptString(bytes, key), key) != bytes)
        std::abort();
    return 0;
}
