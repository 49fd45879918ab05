#!/bin/bash
# make uninstall after make install, into a prefix that already holds folders and a file of its
# own: every installed file and every folder the install created are gone, and what was there
# before stays. A package built in between, which rewrites the install manifest with the
# packaged paths, makes uninstall refuse instead of removing those.
# Usage: uninstall_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1 source=$2
scratch=$(mktemp -d)
prefix=$scratch/prefix
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"

uninstall() { cmake -DBUILD_DIR="$build" -P "$source/cmake/uninstall.cmake" >"$scratch/out" 2>&1; }
show_failure_context() { printf '  uninstall said:\n%s\n  left:\n%s\n' "$(cat "$scratch/out")" "$(tree_of)"; }
# What uninstall said, as one line: CMake wraps an error's text at a width, so where a sentence
# breaks depends on how long the build tree's path is.
said() { tr -s ' \n' '  ' <"$scratch/out" | grep -qF -- "$1"; }
tree_of() { (cd "$prefix" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort); }

# What a prefix holds before Pellodex comes: Debian's /usr/local has such empty folders.
mkdir -p "$prefix/bin" "$prefix/share/man/man1" "$prefix/share/icons"
touch "$prefix/bin/another-program"
before=$(tree_of)

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
expect "the install put the binary there" test -x "$prefix/bin/pellodex"
expect "the install created folders of its own" test -d "$prefix/share/doc/pellodex"

uninstall
expect "uninstall succeeds" test $? = 0
expect "uninstall leaves exactly what was there before" test "$(tree_of)" = "$before"

# A folder the install created, into which something else was put since, stays with it.
cmake --install "$build" --prefix "$prefix" >/dev/null
touch "$prefix/share/icons/hicolor/48x48/apps/another-program.png"
uninstall
expect "a created folder that holds another file stays" \
  test -f "$prefix/share/icons/hicolor/48x48/apps/another-program.png"
expect "the installed icon beside it is gone" \
  test ! -e "$prefix/share/icons/hicolor/48x48/apps/org.pellodex.Pellodex.png"
expect "the emptied created folders are gone" test ! -e "$prefix/share/doc"
rm "$prefix/share/icons/hicolor/48x48/apps/another-program.png"

# A package build rewrites the manifest with the paths inside the package.
cmake --install "$build" --prefix "$prefix" >/dev/null
sed -i "s|^$prefix|/usr|" "$build/install_manifest.txt"
uninstall
expect "uninstall refuses a manifest of paths outside the last install" test $? != 0
expect "the refusal says how to go on" said "Run make install again"
expect "nothing was removed meanwhile" test -x "$prefix/bin/pellodex"
cmake --install "$build" --prefix "$prefix" >/dev/null
uninstall

uninstall
expect "uninstall with nothing installed fails" test $? != 0
expect "and says that nothing was installed" said "nothing was installed from this build tree"

finish
