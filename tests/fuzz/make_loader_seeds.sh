#!/usr/bin/env bash
# Writes the loader fuzzer's seeds: one small valid file of each kind the runtime loads (run once; the
# files are kept in loader_corpus/). Needs ImageMagick, sox, oggenc, lame and Debian's python3-fonttools.
set -euo pipefail
out=${1:-$(cd "$(dirname "$0")" && pwd)/loader_corpus}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Pictures: every PNG colour type the decoder converts, baseline and progressive JPEG, GIF, BMP layouts.
convert -size 3x2 xc:none -fill '#ff000080' -draw 'point 1,1' -define png:color-type=6 "$out/rgba.png"
convert -size 5x4 gradient:red-blue -interlace PNG -define png:color-type=3 -transparent '#ff0000' "$out/palette_interlaced.png"
convert -size 4x3 gradient: -depth 16 -define png:color-type=0 "$out/grey16.png"
convert -size 9x7 gradient:yellow-navy -quality 80 -sampling-factor 2x2 "$out/baseline.jpg"
convert -size 9x7 gradient:green-white -quality 80 -interlace JPEG "$out/progressive.jpg"
convert -size 6x5 gradient:white-black -colorspace Gray "$out/grey.jpg"
convert -size 5x3 gradient:red-blue -transparent '#ff0000' -interlace GIF "$out/transparent_interlaced.gif"
convert -size 5x3 gradient:red-blue -type Palette -colors 4 "BMP3:$out/palette.bmp"
convert -size 5x3 gradient:red-blue -type TrueColor "BMP3:$out/rgb24.bmp"
convert -size 3x2 xc:'#10203080' -define bmp:format=bmp4 "$out/rgba_v4.bmp"

# Sounds: a short tone in each format the sound loader recognises.
sox -n -r 8000 -c 1 -b 16 "$work/tone.wav" synth 0.05 sine 440
cp "$work/tone.wav" "$out/tone.wav"
oggenc -Q -o "$out/tone.ogg" "$work/tone.wav"
lame --quiet -b 8 "$work/tone.wav" "$out/tone.mp3"

# A font of two glyphs (a box for "A", an empty space), drawn here rather than cut from a real font.
python3 - "$out/box.ttf" <<'EOF'
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

def box():
    pen = TTGlyphPen(None)
    pen.moveTo((100, 0)); pen.lineTo((100, 700)); pen.lineTo((500, 700)); pen.lineTo((500, 0)); pen.closePath()
    return pen.glyph()

builder = FontBuilder(1000, isTTF=True)
builder.setupGlyphOrder([".notdef", "A", "space"])
builder.setupCharacterMap({ord("A"): "A", ord(" "): "space"})
builder.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "A": box(), "space": TTGlyphPen(None).glyph()})
builder.setupHorizontalMetrics({".notdef": (600, 0), "A": (600, 100), "space": (300, 0)})
builder.setupHorizontalHeader(ascent=800, descent=-200)
builder.setupNameTable({"familyName": "Box", "styleName": "Regular"})
builder.setupOS2(sTypoAscender=800, usWinAscent=800, usWinDescent=200)
builder.setupPost()
builder.save(sys.argv[1])
EOF
ls -l "$out"
