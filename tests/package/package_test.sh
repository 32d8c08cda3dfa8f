#!/usr/bin/env bash
# Builds the Debian package, installs it, starts "vorlunde" under a private X server as an ordinary user
# with a clean home, checks the menu appears and "Exit" ends with 1, that the player's folder holds the
# settings file and that nothing was written under the installation; then removes the package.
set -euo pipefail
build=$(realpath "$1")
if [[ $(id -u) -ne 0 ]]; then
  echo "package test: needs root to install the package; skipped"
  exit 77
fi

# Another package manager (an unattended upgrade) may hold the lock: every apt-get waits for it, as
# scripts/setup.sh does. The test plays that other package manager for its whole run.
apt_get() { apt-get -o DPkg::Lock::Timeout=600 "$@"; }
python3 "$(dirname "$0")/hold_dpkg_lock.py" $$ &
lock_holder=$!

work=$(mktemp -d /tmp/vorlunde-package-XXXXXX)
player=vorlunde-player-$$
cleanup() {
  set +e
  pkill -u "$player" 2>/dev/null
  apt_get remove -y -qq vorlunde >/dev/null 2>&1
  kill "$lock_holder" 2>/dev/null
  userdel "$player" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

echo "package test: making the package"
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/vorlunde_*.deb)
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Depends|Recommends):'

echo "package test: installing $deb"
apt_get install -y -qq "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
# -e follows links: the Font folder's links reach the font packages' files.
for path in /usr/games/vorlunde /usr/lib/vorlunde/vorlunde /usr/share/vorlunde/Images/farm1.jpg \
            /usr/share/vorlunde/Font/arial.ttf /usr/share/vorlunde/Font/ARDESTINE.ttf \
            /usr/share/vorlunde/Stages/Stage1.dat /usr/share/vorlunde/stages/stage1.dat \
            /usr/share/applications/org.vorlunde.vorlunde.desktop /usr/share/metainfo/org.vorlunde.vorlunde.metainfo.xml \
            /usr/share/icons/hicolor/256x256/apps/vorlunde.png /usr/share/man/man6/vorlunde.6.gz \
            /usr/share/doc/vorlunde/changelog.gz; do
  [[ -e $path ]] || { echo "package test: $path is missing after installing"; exit 1; }
done
touch "$work/installed-marker"
sleep 1

home="$work/home"
mkdir -p "$home"
useradd --no-create-home --home-dir "$home" --shell /bin/sh "$player"
chown "$player" "$home"
chmod 755 "$work"

# The game under a private X server as the player; the screen is read with xwd, the click sent by xdotool.
cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
set -u
out=$1
vorlunde >"$out/game.log" 2>&1 &
game=$!
# The menu appears after the splash and the loading: wait for the "Exit" item's white text.
menu=no
for _ in $(seq 1 120); do
  sleep 0.5
  kill -0 "$game" 2>/dev/null || break
  xwd -root -silent | convert xwd:- "$out/screen.png" 2>/dev/null || continue
  # Bright pixels in the band of the "Exit" item (rows 390-450, columns 200-600 of the 800 x 600 screen).
  bright=$(convert "$out/screen.png" -crop 400x60+200+390 -colorspace Gray -threshold 90% -format '%[fx:mean]' info:)
  if awk -v b="$bright" 'BEGIN { exit !(b > 0.01) }'; then menu=yes; break; fi
done
echo "$menu" >"$out/menu"
if [[ $menu == yes ]]; then
  xdotool mousemove 400 410
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
fi
for _ in $(seq 1 40); do kill -0 "$game" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$game" 2>/dev/null; then kill "$game"; echo timeout >"$out/status"; exit 0; fi
wait "$game"
echo $? >"$out/status"
PLAY
chmod 755 "$work/play.sh"
mkdir -p "$work/out" && chown "$player" "$work/out"

echo "package test: playing as $player"
runuser -u "$player" -- env -i HOME="$home" PATH=/usr/games:/usr/bin:/bin USER="$player" \
  xvfb-run -a -s "-screen 0 1024x768x24" "$work/play.sh" "$work/out"

menu=$(cat "$work/out/menu")
# The last screen read is kept beside the build for a look.
cp "$work/out/screen.png" "$build/package-test-screen.png" 2>/dev/null || true
status=$(cat "$work/out/status")
echo "package test: menu seen: $menu, exit status: $status"
[[ $menu == yes ]] || { echo "package test: the menu never appeared"; cat "$work/out/game.log"; exit 1; }
[[ $status == 1 ]] || { echo "package test: \"Exit\" should end with 1"; cat "$work/out/game.log"; exit 1; }

settings="$home/.local/share/vorlunde/Settings/settings.dat"
[[ -f $settings ]] || { echo "package test: no settings file in the player's folder"; exit 1; }
for folder in Images Font SFX Musics Stages stages; do
  [[ -L "$home/.local/share/vorlunde/$folder" ]] || { echo "package test: $folder is not linked"; exit 1; }
done
written=$(find /usr/lib/vorlunde /usr/share/vorlunde -newer "$work/installed-marker" | head -5)
[[ -z $written ]] || { echo "package test: written under the installation: $written"; exit 1; }

apt_get remove -y -qq vorlunde >/dev/null
[[ ! -e /usr/games/vorlunde ]] || { echo "package test: /usr/games/vorlunde is still there after removal"; exit 1; }
echo "package test: passed"
