#!/bin/bash
# Installs the build into an empty prefix and checks every installed file with the Debian
# tool that validates its kind: desktop-file-validate, appstreamcli, man, identify,
# rsvg-convert, and hardening-check for the binary where devscripts is installed (the Debian
# package's build goes without it; `make test` installs it).
# Usage: install_test.sh BUILD_DIR APP_ID VERSION SOURCE_DIR
set -u
build=$1 id=$2 version=$3 source=$4
scratch=$(mktemp -d)
prefix=$scratch/prefix
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
# shellcheck source=tests/package/compile_unit_flags.sh
source "$(dirname "$0")/compile_unit_flags.sh"
require_tools desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db \
  identify:imagemagick rsvg-convert:librsvg2-bin readelf:binutils

# Succeeds when the command succeeds and prints nothing at all, on either stream.
quietly() {
  local output
  output=$("$@" 2>&1) || { printf '%s\n' "$output"; return 1; }
  [ -z "$output" ] || { printf '%s\n' "$output"; return 1; }
}

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

icons=share/icons/hicolor
expected="bin/pellodex
share/applications/$id.desktop
share/doc/pellodex/changelog.gz
share/doc/pellodex/copyright
$icons/128x128/apps/$id.png
$icons/16x16/apps/$id.png
$icons/256x256/apps/$id.png
$icons/32x32/apps/$id.png
$icons/48x48/apps/$id.png
$icons/64x64/apps/$id.png
$icons/scalable/apps/$id.svg
share/man/man1/pellodex.1.gz
share/metainfo/$id.metainfo.xml"
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
expect "exactly the expected files are installed" test "$installed" = "$expected"
[ "$installed" = "$expected" ] || diff <(echo "$expected") <(echo "$installed")

expect "the binary is executable and answers --version" \
  grep -qx "pellodex $version" <("$prefix/bin/pellodex" --version)

# Debian's hardening, as hardening-check reads it from the installed binary. Two of its lines
# cannot say yes from the binary alone on Debian 12: the stack clash probes appear only in a
# function with a frame larger than a page, and the control flow property needs the C
# runtime's start files to carry it too, which Debian 12's do not. For those two the
# compiler's options for each compile unit show what the build asked for. FORTIFY, which
# only an optimized build has, is checked by package_fortified, which every build runs or skips
# by name.
binary=$prefix/bin/pellodex
if command -v hardening-check >/dev/null; then
  hardening=$(hardening-check "$binary" 2>&1)
  for line in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' \
    'Immediate binding'; do
    expect "hardening-check: $line: yes" grep -q "^ $line: yes" <<<"$hardening"
  done
  expect "hardening-check: stack clash protection is not missing" \
    grep -qE '^ Stack clash protection: (yes|unknown, no -fstack-clash-protection instructions found)' \
    <<<"$hardening"
  [ "$failures" = 0 ] || echo "$hardening"
else
  echo "hardening-check (Debian package devscripts) is not installed: the binary's hardening is read from its compile units alone"
fi
read_compile_unit_flags "$binary" "$build" "$source"
before=$failures
# GCC records -fcf-protection as the -fcf-protection=full it means.
for flag in -fstack-protector-strong -fstack-clash-protection '-fcf-protection(=full)?'; do
  expect "every compile unit was built with ${flag%%(*}" every_unit_has "$flag"
done
[ "$failures" = "$before" ] || echo "the compile units' options were read from $unit_flags_from"
expect "the installed binary carries no .comment section" \
  eval "! readelf --section-headers '$binary' | grep -q '\.comment'"

desktop=$prefix/share/applications/$id.desktop
expect "desktop-file-validate accepts the entry" quietly desktop-file-validate "$desktop"
expect "the entry starts the installed binary's name" grep -qx 'Exec=pellodex' "$desktop"
expect "the entry names the icon by the program's id" grep -qx "Icon=$id" "$desktop"
expect "the entry pairs with windows of the program's class" \
  grep -qx "StartupWMClass=$id" "$desktop"

metainfo=$prefix/share/metainfo/$id.metainfo.xml
# Infos and pedantic notes are advice; an error or a warning fails the check.
validation=$(appstreamcli validate --no-net "$metainfo" 2>&1)
status=$?
complaints=$(grep -E '^[EW]:' <<<"$validation")
expect "appstreamcli validate passes the metainfo" test "$status" = 0
expect "appstreamcli validate finds no error and no warning" test -z "$complaints"
[ "$status" = 0 ] && [ -z "$complaints" ] || echo "$validation"
expect "the metainfo carries the program's id" grep -q "<id>$id</id>" "$metainfo"
expect "the metainfo launches the desktop entry" \
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
expect "the metainfo describes this release" grep -q "<release version=\"$version\"" "$metainfo"
# Every version of CHANGELOG.md becomes a release of the metainfo and an entry of the
# Debian changelog, newest first.
versions=$(sed -n 's/^## \([0-9.]*\) (\([0-9-]*\))$/\1 \2/p' "$source/CHANGELOG.md")
expect "CHANGELOG.md starts with this version" test "$(head -n 1 <<<"$versions" | cut -d' ' -f1)" = "$version"
releases=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)">.*/\1 \2/p' "$metainfo")
expect "the metainfo's releases are CHANGELOG.md's versions and dates" test "$releases" = "$versions"
debian_versions=$(gzip -dc "$prefix/share/doc/pellodex/changelog.gz" | sed -n 's/^pellodex (\([^)]*\)).*/\1/p')
expect "the Debian changelog's entries are CHANGELOG.md's versions" \
  test "$debian_versions" = "$(cut -d' ' -f1 <<<"$versions")"
expect "the Debian changelog has as many changes as CHANGELOG.md" \
  test "$(gzip -dc "$prefix/share/doc/pellodex/changelog.gz" | grep -c '^  \* ')" = \
  "$(grep -c '^- ' "$source/CHANGELOG.md")"

# The same check lintian makes: groff's warnings, rendered the way man shows the page.
manual=$prefix/share/man/man1/pellodex.1.gz
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
expect "man renders the page without a warning" test -z "$warnings"
[ -z "$warnings" ] || echo "$warnings"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manual" 2>/dev/null)
for heading in NAME SYNOPSIS DESCRIPTION GESTURES OPTIONS SIGNALS 'EXIT STATUS' ENVIRONMENT; do
  expect "the manual page has the section $heading" grep -qx "$heading" <<<"$page"
done
for word in --help --version 'Ctrl+press' 'Shift+press' 'rubber band' "pellodex $version" \
  -platform -display -qwindowgeometry -style -reverse SIGTERM SIGINT QT_SCALE_FACTOR; do
  expect "the manual page mentions '$word'" grep -qF -- "$word" <<<"$page"
done

for size in 16 32 48 64 128 256; do
  icon=$prefix/$icons/${size}x$size/apps/$id.png
  expect "the ${size}x$size icon is a PNG of that size" \
    test "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" = "PNG ${size}x$size"
done
expect "the scalable icon is an SVG that renders" \
  rsvg-convert --width=16 --height=16 --output="$scratch/rendered.png" \
  "$prefix/$icons/scalable/apps/$id.svg"

copyright=$prefix/share/doc/pellodex/copyright
expect "the copyright notes name the licence by Debian's name, Expat" \
  grep -qx 'License: Expat' "$copyright"
expect "the copyright notes carry the licence's text" grep -q '^ Permission is hereby granted' "$copyright"
expect "the copyright notes name the photograph's CC0 dedication" \
  grep -qx 'License: CC0-1.0' "$copyright"
expect "the changelog is gzipped and starts with this version" \
  grep -q "^pellodex ($version)" <(gzip -dc "$prefix/share/doc/pellodex/changelog.gz" | head -n 1)

finish
