#!/usr/bin/env bash
# Fails when a tracked C++ file is not as the formatter (clang-format 14, .clang-format) writes it,
# naming each such file; `clang-format-14 -i FILE` formats one.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "no tracked C++ files under $root"; exit 1; }
# One formatter process over every file: its first complaint about a file names it.
if ! report=$(clang-format-14 --style=file --dry-run -Werror "${files[@]}" 2>&1); then
  named=$(echo "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
  if [ -n "$named" ]; then
    while IFS= read -r file; do echo "$file: not formatted (clang-format-14 -i $file)"; done <<< "$named"
  else
    echo "$report" | head -5
  fi
  exit 1
fi
echo "${#files[@]} files formatted"
