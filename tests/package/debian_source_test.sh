#!/bin/bash
# The Debian source package's files that follow others of the tree: debian/changelog holds, for
# every version of CHANGELOG.md, the entry cmake/debian_changelog.cmake writes for it, and starts
# with the newest version; entries a Debian maintainer adds between them (other revisions) are
# theirs. Its newest entry is signed by debian/control's Maintainer, as lintian wants of a
# maintainer's upload, and debian/copyright carries the licence of LICENSE word for word.
# Usage: debian_source_test.sh SOURCE_DIR
set -u
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
require_tools dpkg-parsechangelog:dpkg-dev

changelog=$source/debian/changelog
cmake -DOUTPUT="$scratch/changelog" -P "$source/cmake/debian_changelog.cmake" >"$scratch/out" 2>&1 ||
  { cat "$scratch/out"; echo "FAIL: cmake/debian_changelog.cmake"; exit 1; }

# entries FILE DIR: writes each entry of the changelog FILE into DIR, named by its version.
entries() {
  mkdir -p "$2"
  awk -v dir="$2" '/^pellodex \(/ { file = dir "/" substr($2, 2, length($2) - 2) }
                   file { print > file }' "$1"
}
entries "$scratch/changelog" "$scratch/generated"
entries "$changelog" "$scratch/committed"
regenerate="write it again with: cmake -P cmake/debian_changelog.cmake"
for entry in "$scratch"/generated/*; do
  version=$(basename "$entry")
  expect "debian/changelog has the entry of $version as CHANGELOG.md makes it ($regenerate)" \
    cmp -s "$entry" "$scratch/committed/$version"
  [ -f "$scratch/committed/$version" ] && ! cmp -s "$entry" "$scratch/committed/$version" &&
    diff "$entry" "$scratch/committed/$version"
done
newest=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
committed=$(dpkg-parsechangelog -l "$changelog" -S Version)
expect "debian/changelog starts with CHANGELOG.md's newest version, ${newest%-*} ($regenerate)" \
  test "${committed%-*}" = "${newest%-*}"

maintainer=$(sed -n 's/^Maintainer: //p' "$source/debian/control")
expect "debian/changelog's newest entry is signed by debian/control's Maintainer, $maintainer" \
  test "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" = "$maintainer"

# LICENSE's text below its copyright line, as a Debian copyright file indents it: a space before
# each line, a lone dot for an empty one; and the text under debian/copyright's "License: Expat".
sed '1,/^Copyright/d' "$source/LICENSE" | sed -e '/./,$!d' -e 's/^$/./' -e 's/^/ /' |
  sed -e ':a' -e '/^ \.$/{$d;N;ba' -e '}' >"$scratch/licence"
awk '/^License: Expat$/ { text = 1; next } text && /^ / { print; next } { text = 0 }' \
  "$source/debian/copyright" >"$scratch/copyright-licence"
expect "debian/copyright carries LICENSE's text as the Expat licence" \
  cmp -s "$scratch/licence" "$scratch/copyright-licence"
cmp -s "$scratch/licence" "$scratch/copyright-licence" ||
  diff "$scratch/licence" "$scratch/copyright-licence"

finish
