#pragma once

#include "platform/TextDecoding.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <optional>

// Any bytes as a text file from outside: the text, or nothing when the bytes are no text,
// whose error must then name a line the bytes have.
inline std::optional<QString> fuzzText(const QByteArray& bytes)
{
    try {
        return TextDecoding::decode(bytes);
    } catch (const ETextEncodingError& e) {
        if (e.line() < 1 || e.line() > bytes.count('\n') + 1)
            std::abort();
        return std::nullopt;
    }
}
