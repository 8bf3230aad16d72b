#!/bin/sh
# The program itself: --screenshot and a script's screenshot lines never write through a link or
# out of the working folder, and say which file or line they refused. $1 is the program.
salon=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; cat log 2>/dev/null; exit 1; }

echo "not to be touched" > kept.txt
ln -s kept.txt link.png
"$salon" --headless --mute --data-dir data --frames 2 --screenshot link.png 2> log
[ $? -eq 1 ] || fail "a link as --screenshot must end with exit code 1"
grep -q "error: screenshot 'link.png' could not be written: .*it is a symbolic link" log || fail "no reason for the link"
[ -L link.png ] && [ "$(cat kept.txt)" = "not to be touched" ] || fail "the link or its target was changed"

mkfifo pipe.png
"$salon" --headless --mute --data-dir data --frames 2 --screenshot pipe.png 2> log
[ $? -eq 1 ] || fail "a pipe as --screenshot must end with exit code 1"
grep -q "screenshot 'pipe.png' could not be written: .*it is not a regular file" log || fail "no reason for the pipe"
[ -p pipe.png ] || fail "the pipe was replaced"

mkdir scripts
printf '0.1 screenshot fine.png\n0.2 screenshot ../up.png\n' > scripts/shots.input
"$salon" --headless --mute --data-dir data --input scripts/shots.input 2> log
[ $? -eq 2 ] || fail "a script leaving the working folder must be refused (exit code 2)"
grep -q "scripts/shots.input:2: screenshot '../up.png' refused: '..' leaves the working folder" log ||
    fail "the refused line is not named"
[ ! -e fine.png ] && [ ! -e ../up.png ] || fail "a refused script still ran"

printf '0.1 screenshot fine.png\n' > scripts/good.input
"$salon" --headless --mute --data-dir data --input scripts/good.input --frames 12 2> log || fail "a good script failed"
[ -f fine.png ] || fail "the screenshot is not in the working folder"
