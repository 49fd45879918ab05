#!/bin/bash
# The release tarball of HEAD, as `make dist` writes it: made twice, with other umasks, time
# zones and locales, it is the same bytes; it holds exactly the commit's files under
# pellodex-VERSION/, each stamped with the commit's time, owned by root, with the modes 0644
# and 0755. Outside a git checkout (in an unpacked tarball) there is no commit to make one of,
# and the test says so as a skip.
# Usage: dist_test.sh SOURCE_DIR VERSION
set -u
source=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
if [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" != "$(cd "$source" && pwd -P)" ]; then
  echo "SKIP: $source is not a git checkout (or git is missing), and a release tarball is made from a commit"
  exit 77
fi
require_tools xz:xz-utils

# dist OUTPUT_DIR UMASK TZ LOCALE: makes the tarball of HEAD into OUTPUT_DIR.
dist() {
  (umask "$2" && TZ=$3 LC_ALL=$4 "$source/tools/make-dist.sh" "$1" HEAD) >"$scratch/out" 2>&1 ||
    { cat "$scratch/out"; return 1; }
}
expect "make-dist makes the tarball" dist "$scratch/one" 022 UTC C
expect "make-dist makes it again, with another umask, time zone and locale" \
  dist "$scratch/two" 077 Pacific/Auckland C.UTF-8
tarball=$scratch/one/pellodex-$version.tar.xz
expect "the tarball is named after the version" test -f "$tarball"
expect "the two tarballs are the same bytes" cmp "$tarball" "$scratch/two/pellodex-$version.tar.xz"
expect "the tarball is xz that checks out" xz --test "$tarball"

members=$(tar --list --file="$tarball" | LC_ALL=C sort)
files=$(git -C "$source" ls-tree -r --name-only HEAD | sed "s|^|pellodex-$version/|" | LC_ALL=C sort)
expect "the tarball holds exactly the commit's files, under pellodex-$version/" \
  test "$(grep -v '/$' <<<"$members")" = "$files"
[ "$(grep -v '/$' <<<"$members")" = "$files" ] ||
  diff <(echo "$files") <(grep -v '/$' <<<"$members") | head -n 20

# tar's long listing: mode, owner/group, size, date, time, name; with UTC and numeric owners.
listing=$(TZ=UTC tar --list --verbose --numeric-owner --full-time --file="$tarball")
commit_time=$(TZ=UTC git -C "$source" log -1 --format=%cd --date=format-local:'%Y-%m-%d %H:%M:%S' HEAD)
expect "every member is stamped with the commit's time, $commit_time" \
  eval "! awk '{ print \$4, \$5 }' <<<\"\$listing\" | grep -vqxF '$commit_time'"
expect "every member is owned by root" eval "! awk '{ print \$2 }' <<<\"\$listing\" | grep -vqx '0/0'"
expect "every member's mode is 0644 or 0755" \
  eval "! awk '{ print \$1 }' <<<\"\$listing\" | grep -vqxE -- '-rw-r--r--|-rwxr-xr-x|drwxr-xr-x'"
[ "$failures" = 0 ] || head -n 5 <<<"$listing"

finish
