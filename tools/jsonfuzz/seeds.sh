#!/bin/sh
# Writes a starting corpus for json_fuzz into FOLDER: deep documents (arrays and objects, with a
# member after the deep one, at and past the depth limit, up to a download's size) and ordinary
# catalogues and settings.
# Usage: seeds.sh FOLDER
set -eu
dir=${1:?usage: seeds.sh FOLDER}
mkdir -p "$dir"
repeat() { awk -v s="$1" -v n="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s", s }'; }
for n in 63 64 65 1000 80000; do
  { printf '{"moreDatas":'; repeat '[' "$n"; repeat ']' "$n"; printf ',"count":1}'; } > "$dir/deep-array-$n.json"
  m=$((n < 40000 ? n : 40000))  # six bytes a level: within a download's 256 KiB
  { printf '{"a":'; repeat '{"a":' "$m"; printf '1'; repeat '}' "$m"; printf ',"b":"x"}'; } > "$dir/deep-object-$m.json"
done
{ printf '{"more_game_list":"'; repeat '[' 5000; printf '","x":"\\"["}'; } > "$dir/brackets-in-text.json"
printf '%s' '{"moreDatas":[{"name":"Cake Shop","uri":"http://127.0.0.1/icons/cake.png","uriLink":"http://games.example/cake"},{"name":"Pet Vet","uri":"","uriLink":"x"}]}' > "$dir/catalogue.json"
printf '%s' '{"count":3,"small":255,"big":-9223372036854775808,"scale":1.5e3,"on":true,"levels":[1,2],"grid":[["a"],[]],"featured":{"name":"\u00e9t\u00e9"}}' > "$dir/kinds.json"
printf '%s' '{"more_game_list":"{\"moreDatas\":[]}","config_test_string":"x","v":3,"on":false,"nested":{"a":[1]}}' > "$dir/settings.json"
