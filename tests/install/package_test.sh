#!/usr/bin/env bash
# Builds the Debian package from this build, unpacks it into a fresh root and plays a level with
# the unpacked game: it must find its assets beside itself, with no build tree and no
# SALON_ASSET_DIR. The checkers judge the package and its desktop files when they are installed.
#   package_test.sh <build-dir> <level.input>
set -euo pipefail
build=$1
script=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/salon-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A package of its own, so a parallel cpack run or an old .deb cannot be mistaken for this one.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb=$(find "$work/out" -maxdepth 1 -name 'salon_*.deb' | head -n 1)
[ -n "$deb" ] || fail "cpack made no salon_*.deb"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

root=$work/root
dpkg-deb -x "$deb" "$root"
echo "installed size: $(du -sk "$root" | cut -f1) KiB"
for f in usr/games/salon usr/share/salon/sprites.meta usr/share/applications/org.salongame.Salon.desktop \
         usr/share/metainfo/org.salongame.Salon.metainfo.xml usr/share/man/man6/salon.6.gz \
         usr/share/doc/salon/copyright usr/share/doc/salon/changelog.gz; do
  [ -e "$root/$f" ] || fail "the package holds no $f"
done
for size in 48 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/org.salongame.Salon.png
  [ -f "$icon" ] || fail "no ${size} px icon"
  # Width and height, big-endian, at bytes 16..23 of the PNG header.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  [ "$dims" = "$(printf '0 0 %d %d 0 0 %d %d' $((size / 256)) $((size % 256)) $((size / 256)) $((size % 256)))" ] ||
    fail "the ${size} px icon is not ${size}x${size} (header bytes: $dims)"
done
file "$root/usr/games/salon" | grep -q "stripped" && ! file "$root/usr/games/salon" | grep -q "not stripped" ||
  fail "the packaged program is not stripped"
[ "$("$root/usr/games/salon" --version)" = "salon $(sed -n 's/^Version: //p' <(dpkg-deb -f "$deb"))" ] ||
  fail "--version does not print the package's version"

# No environment that could point it at the build: it must find ../share/salon on its own.
run=$work/run
mkdir -p "$run"
(cd "$run" && env -u SALON_ASSET_DIR -u SALON_DATA_DIR -u SALON_PICTURES_DIR -u SALON_CACHE_DIR \
   HOME="$run/home" XDG_DATA_HOME= XDG_STATE_HOME= SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
   "$root/usr/games/salon" --headless --mute --scene NV_Datrang1 --input "$script" \
   --screenshot "$run/last.png" >"$run/out.log" 2>&1) || { cat "$run/out.log"; fail "the unpacked game failed"; }
grep -q "assets: $root/usr/share/salon" "$run/out.log" || { cat "$run/out.log"; fail "the game did not read the unpacked assets"; }
if grep -E "error:|warning:" "$run/out.log"; then fail "the unpacked game complained"; fi
[ -s "$run/last.png" ] || fail "no screenshot from the unpacked game"
grep -o "first frame after [0-9]* ms" "$run/out.log"
# With nothing named, the log file goes where the XDG rules put state, and the progress apart from it.
grep -q "first frame after" "$run/home/.local/state/salon/salon.log" 2>/dev/null ||
  fail "no log file in ~/.local/state/salon"
[ -d "$run/home/.local/share/salon" ] || fail "no data folder in ~/.local/share/salon"
[ -d "$run/home/.local/state/salon/crash-reports" ] || fail "no crash-reports folder in ~/.local/state/salon"
[ ! -e "$run/home/.local/share/salon/crash-reports" ] || fail "crash reports are still kept in the data folder"

if command -v lintian >/dev/null; then
  # Errors and warnings fail; info and pedantic notes are printed for whoever reads the log.
  lintian --display-info "$deb" 2>&1 | grep -v "running with root privileges" | tee "$work/lintian.log"
  if grep -E "^[EW]: " "$work/lintian.log"; then fail "lintian found errors or warnings"; fi
else
  echo "lintian is not installed; the package was not checked by it"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/org.salongame.Salon.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.salongame.Salon.metainfo.xml" || fail "appstreamcli validate"
fi
echo "package OK"
