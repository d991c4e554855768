#!/usr/bin/env bash
# Fails when a tracked C++ file is not as the formatter (clang-format 14, .clang-format) writes it,
# naming each such file; `clang-format-14 -i FILE` formats one.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "no tracked C++ files under $root"; exit 1; }
bad=0
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  if ! clang-format-14 --style=file "$file" | cmp -s - "$file"; then
    echo "$file: not formatted (clang-format-14 -i $file)"
    bad=1
  fi
done
exit $bad
