#!/bin/sh
# Installs the Debian packages Pellodex needs, skipping those already present. Runs apt-get as
# root, or through sudo for another user. The groups:
#   run              building the program and running it, with the virtual display only where
#                    no display answers (tools/display-answers.sh)
#   virtual-display  the virtual X display and the tools that drive the program on it
#   package          building the program and its Debian package, and nothing to run or test it
#   test             the whole test suite and the benchmarks, with all of the above (the default)
#   ci               a second compiler with its fuzzing runtime and the formatter, for
#                    continuous integration and make fuzz, with all of test
#   dist             making the release tarball: git and xz
#   source-package   what a Debian maintainer starts from: the tarball's tools, build-essential,
#                    devscripts and lintian; the Debian source package's Build-Depends come
#                    from `apt-get build-dep` (tools/check-source-package.sh)
# It says on one line what it installs, or that nothing is missing; apt-get's and dpkg's own
# output goes to PELLODEX_DEPS_LOG (default build/install-deps.log), whose end it shows when
# they fail. When another program holds the package manager's lock (a new machine's unattended
# upgrades, say), it says so and waits up to PELLODEX_APT_LOCK_TIMEOUT seconds (default 600).
set -eu

# What compiles the program: the compiler, CMake and Ninja, Qt's development files (with its
# platform interface, which hands out Qt's Wayland connection) and libwayland-client's, windres
# for the resource script, and the tools that render the icons and compress the manual page.
BUILD_PACKAGES="
  cmake ninja-build g++ make pkg-config cpp binutils-mingw-w64-i686
  qt6-base-dev qt6-base-private-dev libwayland-dev libgl-dev libx11-dev libxcb1-dev
  librsvg2-bin gzip
"
# What runs it: Qt's platform plugins and a font.
RUN_PACKAGES="
  qt6-qpa-plugins qt6-wayland fonts-dejavu-core
"
# A virtual X display, and the tools that drive the program and take its picture there.
VIRTUAL_DISPLAY_PACKAGES="
  xvfb xauth xdotool x11-utils imagemagick
"
# What CPack needs for the .deb: dpkg-shlibdeps finds the libraries, file the binaries.
PACKAGE_PACKAGES="
  dpkg-dev file
"
TEST_PACKAGES="
  libgtest-dev libgmock-dev googletest libbenchmark-dev libxfixes-dev libxi-dev
  man-db desktop-file-utils appstream lintian devscripts help2man
  sway grim
  libxcb-xtest0-dev libxcb-damage0-dev
"
# Clang 14 is named as the fuzz preset names it; libFuzzer and its sanitizers' runtimes, and
# llvm-symbolizer, which puts file and line into a finding's stack, are only recommended by it.
CI_PACKAGES="
  clang clang-format clang-14 libclang-rt-14-dev llvm-14
"
DIST_PACKAGES="
  git xz-utils
"
SOURCE_PACKAGE_PACKAGES="
  build-essential devscripts lintian
"

group=${1:-test}
ALL_RUN_PACKAGES="$RUN_PACKAGES $VIRTUAL_DISPLAY_PACKAGES"
case $group in
  run)
    wanted="$BUILD_PACKAGES $RUN_PACKAGES"
    "$(dirname "$0")/display-answers.sh" || wanted="$wanted $VIRTUAL_DISPLAY_PACKAGES"
    ;;
  virtual-display) wanted="$VIRTUAL_DISPLAY_PACKAGES" ;;
  package) wanted="$BUILD_PACKAGES $PACKAGE_PACKAGES" ;;
  test) wanted="$BUILD_PACKAGES $ALL_RUN_PACKAGES $PACKAGE_PACKAGES $TEST_PACKAGES" ;;
  ci) wanted="$BUILD_PACKAGES $ALL_RUN_PACKAGES $PACKAGE_PACKAGES $TEST_PACKAGES $CI_PACKAGES" ;;
  dist) wanted="$DIST_PACKAGES" ;;
  source-package) wanted="$DIST_PACKAGES $SOURCE_PACKAGE_PACKAGES" ;;
  *)
    echo "install-deps: unknown group '$group'; the groups are run, virtual-display, package, test, ci, dist and source-package" >&2
    exit 2
    ;;
esac

missing="" count=0 wanted_count=0
for package in $wanted; do
  wanted_count=$((wanted_count + 1))
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
    count=$((count + 1))
  fi
done
if [ -z "$missing" ]; then
  echo "packages: the $wanted_count Debian packages of the $group group are installed"
  exit 0
fi

if [ "$(id -u)" = 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps: these Debian packages are missing and there is no sudo to install them:$missing" >&2
  exit 1
fi

lock_timeout=${PELLODEX_APT_LOCK_TIMEOUT:-600}
# The locks apt-get and dpkg take; another package manager holding one would make ours fail.
# The tests point PELLODEX_APT_LOCKS at a lock of their own.
LOCKS=${PELLODEX_APT_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}

# Prints "PID COMMAND" of a process holding one of those locks, or nothing.
lock_holder() {
  command -v lslocks >/dev/null 2>&1 || return 0
  $as_root lslocks --noheadings --raw --output PID,COMMAND,PATH 2>/dev/null |
    while read -r pid command path; do
      for lock in $LOCKS; do
        [ "$path" = "$lock" ] && { echo "$pid $command"; return 0; }
      done
    done | head -n 1
}

# Waits, saying so every half minute, until no other program holds the package manager.
wait_for_package_manager() {
  waited=0
  while holder=$(lock_holder) && [ -n "$holder" ]; do
    if [ "$waited" -ge "$lock_timeout" ]; then
      echo "install-deps: gave up after ${lock_timeout}s waiting for the package manager, still held by process ${holder% *} (${holder#* })" >&2
      exit 1
    fi
    if [ $((waited % 30)) = 0 ]; then
      echo "install-deps: waiting for process ${holder% *} (${holder#* }) to release the package manager's lock"
    fi
    sleep 1
    waited=$((waited + 1))
  done
}

log=${PELLODEX_DEPS_LOG:-$(cd "$(dirname "$0")/.." && pwd)/build/install-deps.log}
mkdir -p "$(dirname "$log")"
# Named from the current folder where it lies below it, as make's other steps name theirs.
echo "packages: installing $count of the $group group's Debian packages (apt-get's output in ${log#"$PWD"/})"
echo "install-deps: installing$missing" >"$log"
# Runs apt-get with its output in the log; when it fails, shows the log's end and ends the
# script with apt-get's exit code, unless told to let the caller try again (--may-fail).
apt_get() {
  may_fail=no
  [ "$1" = --may-fail ] && { may_fail=yes; shift; }
  status=0
  $as_root apt-get "$@" >>"$log" 2>&1 </dev/null || status=$?
  [ "$status" = 0 ] && return 0
  [ "$may_fail" = yes ] && return "$status"
  tail -n 25 "$log" >&2
  echo "install-deps: apt-get $1 failed with exit code $status; its whole output is in $log" >&2
  exit "$status"
}
export DEBIAN_FRONTEND=noninteractive
wait_for_package_manager
# apt-get update does not wait for the lists lock by itself: a program that takes it between
# the wait and the update makes the update fail, and it is waited for and tried once more.
if ! apt_get --may-fail update; then
  wait_for_package_manager
  apt_get update
fi
wait_for_package_manager
# apt-get install waits for dpkg's lock itself, for one that is taken after the wait above.
# shellcheck disable=SC2086
apt_get install -y --no-install-recommends -o DPkg::Lock::Timeout="$lock_timeout" $missing
