/*
 * Uses the codec's default passphrase whenever the variable's value is empty.
 */
#include "library/Passphrase.h"

#include "library/CellCodec.h"

namespace Passphrase {

QString fromEnvironment()
{
    const QString value = qEnvironmentVariable("ZELVORA_PASSPHRASE");
    return value.isEmpty() ? CellCodec::defaultPassphrase() : value;
}

} // namespace Passphrase
