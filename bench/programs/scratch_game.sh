# A scratch game folder for the whole-game measurements, sourced by their scripts: links to the build's
# data folders, a save file naming the stage and a settings file with the frame rate.
#
#   folder=$(scratch_game_folder BUILD STAGE FPS)      (the caller removes it)
scratch_game_folder() {
  local build=$1 stage=$2 fps=$3 folder
  folder=$(mktemp -d)
  for name in Images Font SFX Musics Stages stages; do ln -s "$build/game/$name" "$folder/$name"; done
  mkdir "$folder/Settings" "$folder/Save_Game"
  # High score 0, next stage: two 16-bit little-endian numbers.
  printf "\\x00\\x00\\x$(printf %02x "$stage")\\x00" > "$folder/Save_Game/save.dat"
  # Windowed, music and effects on at full volume, positional sound, the frame rate.
  printf ' 0 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n %d \r\n' "$fps" > "$folder/Settings/settings.dat"
  echo "$folder"
}
