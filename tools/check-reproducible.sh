#!/bin/bash
# Builds the Debian package twice, each time as `make package` does, in a clean clone of the
# same commit at a path of its own, and checks that the two packages are the same bytes. On a
# difference it names the members that differ. Needs the packages of
# `tools/install-deps.sh package`.
# Usage: tools/check-reproducible.sh [COMMIT]   (default HEAD)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$source_dir" rev-parse "${1:-HEAD}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Both clones build at once, each with half of the processors, so that the check takes about
# as long as one build.
jobs=$(( ($(nproc) + 1) / 2 ))
for clone in first second-clone; do
  git clone --quiet --no-checkout "$source_dir" "$scratch/$clone"
  git -C "$scratch/$clone" checkout --quiet "$commit"
  (
    cd "$scratch/$clone"
    cmake --preset default -DPELLODEX_BUILD_TESTS=OFF -DPELLODEX_BUILD_BENCH=OFF >/dev/null
    cmake --build --preset default --parallel "$jobs" --target pellodex pellodex_desktop_files >/dev/null
    cd build && cpack -G DEB >/dev/null
  ) >"$scratch/$clone.log" 2>&1 &
done
status=0
for job in $(jobs -p); do wait "$job" || status=1; done
if [ "$status" != 0 ]; then
  cat "$scratch"/*.log
  echo "check-reproducible: a build failed" >&2
  exit 1
fi

first=$(ls "$scratch"/first/build/pellodex_*.deb)
second=$(ls "$scratch"/second-clone/build/pellodex_*.deb)
if cmp -s "$first" "$second"; then
  echo "check-reproducible: the packages of $commit are the same bytes: $(basename "$first"), $(sha256sum <"$first" | cut -c1-16)"
  exit 0
fi
echo "check-reproducible: the two packages of $commit differ" >&2
for package in "$first" "$second"; do
  mkdir "$package.d"
  dpkg-deb --raw-extract "$package" "$package.d"
done
diff -r "$first.d" "$second.d" >&2 || true
exit 1
