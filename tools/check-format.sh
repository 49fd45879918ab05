#!/bin/sh
# Fails, naming each place, when a C++ source or header differs from what .clang-format makes
# of it. With --fix, rewrites those files instead.
set -eu
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed; run 'tools/install-deps.sh ci'" >&2
  exit 1
fi

# Every tracked C++ file; the list comes from git, so build trees and scratch files stay out.
files=$(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  # shellcheck disable=SC2086
  clang-format -i $files
  exit 0
fi
# shellcheck disable=SC2086
if ! clang-format --dry-run --Werror $files; then
  echo "check-format: the files above are not formatted; 'make format' rewrites them" >&2
  exit 1
fi
