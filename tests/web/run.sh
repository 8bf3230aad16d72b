#!/usr/bin/env bash
# Runs every browser check beside this file (tests/web/*.sh DIST_DIR) on the site in DIST_DIR and
# reports each; fails when any fails.
set -uo pipefail
dist=${1:?usage: tests/web/run.sh DIST_DIR}
here=$(cd "$(dirname "$0")" && pwd)
failed=()
count=0
for check in "$here"/*.sh; do
  [ "$check" = "$here/run.sh" ] && continue
  name=$(basename "$check" .sh)
  count=$((count + 1))
  started=$SECONDS
  if bash "$check" "$dist"; then
    echo "web check $name: passed ($((SECONDS - started)) s)"
  else
    echo "web check $name: FAILED ($((SECONDS - started)) s)"
    failed+=("$name")
  fi
done
[ "$count" -gt 0 ] || { echo "tests/web/run.sh: no checks in $here" >&2; exit 1; }
if [ ${#failed[@]} -gt 0 ]; then
  echo "web checks: ${#failed[@]} of $count failed: ${failed[*]}"
  exit 1
fi
echo "web checks: all $count passed"
