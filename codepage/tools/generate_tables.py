#!/usr/bin/env python3
"""Generate codepage/cp932_tables.cpp, the code page 932 tables of Narumo.

The source is Python 3's built-in cp932 codec. A byte sequence (one byte,
or a lead byte and a trail byte) is a character of its own when Python
decodes it to exactly one character c and c's canonical spelling is that
very sequence; every other sequence decodes to escape characters
(U+F700 + byte), one per byte.

c's canonical spelling is c.encode('cp932'), with one exception. For the
374 NEC-selected IBM extensions (rows ED and EE) Python's encoder writes the
NEC spelling, while Windows' own converter (WideCharToMultiByte), and with it
ICU's windows-31j and glibc's CP932, writes the IBM spelling (rows FA-FC):
U+7E8A is FA 5C on Windows, ED 40 in Python. Scripts are written on Windows,
so the Windows spelling must be the one that shows as the character.

Every other spelling of c (the NEC row-13 twins such as 87 90 for 81 E0, the
NEC-selected IBM extensions, a few IBM extensions) is a second spelling. It
decodes to c followed by a spelling marker, a variation selector that says
which spelling it was: U+FE00 for c's first second spelling in byte order,
U+FE01 for the next. The pair encodes back to those very bytes; c alone
encodes to its canonical spelling.

Text from Linux programs and input methods writes a few characters in their
JIS forms (WAVE DASH U+301C where Windows has FULLWIDTH TILDE U+FF5E, and so
on: FOLDED_FORMS). They are encoded as the bytes of their Windows form, which
is what those bytes decode to; no byte sequence decodes to a JIS form.

Usage:
    generate_tables.py            rewrite cp932_tables.cpp beside this folder
    generate_tables.py --check    exit 1 when the checked-in file differs
"""

import argparse
import pathlib
import sys

ESCAPE_BASE = 0xF700
LEAD_BYTES = [b for b in range(0x81, 0xA0)] + [b for b in range(0xE0, 0xFD)]
TRAIL_BYTES = set(range(0x40, 0x7F)) | set(range(0x80, 0xFD))

# Values of the pair table other than characters (no pair decodes to a
# control character, so these never collide with one).
PAIR_NOT_TRAIL = 0  # the second byte is no trail byte: escape the lead alone
PAIR_ESCAPED = 1    # a lead and trail that are no character: escape both
PAIR_SECOND = 2     # a second spelling: look it up among the second spellings

# The spelling markers: variation selectors 1, 2, ...
MARKER_BASE = 0xFE00

# JIS form -> the Windows form whose bytes it is written as. Python's cp932
# encoder knows all but EM DASH (JIS X 0208 1-29 in EUC-JP as Unix writes
# it, HORIZONTAL BAR U+2015 on Windows); build() checks it agrees on the rest.
FOLDED_FORMS = {
    0x301C: 0xFF5E,  # WAVE DASH -> FULLWIDTH TILDE (81 60)
    0x2016: 0x2225,  # DOUBLE VERTICAL LINE -> PARALLEL TO (81 61)
    0x2212: 0xFF0D,  # MINUS SIGN -> FULLWIDTH HYPHEN-MINUS (81 7C)
    0x00A2: 0xFFE0,  # CENT SIGN -> FULLWIDTH CENT SIGN (81 91)
    0x00A3: 0xFFE1,  # POUND SIGN -> FULLWIDTH POUND SIGN (81 92)
    0x00AC: 0xFFE2,  # NOT SIGN -> FULLWIDTH NOT SIGN (81 CA)
    0x2014: 0x2015,  # EM DASH -> HORIZONTAL BAR (81 5C)
}

# Values of the encode table: 0 = not encodable, 0x100 | byte = one byte,
# lead << 8 | trail = two bytes (every lead byte is >= 0x81).
ENCODE_NONE = 0
ENCODE_SINGLE = 0x100
# The same, indexed by the code unit alone and in writing order: byte, or
# lead | trail << 8 (every trail byte is >= 0x40), or this (no trail is FF).
ENCODE_BYTES_NONE = 0xFFFF

OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "cp932_tables.cpp"


def decode_one(seq):
    """The one character that Python decodes seq to, or None."""
    try:
        text = seq.decode("cp932")
    except UnicodeDecodeError:
        return None
    return text if len(text) == 1 else None


def is_nec_selected(seq):
    return len(seq) == 2 and seq[0] in (0xED, 0xEE)


def is_ibm_extension(seq):
    return len(seq) == 2 and 0xFA <= seq[0] <= 0xFC


def python_folded_forms():
    """Characters that Python's cp932 encoder writes as another one's bytes."""
    found = {}
    for code in range(0x80, 0x10000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        try:
            seq = chr(code).encode("cp932")
        except UnicodeEncodeError:
            continue
        back = seq.decode("cp932")
        if back != chr(code):
            found[code] = ord(back)
    return found


def build():
    # Every spelling of every character, single bytes first.
    spellings = {}
    sequences = [bytes([b]) for b in range(256) if b not in LEAD_BYTES]
    sequences += [bytes([lead, trail]) for lead in LEAD_BYTES for trail in range(256)]
    decoded = {}
    for seq in sequences:
        ch = decode_one(seq)
        if ch is not None:
            decoded[seq] = ch
            spellings.setdefault(ch, []).append(seq)

    canonical = {}
    for ch, seqs in spellings.items():
        spelling = ch.encode("cp932")
        assert spelling in seqs, (ch, spelling, seqs)
        if is_nec_selected(spelling):
            ibm = [s for s in seqs if is_ibm_extension(s)]
            if ibm:
                assert len(ibm) == 1, (ch, ibm)
                spelling = ibm[0]
        canonical[ch] = spelling

    single = [0] * 256
    for b in range(256):
        if b in LEAD_BYTES:
            single[b] = ESCAPE_BASE + b  # a lead byte alone is never a character
            continue
        seq = bytes([b])
        ch = decoded.get(seq)
        assert ch is not None and canonical[ch] == seq, hex(b)
        single[b] = ord(ch)

    pairs = []
    for lead in LEAD_BYTES:
        row = []
        for trail in range(256):
            seq = bytes([lead, trail])
            ch = decoded.get(seq)
            if ch is not None and canonical[ch] == seq:
                assert trail in TRAIL_BYTES, seq.hex()
                row.append(ord(ch))
            elif ch is not None:
                assert trail in TRAIL_BYTES, seq.hex()
                row.append(PAIR_SECOND)
            elif trail in TRAIL_BYTES:
                row.append(PAIR_ESCAPED)
            else:
                row.append(PAIR_NOT_TRAIL)
        pairs.append(row)

    encode = {}
    for ch, seq in canonical.items():
        code = ord(ch)
        assert code <= 0xFFFF and not 0xD800 <= code <= 0xDFFF, hex(code)
        # Escapes must stay apart from the characters of the code page.
        assert not ESCAPE_BASE <= code <= ESCAPE_BASE + 0xFF, hex(code)
        if len(seq) == 2:
            assert code >= 0x80 and code > PAIR_SECOND, hex(code)
        value = ENCODE_SINGLE | seq[0] if len(seq) == 1 else seq[0] << 8 | seq[1]
        assert code not in encode  # one spelling per character
        encode[code] = value
    for b in range(256):
        encode[ESCAPE_BASE + b] = ENCODE_SINGLE | b

    # Second spellings: (character, marker, bytes), a marker per spelling.
    second = []
    for ch, seqs in spellings.items():
        others = sorted(s for s in seqs if s != canonical[ch])
        for index, seq in enumerate(others):
            assert len(seq) == 2 and ord(ch) >= 0x80, (ch, seq)
            second.append((ord(ch), MARKER_BASE + index, seq[0] << 8 | seq[1]))
    marker_count = max(marker for _, marker, _ in second) - MARKER_BASE + 1
    for code in set(c for c, _, _ in second) | {ESCAPE_BASE}:
        assert not MARKER_BASE <= code < MARKER_BASE + 16, hex(code)
    assert not any(MARKER_BASE <= code < MARKER_BASE + 16 for code in encode)

    # JIS forms: encoded as their Windows form, never decoded to.
    python_folded = python_folded_forms()
    assert python_folded == {k: v for k, v in FOLDED_FORMS.items() if k != 0x2014}, python_folded
    for jis, windows in FOLDED_FORMS.items():
        assert jis not in encode and len(canonical[chr(windows)]) == 2, hex(jis)
        encode[jis] = encode[windows]

    # The decode table read back through the encode table gives every
    # character's own bytes: the two directions agree.
    for b in range(256):
        if b not in LEAD_BYTES:
            assert encode[single[b]] == ENCODE_SINGLE | b
    for i, lead in enumerate(LEAD_BYTES):
        for trail, value in enumerate(pairs[i]):
            if value > PAIR_SECOND:
                assert encode[value] == lead << 8 | trail
    for code, marker, value in second:
        assert pairs[LEAD_BYTES.index(value >> 8)][value & 0xFF] == PAIR_SECOND

    # Two-level encode table: blocks of 256 code points; block 0 is empty.
    blocks = [[ENCODE_NONE] * 256]
    block_of_high = [0] * 256
    for high in range(256):
        block = [encode.get(high << 8 | low, ENCODE_NONE) for low in range(256)]
        if any(block):
            block_of_high[high] = len(blocks)
            blocks.append(block)
    assert len(blocks) <= 256
    assert len(second) == sum(len(s) - 1 for s in spellings.values())
    return single, pairs, block_of_high, blocks, len(canonical), second, marker_count


def encode_bytes(value):
    """A kEncode value as kEncodeBytes holds it: the bytes in the order they
    are written (the first in the low half), ENCODE_BYTES_NONE when none."""
    if value == ENCODE_NONE:
        return ENCODE_BYTES_NONE
    if value < 0x8100:
        return value & 0xFF
    return (value & 0xFF) << 8 | value >> 8


def emit_array(lines, decl, values, per_line, fmt):
    lines.append(f"{decl} = {{")
    for i in range(0, len(values), per_line):
        chunk = values[i:i + per_line]
        lines.append("    " + " ".join(fmt.format(v) + "," for v in chunk))
    lines.append("};")
    lines.append("")


def render():
    single, pairs, block_of_high, blocks, characters, second, marker_count = build()
    lines = [
        "// Generated by codepage/tools/generate_tables.py from Python 3's cp932 codec;"
        " do not edit.",
        f"// {characters} characters, {len(second)} second spellings decoded to the"
        f" character and a marker, {len(FOLDED_FORMS)} JIS forms encoded as Windows forms.",
        '#include "cp932_tables.h"',
        "",
        "namespace cp932::detail {",
        "",
    ]
    lead_row = [0xFF] * 256
    for i, lead in enumerate(LEAD_BYTES):
        lead_row[lead] = i
    emit_array(lines, "const std::uint8_t kLeadRow[256]", lead_row, 16, "0x{:02X}")
    emit_array(lines, "const char16_t kSingle[256]", single, 8, "0x{:04X}")
    flat = [v for row in pairs for v in row]
    emit_array(lines, "const char16_t kPair[kLeadCount * 256]", flat, 8, "0x{:04X}")
    emit_array(lines, "const std::uint8_t kEncodeBlock[256]", block_of_high, 16, "{:3d}")
    flat = [v for block in blocks for v in block]
    lines.append(f"static_assert(kEncodeBlockCount == {len(blocks)});")
    emit_array(lines, "const std::uint16_t kEncode[kEncodeBlockCount * 256]", flat, 8, "0x{:04X}")
    direct = [encode_bytes(flat[block_of_high[code >> 8] * 256 + (code & 0xFF)])
              for code in range(0x10000)]
    emit_array(lines, "const std::uint16_t kEncodeBytes[0x10000]", direct, 16, "0x{:04X}")
    lines.append(f"static_assert(kSpellingMarkerCount == {marker_count});")
    lines.append(f"static_assert(kSecondSpellingCount == {len(second)});")
    fmt = "{{0x{:04X}, 0x{:04X}, 0x{:04X}}}"
    for name, key in (("kSecondSpellingsByCharacter", lambda e: (e[0], e[1])),
                      ("kSecondSpellingsByBytes", lambda e: e[2])):
        entries = [fmt.format(*e) for e in sorted(second, key=key)]
        emit_array(lines, f"const SecondSpelling {name}[kSecondSpellingCount]", entries, 4, "{}")
    lines.append("} // namespace cp932::detail")
    return "\n".join(lines) + "\n", len(blocks)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the checked-in file instead of writing it")
    parser.add_argument("--output", type=pathlib.Path, default=OUTPUT)
    args = parser.parse_args()
    text, block_count = render()
    if args.check:
        if not args.output.exists() or args.output.read_text(encoding="utf-8") != text:
            print(f"{args.output} is out of date: run {pathlib.Path(__file__).name}")
            return 1
        print(f"{args.output.name} is up to date")
        return 0
    args.output.write_text(text, encoding="utf-8")
    print(f"wrote {args.output} ({block_count} encode blocks)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
