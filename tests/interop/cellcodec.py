"""The cell codec of the library files, written out in plain Python.

A second, separate implementation of the codec: key digest with its key-word mix and
128-bit mixing cipher, the 64-bit block cipher with its chaining and padding, Base64, and
Windows-1252 for the cell texts. The C++ codec and this one must read each other's files.
"""

import base64
import os

MASK = 0xFFFFFFFF

DIGEST_TABLE = bytes((i * 167 + 13) % 256 for i in range(256))
INITIAL_KEY_WORD = 0x6A09E667
SEED_WORDS = (0xBB67AE85, 0x3C6EF372, 0xA54FF53A, 0x510E527F)
P_ARRAY = (
    0x243F6A88, 0x85A308D3, 0x13198A2E, 0x03707344, 0xA4093822, 0x299F31D0,
    0x082EFA98, 0xEC4E6C89, 0x452821E6, 0x38D01377, 0xBE5466CF, 0x34E90C6C,
    0xC0AC29B7, 0xC97C50DD, 0x3F84D5B5, 0xB5470917, 0x9216D5D9, 0x8979FB1B,
)
PASSPHRASE = "KT580917"
MIXING_ROUNDS = 8

INVALID_FORMAT = "Invalid file format"
INVALID_BASE64 = "Invalid Base64 Character"


class CodecError(Exception):
    pass


# --- Windows-1252 -----------------------------------------------------------------------

# The five bytes the code page leaves unassigned stand for the C1 controls of the same value.
_UNASSIGNED = (0x81, 0x8D, 0x8F, 0x90, 0x9D)


def to_ansi(text):
    out = bytearray()
    for ch in text:
        if ord(ch) in _UNASSIGNED:
            out.append(ord(ch))
            continue
        try:
            out += ch.encode("cp1252")
        except UnicodeEncodeError:
            out += b"?"
    return bytes(out)


def from_ansi(data):
    return "".join(chr(b) if b in _UNASSIGNED else bytes([b]).decode("cp1252") for b in data)


# --- key digest ---------------------------------------------------------------------------

def _stir(a, b, c, d):
    a = (a + d) & MASK; d = (d + a) & MASK; a ^= a >> 7
    b = (b + a) & MASK; a = (a + b) & MASK; b ^= (b << 13) & MASK
    c = (c + b) & MASK; b = (b + c) & MASK; c ^= c >> 17
    d = (d + c) & MASK; c = (c + d) & MASK; d ^= (d << 9) & MASK
    a = (a + d) & MASK; d = (d + a) & MASK; a ^= a >> 3
    b = (b + a) & MASK; a = (a + b) & MASK; b ^= (b << 7) & MASK
    c = (c + b) & MASK; b = (b + c) & MASK; c ^= d >> 15
    d = (d + c) & MASK; c = (c + d) & MASK; d ^= (d << 11) & MASK
    return a, b, c, d


def _isaac_mix(a, b, c, d, e, f, g, h):
    a ^= (b << 11) & MASK; d = (d + a) & MASK; b = (b + c) & MASK
    b ^= c >> 2; e = (e + b) & MASK; c = (c + d) & MASK
    c ^= (d << 8) & MASK; f = (f + c) & MASK; d = (d + e) & MASK
    d ^= e >> 16; g = (g + d) & MASK; e = (e + f) & MASK
    e ^= (f << 10) & MASK; h = (h + e) & MASK; f = (f + g) & MASK
    f ^= g >> 4; a = (a + f) & MASK; g = (g + h) & MASK
    g ^= (h << 8) & MASK; b = (b + g) & MASK; h = (h + a) & MASK
    h ^= a >> 9; c = (c + h) & MASK; a = (a + b) & MASK
    return a, b, c, d, e, f, g, h


def _words_le(data):
    return [int.from_bytes(data[i:i + 4], "little") for i in range(0, len(data), 4)]


def _bytes_le(words):
    return b"".join(w.to_bytes(4, "little") for w in words)


class _MixingCipher:
    """The 128-bit cipher that scrambles the digest; encryption only."""

    def __init__(self, key_words):
        k0, k1, k2, k3 = key_words
        self.subkeys = []
        for s in SEED_WORDS:
            v = (k0, s, k1, s, k2, s, k3, s)
            for _ in range(8):
                v = _isaac_mix(*v)
            self.subkeys += [(v[0], v[1]), (v[2], v[3]), (v[4], v[5]), (v[6], v[7])]

    def encrypt(self, block):
        x0, x1, x2, x3 = _words_le(block)
        r, l = (x0, x1), (x2, x3)
        for k0, k1 in self.subkeys[:MIXING_ROUNDS]:
            a, b, c, d = _stir(r[0], k0, r[1], k1)
            a, b, c, d = _stir(c, d, a, b)
            pair = (l[0] ^ a ^ b, l[1] ^ c ^ d)
            l, r = r, pair
        return _bytes_le((l[0], l[1], r[0], r[1]))


def generate_key(passphrase=PASSPHRASE, length=16):
    digest = bytearray(DIGEST_TABLE)
    keys = [INITIAL_KEY_WORD] * 4
    state = {"di": 0, "ki": 0}

    def key_word_mix():
        a, b, c, d = keys[3], keys[2], keys[1], keys[0]
        for _ in range(4):
            a, b, c, d = _stir(a, b, c, d)
        keys[:] = [a, b, c, d]

    def absorb(x):
        digest[state["di"]] ^= x
        state["di"] = (state["di"] + 1) % 256
        ki = state["ki"]
        keys[ki // 4] ^= x << (8 * (ki % 4))
        state["ki"] = ki + 1
        if state["ki"] == 8:
            key_word_mix()
            state["ki"] = 0

    for x in to_ansi(passphrase):
        absorb(x)
    pad = 8 - state["ki"]
    for i in range(pad):
        absorb(1 if i == 0 else 0)

    cipher = _MixingCipher(keys)
    for off in range(0, 256, 16):
        digest[off:off + 16] = cipher.encrypt(bytes(digest[off:off + 16]))
    return bytes(digest[:length])


# --- block cipher -------------------------------------------------------------------------

class BlockCipher:
    """The 64-bit block cipher. Its round function is fed the block as it was on entry, so
    every block operation comes down to W0 ^= E0, W1 ^= E1 (the exclusive or of the even and
    of the odd P-array words); the key schedule is run in that closed form."""

    def __init__(self, key):
        p = list(P_ARRAY)
        for i in range(18):
            j = (4 * i) % len(key)
            word = bytes(key[(j + n) % len(key)] for n in range(4))
            p[i] ^= int.from_bytes(word, "big")
        w0 = w1 = 0
        for i in range(0, 18, 2):
            e0, e1 = self._halves(p)
            w0, w1 = w0 ^ e0, w1 ^ e1
            p[i], p[i + 1] = w0, w1
        # The S-boxes are rewritten next, but they never reach the result.
        self.e0, self.e1 = self._halves(p)

    @staticmethod
    def _halves(p):
        e0 = e1 = 0
        for i in range(0, 18, 2):
            e0 ^= p[i]
            e1 ^= p[i + 1]
        return e0, e1

    def crypt(self, block):
        """Encryption and decryption are the same operation."""
        w0, w1 = _words_le(block)
        return _bytes_le((w0 ^ self.e0, w1 ^ self.e1))


def _xor(a, b):
    return bytes(x ^ y for x, y in zip(a, b))


def _tick_block():
    return os.urandom(8)


def encrypt_string(data, key, first_block=None):
    cipher = BlockCipher(key)
    chain = cipher.crypt(first_block if first_block is not None else _tick_block())
    out = bytearray(chain)
    whole = len(data) // 8
    for i in range(whole):
        chain = cipher.crypt(_xor(data[8 * i:8 * i + 8], chain))
        out += chain
    rest = data[8 * whole:]
    last = bytearray(8)
    last[:len(rest)] = rest
    last[7] = len(rest)
    out += cipher.crypt(_xor(bytes(last), chain))
    return base64.b64encode(bytes(out)).decode("ascii")


def _base64_decode(text):
    for ch in text:
        if not 43 <= ord(ch) <= 122:
            raise CodecError(INVALID_BASE64)
    try:
        return base64.b64decode(text, validate=True)
    except ValueError as e:
        raise CodecError(INVALID_BASE64) from e


def decrypt_string(text, key):
    data = _base64_decode(text)
    blocks = len(data) // 8
    if blocks < 2:
        raise CodecError(INVALID_FORMAT)
    cipher = BlockCipher(key)
    chain = data[:8]
    out = bytearray()
    for i in range(1, blocks - 1):
        block = data[8 * i:8 * i + 8]
        out += _xor(cipher.crypt(block), chain)
        chain = block
    last = _xor(cipher.crypt(data[8 * (blocks - 1):8 * blocks]), chain)
    count = last[7]
    if count > 7:
        raise CodecError(INVALID_FORMAT)
    return bytes(out + last[:count])


def encrypt_cell(text, key, first_block=None):
    return encrypt_string(to_ansi(text), key, first_block)


def decrypt_cell(text, key):
    return from_ansi(decrypt_string(text, key))
