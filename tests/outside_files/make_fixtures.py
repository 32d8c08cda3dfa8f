#!/usr/bin/env python3
"""Writes the damaged and hostile picture and sound files of fixtures/ (run once; the files are kept in the
repository). Each one reproduces a way a file from outside tried to hurt the runtime; see outside_files_test.cpp.

Usage: make_fixtures.py FOLDER   (needs sox and oggenc for the one real Ogg Vorbis stream the others start from,
ImageMagick's convert for a JPEG, and Debian's python3-fonttools for the font)
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def ogg_crc(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def ogg_pages(data):
    """Splits an Ogg stream into [header, segment table, body] per page."""
    pages, at = [], 0
    while at + 27 <= len(data):
        count = data[at + 26]
        table = data[at + 27:at + 27 + count]
        size = sum(table)
        start = at + 27 + count
        pages.append([bytearray(data[at:at + 27]), bytes(table), bytearray(data[start:start + size])])
        at = start + size
    return pages


def ogg_join(pages):
    out = bytearray()
    for header, table, body in pages:
        header[22:26] = b"\0\0\0\0"
        page = bytes(header) + table + bytes(body)
        crc = ogg_crc(page)
        out += page[:22] + struct.pack("<I", crc) + page[26:]
    return bytes(out)


def small_jpeg():
    with tempfile.TemporaryDirectory() as folder:
        jpeg = os.path.join(folder, "t.jpg")
        subprocess.run(["convert", "-size", "9x7", "gradient:yellow-navy", "-quality", "80", jpeg], check=True)
        return open(jpeg, "rb").read()


def real_ogg():
    with tempfile.TemporaryDirectory() as folder:
        wav, ogg = os.path.join(folder, "t.wav"), os.path.join(folder, "t.ogg")
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", wav, "synth", "0.3", "sine", "440"], check=True)
        subprocess.run(["oggenc", "-Q", "-o", ogg, wav], check=True)
        return open(ogg, "rb").read()


def wav(rate, data, channels=1, bits=16):
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def giant_glyph_font():
    """A font of 16 units per em whose "A" is a box 30000 units wide: 45000 pixels at 24 pixels per em."""
    import io
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0)); pen.lineTo((0, 30000)); pen.lineTo((30000, 30000)); pen.lineTo((30000, 0)); pen.closePath()
    builder = FontBuilder(16, isTTF=True)
    builder.setupGlyphOrder([".notdef", "A"])
    builder.setupCharacterMap({ord("A"): "A"})
    builder.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "A": pen.glyph()})
    builder.setupHorizontalMetrics({".notdef": (8, 0), "A": (30000, 0)})
    builder.setupHorizontalHeader(ascent=12, descent=-4)
    builder.setupNameTable({"familyName": "Giant", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=12, usWinAscent=12, usWinDescent=4)
    builder.setupPost()
    out = io.BytesIO()
    builder.save(out)
    return out.getvalue()


def main(folder):
    os.makedirs(folder, exist_ok=True)
    files = {}
    ogg = real_ogg()

    # Vorbis: the comment header claims a vendor text of 4 GB.
    pages = ogg_pages(ogg)
    comment = pages[1][2]
    assert comment[:7] == b"\x03vorbis"
    comment[7:11] = struct.pack("<I", 0xFFFFFFF0)
    files["comment_claims_4gb.ogg"] = ogg_join(pages)

    # Vorbis: the first codebook of the setup header declares 16 million entries of 65535 dimensions.
    pages = ogg_pages(ogg)
    body = pages[1][2]
    setup = body.find(b"\x05vorbis")
    assert setup > 0 and body[setup + 8:setup + 11] == b"BCV"
    body[setup + 11:setup + 16] = struct.pack("<H", 0xFFFF) + b"\xff\xff\xff"
    files["codebook_claims_16m_entries.ogg"] = ogg_join(pages)

    # Vorbis: a real stream whose identification header says 1 Hz.
    pages = ogg_pages(ogg)
    pages[0][2][12:16] = struct.pack("<I", 1)
    files["vorbis_at_1hz.ogg"] = ogg_join(pages)

    # Vorbis: only the first page, so the stream never opens.
    files["vorbis_cut_after_first_page.ogg"] = ogg[:58]

    # JPEG: Huffman code counts adding up to 272 in a table of 123 bytes.
    quant = b"\xff\xdb" + struct.pack(">H", 67) + b"\x00" + b"\x01" * 64
    frame = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, 1, 1, 1) + b"\x01\x11\x00"
    huffman = b"\xff\xc4" + struct.pack(">H", 2 + 1 + 16 + 16) + b"\x00" + b"\x11" * 16 + bytes(range(16))
    files["huffman_counts_past_256.jpg"] = (b"\xff\xd8" + quant + frame + huffman)[:123]

    # JPEG: a complete picture of 9 x 7 pixels whose frame header says 30000 x 8000.
    vast = bytearray(small_jpeg())
    frame_at = vast.find(b"\xff\xc0")
    vast[frame_at + 5:frame_at + 9] = struct.pack(">HH", 8000, 30000)
    files["declares_240m_pixels.jpg"] = bytes(vast)

    # Formats the runtime does not read, valid as they are: 16-bit PNM, TGA, PSD and Radiance HDR.
    files["sixteen_bit.pnm"] = b"P6 3 2 65535\n" + bytes(range(36))
    files["picture.tga"] = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 24, 0) + b"\x00\x00\xff" * 4
    files["picture.psd"] = (b"8BPS" + struct.pack(">H6xHIIHH", 1, 3, 2, 2, 8, 3) + struct.pack(">III", 0, 0, 0) +
                            struct.pack(">H", 0) + b"\x80" * 12)
    files["picture.hdr"] = b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 2\n" + b"\x80\x40\x20\x81" * 4

    # GIF: a canvas of 65535 x 8192 pixels (5.4 GB of pixels) in 35 bytes.
    files["canvas_65535x8192.gif"] = (b"GIF89a" + struct.pack("<HHBBB", 65535, 8192, 0x80, 0, 0) + b"\x00\x00\x00\xff\xff\xff" +
                                      b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + b"\x02\x02\x44\x01\x00" + b";")

    # PNG: a valid 16384 x 16384 picture (a gigabyte of pixels decoded) in 33 KB: one-bit grey, all black.
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    packer = zlib.compressobj(9)
    rows = b"".join(packer.compress(bytes(1 + 16384 // 8)) for _ in range(16384)) + packer.flush()
    files["png_16384x16384.png"] = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16384, 16384, 1, 0, 0, 0, 0)) +
                                    chunk(b"IDAT", rows) + chunk(b"IEND", b""))

    # WAV: 2 KB of samples at 1 Hz (half an hour of sound), and a data chunk that claims 4 GB.
    files["one_hertz.wav"] = wav(1, bytes(2000))
    claims = bytearray(wav(44100, bytes(64)))
    claims[-68:-64] = struct.pack("<I", 0xFFFFFFF0)
    files["data_claims_4gb.wav"] = bytes(claims)
    # WAV: a format chunk of 4 GB less 8 bytes; added to its 8-byte header in 32 bits, the step to the next
    # chunk would be 0 and the reader would never move on.
    wraps = bytearray(wav(8000, bytes(16)))
    wraps[16:20] = struct.pack("<I", 0xFFFFFFF8)
    files["chunk_size_wraps.wav"] = bytes(wraps)

    # A font whose glyph would render into gigabytes.
    files["giant_glyph.ttf"] = giant_glyph_font()

    # An empty file under a sound's name.
    files["empty.mp3"] = b""

    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        print(f"{len(data):6d}  {name}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "fixtures"))
