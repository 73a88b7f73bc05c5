#!/bin/sh
# Checks that every C++ source (.cpp, .h) is as clang-format 14 formats it by
# .clang-format; names each file that differs and exits 1. To mend them:
#   clang-format -i FILE...
# Another version of clang-format formats differently, so without version
# 14 the check is skipped with a note, unless MOLVANE_FORMAT_REQUIRED=1
# (setup.sh test sets it, so CI never skips).
set -e
cd "$(dirname "$0")/.."
fmt=""
for c in clang-format-14 clang-format; do
  if command -v "$c" >/dev/null 2>&1 && "$c" --version | grep -q "version 14\."; then
    fmt=$c
    break
  fi
done
if [ -z "$fmt" ]; then
  if [ "${MOLVANE_FORMAT_REQUIRED:-0}" = 1 ]; then
    echo "check-format.sh: clang-format 14 not found" >&2
    exit 1
  fi
  echo "check-format.sh: clang-format 14 not found, formatting not checked"
  exit 0
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
else
  files=$(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
jobs=$(nproc 2>/dev/null || echo 2)
# One clang-format per file, several at once; each prints the files that differ.
differ=$(printf '%s\n' $files | xargs -r -P "$jobs" -n 8 sh -c '
  for f in "$@"; do "$0" --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$fmt" | sort)
if [ -n "$differ" ]; then
  for f in $differ; do echo "check-format.sh: $f differs from .clang-format"; done
  exit 1
fi
