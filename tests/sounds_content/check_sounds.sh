#!/usr/bin/env bash
# Checks every generated sound in <game folder>/SFX and <game folder>/Musics; with the generator given,
# also renders everything a second time and requires identical files (fixed seeds, no races between workers).
#   check_sounds.sh <game folder> <loudness meter> [<generator>]
set -uo pipefail
game=$1
meter=$2
generator=${3:-}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# sox stats value from the "Overall" column.
stats() { sox "$1" -n stats 2>&1; }
# Loudness as heard, K-weighted (EBU R 128): prints "integrated <LUFS> momentary_max <LUFS> range <LU>".
loudness() { sox "$1" -t f32 -r 44100 -c 2 - 2>/dev/null | "$meter"; }
# RMS level in dBFS of the mono sum within a frequency band, e.g. band_rms file 40-300.
band_rms() { sox "$1" -n remix - sinc "$2" stats 2>&1 | awk 'index($0, "RMS lev dB") == 1 { print $NF }'; }
stat() { awk -v label="$2" 'index($0, label) == 1 { print $(NF - 2); exit }' <<<"$1"; }
# A number comparison in awk: cmp 1.5 '<' 2
# sox prints -inf for silence.
cmp() { awk -v a="$1" -v b="$3" "BEGIN { if (a == \"-inf\") a = -1000; exit !(a $2 b) }"; }
# Decoded length in seconds, counting samples (the MP3 length header must take off the encoder's padding).
samples_seconds() {
  case $1 in
    *.mp3) mpg123 -q -s "$1" 2>/dev/null | wc -c | awk '{ printf "%.4f", $1 / 4 / 44100 }' ;;
    *) sox "$1" -t raw -e signed -b 16 - 2>/dev/null | wc -c | awk '{ printf "%.4f", $1 / 4 / 44100 }' ;;
  esac
}

# The mix as the player should hear it, in LUFS: shots loudest and the explosion with them, the calls and the
# jet 6 LU under the shots, the rain a bed 9 LU under the calls, the music at -16 integrated. A stage sums its
# shots, calls, blasts and rain to about the music's level, so each effect alone sits well under it. Short
# effects are judged by their loudest 400 ms (momentary), the rain loop and the music by their integrated
# loudness.
shot=-19 call=-25 jet=-25 rain=-34 music=-16

# file, shortest and longest length in seconds, kind (effect | loop | music), target LUFS
expected=(
  "SFX/Gun1.ogg 0.5 2 effect $shot"
  "SFX/Gun2.ogg 0.3 1.5 effect $shot"
  "SFX/bird.ogg 1 2 effect $call"
  "SFX/Crow.ogg 1 3 effect $call"
  "SFX/Eagle.ogg 1 3 effect $call"
  "SFX/Jet.ogg 2 4 effect $jet"
  "SFX/Explosion.mp3 2 5 effect $shot"
  "SFX/Rain.mp3 30 40 loop $rain"
  "Musics/Vorlunde-Against_Evil.mp3 60 120 music $music"
  "Musics/Vorlunde-End_Of_Game.mp3 60 120 music $music"
  "Musics/Vorlunde-Who's_Next.mp3 60 120 music $music"
)

for entry in "${expected[@]}"; do
  read -r rel shortest longest kind target <<<"$entry"
  file=$game/$rel
  if [[ ! -s $file ]]; then fail "$rel is missing"; continue; fi

  case $rel in
    *.ogg) ogginfo "$file" >/dev/null 2>&1 || fail "$rel: ogginfo reports errors" ;;
    *.mp3) mpg123 -t -q "$file" >/dev/null 2>&1 || fail "$rel: mpg123 cannot decode it" ;;
  esac
  [[ $(soxi -c "$file") == 2 ]] || fail "$rel: not two channels"
  [[ $(soxi -r "$file") == 44100 ]] || fail "$rel: not 44100 Hz"

  seconds=$(samples_seconds "$file")
  cmp "$seconds" '>=' "$shortest" && cmp "$seconds" '<=' "$longest" || fail "$rel: $seconds s, wanted $shortest to $longest s"

  measured=$(stats "$file")
  peak=$(stat "$measured" "Pk lev dB")
  dc=$(stat "$measured" "DC offset")
  rms=$(stat "$measured" "RMS lev dB")
  cmp "$peak" '<' -0.3 || fail "$rel: peak $peak dBFS, must stay below -0.3"
  cmp "${dc#-}" '<' 0.001 || fail "$rel: DC offset $dc"
  read -r _ integrated _ momentary _ range <<<"$(loudness "$file")"
  case $kind in
    effect) lufs=$momentary measure="loudest 400 ms" ;;
    *) lufs=$integrated measure="integrated" ;;
  esac
  cmp "$lufs" '>=' "$((target - 1))" && cmp "$lufs" '<=' "$((target + 1))" ||
    fail "$rel: $measure loudness $lufs LUFS, wanted $target +-1"
  # A piece whose quiet sections are hardly quieter than its full ones has no shape: ask for a loudness range
  # of at least 8 LU.
  if [[ $kind == music ]]; then
    cmp "$range" '>=' 8 || fail "$rel: loudness range $range LU, its quiet sections must sit well under the full ones"
  fi

  if [[ $kind == loop ]]; then
    # Exactly the loop, sample for sample: the MP3 length header must strip the encoder's delay and padding,
    # or every restart would carry a few tens of milliseconds of silence.
    cmp "$seconds" '>' 31.999 && cmp "$seconds" '<' 32.001 || fail "$rel: decodes to $seconds s, the loop is 32 s"
    # Restarted the moment it ends: no fade at either end, the same level at the join as throughout.
    for part in "trim 0 0.5" "trim -0.5"; do
      edge=$(sox "$file" -n $part stats 2>&1 | awk 'index($0, "RMS lev dB") == 1 { print $(NF - 2) }')
      cmp "$edge" '>' "$(awk -v r="$rms" 'BEGIN { print r - 1.5 }')" || fail "$rel: $part is at $edge dBFS against $rms overall (a fade or gap at the join)"
    done
  else
    # Ends in silence rather than being cut off.
    tail_peak=$(sox "$file" -n trim -0.005 stats 2>&1 | awk 'index($0, "Pk lev dB") == 1 { print $(NF - 2) }')
    cmp "$tail_peak" '<' -40 || fail "$rel: the last 5 ms peak at $tail_peak dBFS (cut off, not faded)"
  fi
  echo "ok: $rel  ${seconds} s  peak $peak  $measure $lufs LUFS$([[ $kind == music ]] && echo "  range $range LU")  dc $dc"
done

# Shots come four a second: each must be over, 40 dB under its peak, within 0.4 s, or they pile up into a roar.
for rel in SFX/Gun1.ogg SFX/Gun2.ogg; do
  [[ -s $game/$rel ]] || continue
  cmp "$(samples_seconds "$game/$rel")" '>' 0.4 || { echo "ok: $rel  over within 0.4 s"; continue; }
  loudest=$(stat "$(stats "$game/$rel")" "Pk lev dB")
  late=$(sox "$game/$rel" -n trim 0.4 stats 2>&1 | awk 'index($0, "Pk lev dB") == 1 { print $(NF - 2) }')
  cmp "$late" '<=' "$(awk -v l="$loudest" 'BEGIN { print l - 40 }')" ||
    fail "$rel: still at $late dBFS after 0.4 s against a peak of $loudest"
  echo "ok: $rel  after 0.4 s $late dBFS, peak $loudest dBFS"
done

# A jet and an explosion heard through small speakers: their body must sit in the mids, not in the bass alone.
for rel in SFX/Jet.ogg SFX/Explosion.mp3; do
  [[ -s $game/$rel ]] || continue
  low=$(band_rms "$game/$rel" 40-300)
  mid=$(band_rms "$game/$rel" 300-4000)
  cmp "$mid" '>=' "$(awk -v l="$low" 'BEGIN { print l - 6 }')" ||
    fail "$rel: 300 Hz-4 kHz at $mid dBFS is more than 6 dB under 40-300 Hz at $low dBFS"
  echo "ok: $rel  40-300 Hz $low dBFS  300 Hz-4 kHz $mid dBFS"
done

if [[ -n $generator ]]; then
  again=$(mktemp -d)
  trap 'rm -rf "$again"' EXIT
  mkdir -p "$again/SFX" "$again/Musics"
  if "$generator" "$again/SFX" "$again/Musics" >/dev/null; then
    for entry in "${expected[@]}"; do
      read -r rel _ <<<"$entry"
      command cmp -s "$game/$rel" "$again/$rel" || fail "$rel differs between two runs of the generator"
    done
  else
    fail "the generator failed on its second run"
  fi
fi

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all sounds pass"
