#!/bin/bash
# Builds the Debian package twice, each time as `make package` does, in a clean clone of the
# same commit at a path of its own, and checks that the two packages are the same bytes. On a
# difference it names the members that differ. Outside a git checkout, in an unpacked release
# tarball, the two builds are of two copies of the source tree instead, without its build
# trees. Needs the packages of `tools/install-deps.sh package`.
# Usage: tools/check-reproducible.sh [COMMIT]   (default HEAD; in a git checkout only)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
  commit=$(git -C "$source_dir" rev-parse "${1:-HEAD}")
  built="the packages of $commit"
  copy_source() {
    git clone --quiet --no-checkout "$source_dir" "$1"
    git -C "$1" checkout --quiet "$commit"
  }
else
  [ $# = 0 ] || { echo "check-reproducible: $source_dir is not a git checkout, so it has no commit $1" >&2; exit 2; }
  built="the packages of $source_dir"
  # A build tree is a folder with a CMakeCache.txt: build/, or the one dpkg-buildpackage makes.
  find "$source_dir" -mindepth 2 -maxdepth 2 -name CMakeCache.txt -printf './%P\n' |
    sed 's|/CMakeCache.txt$||' >"$scratch/build-trees"
  copy_source() {
    mkdir "$1"
    tar -C "$source_dir" --exclude-from="$scratch/build-trees" -cf - . | tar -C "$1" -xf -
  }
fi

# Both copies build at once, each with half of the processors (or of CMAKE_BUILD_PARALLEL_LEVEL),
# so that the check takes about as long as one build.
jobs=$(( (${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} + 1) / 2 ))
for clone in first second-clone; do
  copy_source "$scratch/$clone"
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
  echo "check-reproducible: $built are the same bytes: $(basename "$first"), $(sha256sum <"$first" | cut -c1-16)"
  exit 0
fi
echo "check-reproducible: $built differ" >&2
for package in "$first" "$second"; do
  mkdir "$package.d"
  dpkg-deb --raw-extract "$package" "$package.d"
done
diff -r "$first.d" "$second.d" >&2 || true
exit 1
