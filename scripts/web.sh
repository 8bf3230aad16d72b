#!/usr/bin/env bash
# Builds the game for a web browser into build-web/dist: our page, the program (.js + .wasm) and
# its packed pictures and sounds. `--serve [PORT]` then serves that folder on a local port;
# `--check` loads the page in headless Chromium from a local server, runs the level for a few
# seconds of game time, prints the page's log and writes build-web/check.png; `--test` runs the
# browser checks (tests/web/run.sh) on the site. `--native DIR` takes the pictures, sounds and the
# desktop tools the checks compare with from an existing desktop build (DIR/assets; the few targets
# are brought up to date there, nothing when already built) instead of making build-web/native.
#
# The browser's libraries (SDL2, SDL2_ttf with FreeType, libpng with zlib, libdeflate, libogg and libvorbis,
# Box2D, the JSON header) are built once from Debian's own source packages into a cache outside the
# build tree, one install prefix per library and version: $SALON_WEB_CACHE, else
# ${XDG_CACHE_HOME:-~/.cache}/salon-web. The pictures and sounds are made natively, as for the desktop.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
serve=0
check=0
test=0
native=""
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1; if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    --check) check=1 ;;
    --test) test=1 ;;
    --native)
      [ $# -gt 1 ] || { echo "web.sh: --native needs a desktop build folder" >&2; exit 2; }
      native=$(cd "$2" 2>/dev/null && pwd) || { echo "web.sh: --native '$2' is not a folder" >&2; exit 2; }
      [ -f "$native/CMakeCache.txt" ] || { echo "web.sh: --native '$2' is no CMake build folder" >&2; exit 2; }
      shift ;;
    -h|--help) echo "usage: scripts/web.sh [--native DESKTOP_BUILD] [--serve [PORT] | --check | --test]"; exit 0 ;;
    *) echo "web.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift
done

out="$here/build-web"
dist="$out/dist"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# --- Debian's packages: the desktop's (for the art and sound generators), emscripten, Chromium.
"$here/scripts/deps.sh"
web_packages=(emscripten chromium dpkg-dev python3 fonts-dejavu-core)
# What makes the download smaller (cmake/web-assets.sh).
web_packages+=(optipng python3-fonttools)
missing=()
for p in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
apt_retry() {
  # Another apt may hold the lock for a while.
  for _ in $(seq 1 60); do
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" && return 0
    sleep 5
  done
  return 1
}
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  apt_retry update -qq
  apt_retry install -y -qq "${missing[@]}"
fi

# Debian's emcc is a python script for Debian's python3, and its JS tools want Debian's node modules.
export PATH="/usr/bin:$PATH"
export NODE_PATH=/usr/share/nodejs
export EM_PKG_CONFIG_PATH=""

cache="${SALON_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/salon-web}"
sources="$cache/sources"
mkdir -p "$sources"
jobs=$(nproc)

# Source packages need a deb-src line for the archive the deb lines name.
ensure_deb_src() {
  if grep -rqs -E '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  local list=/etc/apt/sources.list.d/salon-web-src
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee "$list.sources" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    sed -n -e 's/^deb /deb-src /p' /etc/apt/sources.list | "${sudo_cmd[@]}" tee "$list.list" >/dev/null
  fi
  apt_retry update -qq
}

# The version Debian's archive holds of a source package (what `apt-get source` would fetch).
src_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# Unpacks a source package (Debian's patches applied) and prints its folder.
unpack() {
  local pkg=$1 version=$2 dir="$sources/$1-${2//[:~]/_}"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$sources/dl-$pkg"
    mkdir -p "$sources/dl-$pkg"
    (cd "$sources/dl-$pkg" && apt-get source --download-only "$pkg=$version" >/dev/null 2>&1 ||
       apt-get source --download-only "$pkg=$version")
    dpkg-source --no-check -x "$sources/dl-$pkg"/*.dsc "$dir" >/dev/null
    touch "$dir/.unpacked"
    rm -rf "$sources/dl-$pkg" "$sources"/*.orig*
  fi
  echo "$dir"
}

prefixes=()
# web_lib PKG CMAKE-ARGS...: builds PKG's Debian source with emcmake into $cache/PKG-VERSION.
web_lib() {
  local pkg=$1; shift
  local version
  version=$(src_version "$pkg")
  if [ -z "$version" ]; then ensure_deb_src; version=$(src_version "$pkg"); fi
  [ -n "$version" ] || { echo "web.sh: Debian has no source package '$pkg'" >&2; exit 1; }
  local prefix="$cache/$pkg-${version//[:~]/_}"
  prefixes+=("$prefix")
  [ -f "$prefix/.built" ] && return 0
  local started=$SECONDS src
  ensure_deb_src
  src=$(unpack "$pkg" "$version")
  local build="$cache/build/$pkg"
  rm -rf "$build" "$prefix"
  local roots
  roots=$(IFS=';'; echo "${prefixes[*]}")
  if [ "${1:-}" = --make ]; then
    # A plain Makefile with an install target.
    shift
    cp -a "$src" "$build"
    (cd "$build" && emmake make -j"$jobs" install PREFIX="$prefix" "$@") \
      >"$cache/build/$pkg.log" 2>&1 || { tail -30 "$cache/build/$pkg.log"; exit 1; }
    rm -rf "$build" "$src"
    touch "$prefix/.built"
    echo "web library $pkg $version: $((SECONDS - started)) s"
    return 0
  fi
  if [ "${1:-}" = --configure ]; then
    # A plain configure script.
    shift
    cp -a "$src" "$build"
    (cd "$build" && emconfigure ./configure --prefix="$prefix" "$@" && emmake make -j"$jobs" install) \
      >"$cache/build/$pkg.log" 2>&1 || { tail -30 "$cache/build/$pkg.log"; exit 1; }
    rm -rf "$build" "$src"
    touch "$prefix/.built"
    echo "web library $pkg $version: $((SECONDS - started)) s"
    return 0
  fi
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_FIND_ROOT_PATH="$roots" -DCMAKE_PREFIX_PATH="$roots" "$@" >"$cache/build/$pkg.log" 2>&1 ||
    { tail -30 "$cache/build/$pkg.log"; exit 1; }
  cmake --build "$build" -j"$jobs" >>"$cache/build/$pkg.log" 2>&1 || { tail -30 "$cache/build/$pkg.log"; exit 1; }
  cmake --install "$build" >>"$cache/build/$pkg.log" 2>&1 || { tail -30 "$cache/build/$pkg.log"; exit 1; }
  rm -rf "$build" "$src"  # the installed prefix is all that is kept
  touch "$prefix/.built"
  echo "web library $pkg $version: $((SECONDS - started)) s"
}

mkdir -p "$cache/build"
# zlib's CMake file wants Windows files that Debian's source leaves out.
web_lib zlib --configure --static
web_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
# The game's own pictures inflate several times faster than with zlib (platform/render/PlainPng).
web_lib libdeflate --make DISABLE_SHARED=1
# Their CMake files' type checks fail under emscripten; their configure scripts work, told they
# cross-compile for a plain 32-bit Linux (their config.sub knows no emscripten).
web_lib libogg --configure --host=arm-unknown-linux-gnu --disable-shared --enable-static
web_lib libvorbis --configure --host=arm-unknown-linux-gnu --disable-shared --enable-static --disable-docs --disable-examples \
  --with-ogg="${prefixes[-1]}"
web_lib freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_REQUIRE_ZLIB=ON
web_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
web_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON
web_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
web_lib nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON

# --- The pictures and sounds, made natively by the desktop's generators.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-/work} CCACHE_DIR=${CCACHE_DIR:-/work/.ccache} CCACHE_NOHASHDIR=1
# Without ccache (a fresh machine, or CCACHE_DISABLE set) the game's headers are precompiled instead;
# an empty launcher also clears one an earlier configure kept.
launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
pch=ON
if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  pch=OFF
fi
native_targets=(salon_assets salon_levels salon_config)
# The checks compare the browser's frames with the desktop program's, through the image tool.
[ "$test" = 1 ] && native_targets+=(salon shotcompare)
if [ -z "$native" ]; then
  native="$out/native"
  cmake -S "$here" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALON_TESTS=OFF -DSALON_BENCH=OFF \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$native" -j"$jobs" --target "${native_targets[@]}"

# --- The game, built by emscripten.
roots=$(IFS=';'; echo "${prefixes[*]}")
emcmake cmake -S "$here" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALON_WEB=ON \
  -DCMAKE_FIND_ROOT_PATH="$roots" -DCMAKE_PREFIX_PATH="$roots" \
  -DSALON_WEB_ASSETS="$native/assets" -DSALON_WEB_PCH="$pch" "${launcher[@]}" >/dev/null
cmake --build "$out/game" -j"$jobs" --target salon

# --- The site: the program and its packed files, every file of web/ (the page, its scripts, the
# manifest, the offline worker), the icons, and the test scripts the page may be told to read.
# Each file is put in place whole (a running server never sends half of one); files a last
# build left that are no longer part of the site are removed.
mkdir -p "$dist"
site=()
put() {  # put SOURCE NAME: copies SOURCE into the site as NAME
  cp "$1" "$dist/$2.partial" && mv "$dist/$2.partial" "$dist/$2"
  site+=("$2")
}
for f in salon.js salon.wasm salon.data; do put "$out/game/app/$f" "$f"; done
for f in "$here"/web/*; do
  [ -f "$f" ] && [ "$(basename "$f")" != sw.js ] && put "$f" "$(basename "$f")"
done
for size in 192 512; do put "$native/assets/icon/salon_$size.png" "icon-$size.png"; done
# The worker keeps all of the above; its version is a hash of them, so any change of any file
# makes a new cache and the old one is deleted when the new worker takes over.
version=$(cd "$dist" && printf '%s\n' "${site[@]}" | LC_ALL=C sort | xargs sha256sum | sha256sum | cut -c1-16)
/usr/bin/python3 - "$here/web/sw.js" "$dist/sw.js.partial" "$version" "${site[@]}" <<'PY'
import json, sys
source, target, version, files = sys.argv[1], sys.argv[2], sys.argv[3], sorted(sys.argv[4:])
text = open(source).read()
marker = 'const site = {"version": "unbuilt", "files": []};'
if text.count(marker) != 1:
    sys.exit("web.sh: web/sw.js has no line '%s' to write the version into" % marker)
line = "const site = " + json.dumps({"version": version, "files": files}) + ";"
open(target, "w").write(text.replace(marker, line))
PY
mv "$dist/sw.js.partial" "$dist/sw.js"
site+=(sw.js)
# Test scripts, read by the page only when its address names one (not kept offline).
for f in "$here"/tests/e2e/*.input; do put "$f" "$(basename "$f")"; done
for f in "$dist"/*; do
  name=$(basename "$f")
  printf '%s\n' "${site[@]}" | grep -qxF "$name" || rm -f "$f"
done
echo "site: $dist (offline copy version $version)"
printf '  %10s %10s  %s\n' bytes gzipped file
total=0 total_gz=0
for name in $(printf '%s\n' "${site[@]}" | LC_ALL=C sort); do
  bytes=$(stat -c %s "$dist/$name")
  gz=$(gzip -9c "$dist/$name" | wc -c)
  total=$((total + bytes)) total_gz=$((total_gz + gz))
  printf '  %10d %10d  %s\n' "$bytes" "$gz" "$name"
done
printf '  %10d %10d  %s\n' "$total" "$total_gz" "(all)"

if [ "$serve" = 1 ]; then
  echo "serving $dist on http://localhost:$port/"
  cd "$dist" && exec /usr/bin/python3 -m http.server --bind 127.0.0.1 "$port"
fi

if [ "$check" = 1 ]; then
  # A free port from the system, a server on it for this check only.
  port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  (cd "$dist" && exec /usr/bin/python3 -m http.server --bind 127.0.0.1 "$port") >"$out/check-server.log" 2>&1 &
  server=$!
  profile=$(mktemp -d)
  trap 'kill "$server" 2>/dev/null; rm -rf "$profile"' EXIT
  for _ in $(seq 1 50); do
    /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
  done
  browser=(chromium --headless --disable-gpu --disable-background-networking --disable-component-update
           --disable-sync --no-first-run --user-data-dir="$profile" --window-size=600,900 --virtual-time-budget=30000)
  # Chromium will not start as root without this; users run it as themselves.
  [ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)
  url="http://127.0.0.1:$port/?scene=${SALON_WEB_SCENE:-NV_Datrang1}&seconds=4&timer"
  "${browser[@]}" --dump-dom "$url" 2>/dev/null >"$out/check-dom.html"
  "${browser[@]}" --screenshot="$out/check.png" "$url" >/dev/null 2>&1
  # The page's log, as the page shows it.
  log=$(/usr/bin/python3 -c '
import html, re, sys
m = re.search(r"<pre id=\"log\">(.*?)</pre>", open(sys.argv[1]).read(), re.S)
print(html.unescape(m.group(1)) if m else "")' "$out/check-dom.html")
  printf '%s\n' "$log"
  echo "screenshot: $out/check.png"
  grep -q "^run over, exit status 0$" <<<"$log" || { echo "web.sh: the page did not run to its end" >&2; exit 1; }
fi

if [ "$test" = 1 ]; then
  SALON_NATIVE_BUILD="$native" "$here/tests/web/run.sh" "$dist"
fi
