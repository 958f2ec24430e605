"""The grid text format of the program's tables, in plain Python.

UTF-16 little-endian with the byte-order mark FF FE, fields separated by ",", a field
holding "," or a double quote enclosed in double quotes with inner quotes doubled, a line
break inside a cell written as "|", CR LF after every line, no header line.
"""

BOM = b"\xff\xfe"


def encode_field(text):
    text = text.replace("\r", "|").replace("\n", "")
    if "," in text or '"' in text:
        return '"' + text.replace('"', '""') + '"'
    return text


def serialize(rows):
    """Rows (lists of cell texts) to the bytes of a file, mark included."""
    lines = "".join(",".join(encode_field(c) for c in row) + "\r\n" for row in rows)
    return BOM + lines.encode("utf-16-le")


def decode(data):
    """Bytes of a file to text: after FF FE, or from the first byte, little-endian units."""
    if data.startswith(BOM):
        data = data[2:]
    if len(data) % 2:
        data = data[:-1]
    return data.decode("utf-16-le", errors="surrogatepass")


def parse(text):
    """Text to rows, character by character as the program's grid reader does it."""
    rows, row, field = [], [], []
    quoted, quotes = False, 0

    def end_field():
        nonlocal field, quoted, quotes
        row.append("".join(field).replace("|", "\r\n"))
        field, quoted, quotes = [], False, 0

    for ch in text:
        if ch == '"':
            quotes += 1
            # The first quote of a field opens it; each later quote toggles, and the
            # third, fifth, ... (or a first one after text) is kept, so "" yields ".
            if quotes == 1 and not field:
                quoted = True
            else:
                if quotes % 2 == 1:
                    field.append(ch)
                quoted = not quoted
        elif ch == "\r":
            continue
        elif ch == "\n":
            end_field()
            rows.append(row)
            row = []
        elif ch == "," and not quoted:
            end_field()
        else:
            field.append(ch)
    if field or row:
        end_field()
        rows.append(row)
    return rows


def read(path):
    with open(path, "rb") as f:
        return parse(decode(f.read()))


def write(path, rows):
    with open(path, "wb") as f:
        f.write(serialize(rows))
