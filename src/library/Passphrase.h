#pragma once

#include <QString>

// The passphrase of the data-file key is a setting: the environment variable
// ZELVORA_PASSPHRASE, or "KT580917" when it is unset or empty. Read it once where the
// form or a tool is made and hand it to the CellCodec. Any thread.
namespace Passphrase {

QString fromEnvironment();

} // namespace Passphrase
