#pragma once

#include "library/BlockCipher.h"
#include "library/KeyDigest.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

// A cipher text that cannot be a cell of the data files: "Invalid file format".
class ECipherException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A cipher text with a character that is no Base64 digit: "Invalid Base64 Character".
class EBase64Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The codec of the encrypted cells of the library files.
//
// A plain text becomes bytes in the Windows-1252 code page; the bytes are encrypted in
// 8-byte blocks chained by xor, after a first block taken from the millisecond tick
// counter and before a last block that holds the remaining bytes and their count; the
// cipher bytes are written as one line of Base64. So the same text encrypts differently
// from one millisecond to the next, and a cell of n bytes takes 8 * (n / 8 + 2) cipher
// bytes. The codec hides texts and checks nothing: a wrong key or a damaged but
// well-formed text decrypts to other bytes.
//
// One instance per owner (the form, a tool); it keeps the key and the schedule of the
// last key used, so it is not shared between threads. Call GenerateKey() before a batch
// of cells, as the form does; the constructor derives the key too.
class CellCodec {
public:
    using TickSource = std::function<quint32()>;

    static QString defaultPassphrase();

    // ticks: the 32-bit millisecond counter read twice for each first block; tests pass a
    // fixed one.
    explicit CellCodec(QString passphrase = defaultPassphrase(), TickSource ticks = {});

    // Derives DataKey from the passphrase.
    void GenerateKey();
    const DataKey& dataKey() const { return m_dataKey; }

    // Bytes to Base64 cipher text (plain ASCII).
    QByteArray EncryptString(QByteArrayView bytes, const DataKey& key);
    // Base64 cipher text to bytes. Throws EBase64Error when a character is no Base64
    // digit (nor "=" padding in the third or fourth place of a group), ECipherException
    // when the text's length is not a multiple of four, when it decodes to fewer than 16
    // bytes or when the count byte of its last block exceeds 7. Bytes after the last whole
    // block are ignored.
    QByteArray DecryptString(QByteArrayView text, const DataKey& key);

    // The cell forms, with the current DataKey: cell text <-> Windows-1252 <-> codec.
    QString EncryptCell(const QString& text);
    QString DecryptCell(const QString& text);

private:
    const BlockCipher& cipherFor(const DataKey& key);

    QString m_passphrase;
    TickSource m_ticks;
    DataKey m_dataKey{};
    std::optional<BlockCipher> m_cipher;
};
