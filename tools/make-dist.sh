#!/bin/bash
# Writes the release tarball of a commit, pellodex-VERSION.tar.xz, with every file of the
# commit under one top folder pellodex-VERSION/: the version is the one project() names in that
# commit's CMakeLists.txt. The tarball is the same bytes each time it is made from one commit:
# git archive stamps every member with the commit's time, lists them in the tree's order and
# names owner and group root (0), the modes are 0644 and 0755 whatever the umask, and xz
# compresses in one thread with fixed settings. Uncommitted changes are left out, and the
# script says so.
# Usage: tools/make-dist.sh [OUTPUT_DIR] [COMMIT]   (defaults build and HEAD)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
output_dir=${1:-$source_dir/build}
if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" != "$source_dir" ]; then
  echo "make-dist: $source_dir is not a git checkout; a release tarball is made from a commit" >&2
  exit 1
fi
commit=$(git -C "$source_dir" rev-parse --verify "${2:-HEAD}^{commit}")
version=$(git -C "$source_dir" show "$commit:CMakeLists.txt" |
  sed -n 's/^project(Pellodex VERSION \([0-9.]*\) .*/\1/p')
if [ -z "$version" ]; then
  echo "make-dist: no version in project() of CMakeLists.txt at $commit" >&2
  exit 1
fi
if [ "${2:-HEAD}" = HEAD ] && [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
  echo "make-dist: uncommitted changes are left out: the tarball holds $commit only" >&2
fi

mkdir -p "$output_dir"
tarball=$output_dir/pellodex-$version.tar.xz
trap 'rm -f "$tarball.part"' EXIT
git -C "$source_dir" -c tar.umask=0022 archive --format=tar --prefix="pellodex-$version/" "$commit" |
  xz --format=xz --check=crc64 -6 --threads=1 >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
