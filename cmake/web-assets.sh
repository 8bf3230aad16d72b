#!/bin/sh
# The files the browser game downloads, made from the desktop's asset tree: the same tree without
# what only the desktop reads (the installed icons, the generators' stamps), its PNGs recompressed
# losslessly (optipng, when installed: about a fifth smaller), and the interface font cut down to
# the alphabets the game may show (pyftsubset, from fonttools, when installed: a third of its size).
# Usage: web-assets.sh ASSETS FONT OUT   (writes OUT/assets and OUT/font.ttf; a second run redoes
# only the PNGs that changed)
set -eu
assets=$1
font=$2
out=$3
mkdir -p "$out/assets"
# What the source no longer has goes.
(cd "$out/assets" && find . -type f) | while read -r f; do
    [ -f "$assets/$f" ] || rm -f "$out/assets/$f"
done
todo="$out/recompress.list"
: >"$todo"
(cd "$assets" && find . -type f ! -name '.*.stamp' ! -path './icon/*') | while read -r f; do
    target="$out/assets/$f"
    if [ ! -f "$target" ] || [ "$assets/$f" -nt "$target" ]; then
        mkdir -p "$(dirname "$target")"
        cp "$assets/$f" "$target"
        case "$f" in *.png) echo "$target" >>"$todo" ;; esac
    fi
done
if command -v optipng >/dev/null; then
    # -o2 finds nearly all there is to find; more trials cost minutes for a few bytes.
    xargs -r -P "$(nproc)" -n 8 optipng -quiet -o2 <"$todo"
else
    echo "web-assets: no optipng; the pictures are packed as the generators wrote them" >&2
fi
rm -f "$todo"
# Latin with its accents (Vietnamese too), Greek, Cyrillic, punctuation, currency, arrows and a
# few symbols: what the game's own text and the names a catalogue may bring are written in.
ranges="U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2212,U+25A0-25FF,U+2600-26FF,U+FFFD"
if [ ! -f "$out/font.ttf" ] || [ "$font" -nt "$out/font.ttf" ]; then
    if python3 -c 'import fontTools.subset' 2>/dev/null; then
        python3 -m fontTools.subset "$font" --unicodes="$ranges" --layout-features='*' --output-file="$out/font.ttf.part" 2>/dev/null
        mv "$out/font.ttf.part" "$out/font.ttf"
    else
        echo "web-assets: no fonttools; the whole font is packed" >&2
        cp "$font" "$out/font.ttf"
    fi
fi
