#!/usr/bin/env bash
# What exporting a run as a video costs: stage 14 (95 seconds on its clock, nobody shoots) played headless
# at 60 frames a second, once without a video and once per container, beside a plain re-encode of the
# finished video by the ffmpeg program with the same encoder settings.
#
#   bench/programs/video_export.sh [build dir=build] [containers=mp4 mkv webm]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
containers=${2:-mp4 mkv webm}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for name in Images Font SFX Musics Stages stages; do ln -s "$build/game/$name" "$folder/$name"; done
mkdir "$folder/Settings" "$folder/Save_Game"
printf ' 0 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 60 \r\n' > "$folder/Settings/settings.dat"
# High score 0, next stage 14: two 16-bit little-endian numbers.
printf '\x00\x00\x0e\x00' > "$folder/Save_Game/save.dat"
# "Play" once the menu is up; the stage then runs out its clock.
printf '@8000 move 400 165\n@8000 press 1\n@8013 release 1\n' > "$folder/play.script"
cd "$folder"

measure() {  # label, command...
  local label=$1
  shift
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f "%U %S" -o "$folder/cpu" "$@" > "$folder/json" 2> "$folder/err" || true
  end=$(date +%s.%N)
  read -r user system < <(tail -1 "$folder/cpu")
  printf '%-28s wall %6.1f s  cpu %6.1f s  load %s\n' "$label" "$(echo "$end - $start" | bc)" \
    "$(echo "$user + $system" | bc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
}

run=("$build/game/vorlunde_replay" --script play.script --max-seconds 110)
measure "headless run, no video" "${run[@]}" -- -loadlevel
echo "  $(grep -o '"game_seconds":[0-9.]*' json)"
for container in $containers; do
  measure "run + video .$container" "${run[@]}" --video "run.$container" -- -loadlevel
  cat err
  echo "  $(ffprobe -v error -show_entries format=duration:stream=codec_name,avg_frame_rate -of csv=p=0 "run.$container" | tr '\n' ' ')  $(du -k "run.$container" | cut -f1) kB"
done
for container in $containers; do
  case $container in
    mp4) codecs=(-c:v libx264 -preset veryfast -crf 20 -c:a aac -b:a 160k) ;;
    mkv) codecs=(-c:v libx264 -preset veryfast -crf 20 -c:a libopus -b:a 160k) ;;
    webm) codecs=(-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -row-mt 1 -crf 24 -b:v 0 -c:a libopus -b:a 160k) ;;
  esac
  measure "reference re-encode .$container" ffmpeg -v error -y -i "run.$container" -pix_fmt yuv420p "${codecs[@]}" "again.$container"
done
