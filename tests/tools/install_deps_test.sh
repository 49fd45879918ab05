#!/bin/bash
# tools/install-deps.sh when another program holds the package manager's lock: it says so,
# waits, and goes on once the lock is free, or gives up with a line naming the holder. apt-get,
# dpkg-query and id are stand-ins on PATH, so nothing is installed; the lock is a real fcntl
# lock, as apt and dpkg take theirs, held by a small perl program.
# Usage: install_deps_test.sh SOURCE_DIR [over-tcp]
#   over-tcp  the case of an X display that answers over TCP alone
set -u
script=$1/tools/install-deps.sh

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
require_tools lslocks:util-linux perl:perl-base
scratch=$(mktemp -d)
holder=""
listener=""
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; [ -z "$listener" ] || kill "$listener" 2>/dev/null; rm -rf "$scratch"' EXIT

# The stand-ins: every package is missing, the user is root, and apt-get writes down each call
# and whether the lock holder was still alive when it ran.
mkdir "$scratch/bin"
cat >"$scratch/bin/dpkg-query" <<'STUB'
#!/bin/sh
[ "${ALL_INSTALLED:-}" = yes ] && { echo "install ok installed"; exit 0; }
exit 1
STUB
cat >"$scratch/bin/id" <<'STUB'
#!/bin/sh
echo 0
STUB
cat >"$scratch/bin/apt-get" <<'STUB'
#!/bin/sh
alive=no
[ -n "${HOLDER_PID:-}" ] && kill -0 "$HOLDER_PID" 2>/dev/null && alive=yes
echo "apt-get $* (holder alive: $alive)" >>"$APT_LOG"
# What apt-get and dpkg say as they work, and a failure where a case asks for one.
echo "Setting up $1 (stand-in)"
[ "$1" != "${APT_FAILS:-}" ] || { echo "E: the stand-in's $1 fails"; exit 100; }
STUB
chmod +x "$scratch/bin"/*

lock=$scratch/lock-frontend
# hold_lock SECONDS: takes the lock in the background; its pid lands in $holder once it holds.
hold_lock() {
  rm -f "$scratch/held"
  perl -MFcntl -e '
    open(my $f, ">>", $ARGV[0]) or die "open: $!";
    my $request = pack("s s x4 q q i x4", F_WRLCK, 0, 0, 0, 0);
    fcntl($f, F_SETLK, $request) or die "lock: $!";
    open(my $held, ">", $ARGV[1]) and close($held);
    sleep $ARGV[2];' "$lock" "$scratch/held" "$1" &
  holder=$!
  while [ ! -e "$scratch/held" ]; do sleep 0.05; done
}

# The session's display, for install: no X display and no Wayland compositor unless a case
# names one ("NAME=value" entries).
session=()
# install GROUP [TIMEOUT]: runs the script; its output lands in $out, its exit code in $code.
install() {
  : >"$scratch/apt.log"
  env -u DISPLAY -u WAYLAND_DISPLAY "${session[@]}" \
    PATH="$scratch/bin:$PATH" APT_LOG="$scratch/apt.log" HOLDER_PID="$holder" \
    PELLODEX_DEPS_LOG="$scratch/deps.log" \
    PELLODEX_APT_LOCKS="$lock" PELLODEX_APT_LOCK_TIMEOUT="${2:-600}" \
    timeout 60 sh "$script" "$1" >"$scratch/out" 2>&1
  code=$?
  out=$(cat "$scratch/out") apt=$(cat "$scratch/apt.log")
}
show_failure_context() { printf '  exit code %s\n  output:\n%s\n  apt-get:\n%s\n' "$code" "$out" "$apt"; }
installs_packages() { grep -q "^apt-get install .*DPkg::Lock::Timeout=600.* cmake " <<<"$apt"; }

installs() { grep -q "^apt-get install .* $1\( \|$\)" <<<"$apt"; }
# listen WHAT: a perl program in the background listens on a Unix socket at the path WHAT, or
# on a TCP port of the loopback address for WHAT "tcp"; $listener is its pid, and $port the
# port it took. Fails when the program could not listen.
listen() {
  rm -f "$scratch/listening"
  perl -MIO::Socket::UNIX -MIO::Socket::INET -e '
    my $s = $ARGV[0] eq "tcp"
      ? IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 0, Listen => 1)
      : IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 1);
    $s or die "listen: $!";
    open(my $f, ">", $ARGV[1]) or die; print $f ($ARGV[0] eq "tcp" ? $s->sockport : 0); close $f;
    sleep 60;' "$1" "$scratch/listening" &
  listener=$!
  while [ ! -s "$scratch/listening" ]; do
    kill -0 "$listener" 2>/dev/null || return 1
    sleep 0.05
  done
  port=$(cat "$scratch/listening")
}

# An X display over TCP (ssh -X) is a case of its own: it needs the loopback interface, which a
# package build without a network (unshare -n) lacks, and then it is skipped with that reason.
if [ "${2:-}" = over-tcp ]; then
  if ! listen tcp 2>/dev/null ||
    ! perl -MIO::Socket::INET -e 'IO::Socket::INET->new(PeerAddr => "127.0.0.1", PeerPort => $ARGV[0], Timeout => 3) or exit 1' "$port"; then
    echo "SKIP: nothing answers on the loopback interface (a build without a network?), so no X display can answer over TCP"
    exit 77
  fi
  session=(DISPLAY="127.0.0.1:$((port - 6000))")
  install run
  expect "with an X display that answers over TCP (ssh -X) the run group leaves out xvfb" \
    eval "! installs xvfb"
  finish
  exit
fi

install run
expect "with the lock free it installs at once" test "$code" = 0
expect "with the lock free it does not wait" eval '! grep -q waiting <<<"$out"'
expect "it updates the lists, then installs the missing packages" \
  eval 'grep -q "^apt-get update" <<<"$apt" && installs_packages'

# The count it names is that of the packages apt-get is asked to install.
asked=$(sed -n 's/^apt-get install .*Timeout=600 \(.*\) (holder alive.*/\1/p' <<<"$apt" | wc -w)
expect "it says in one line what it installs and where apt-get's output goes" \
  test "$out" = "packages: installing $asked of the run group's Debian packages (apt-get's output in $scratch/deps.log)"
expect "apt-get's own output goes to the log" grep -q "^Setting up install (stand-in)" "$scratch/deps.log"
# Run from a folder above the log, as make runs it, it names the log from there.
pushd "$scratch" >/dev/null; install dist; popd >/dev/null
expect "a log below the current folder is named from there" \
  grep -q "(apt-get's output in deps.log)$" <<<"$out"

# With nothing missing, one line says so and apt-get is not called.
ALL_INSTALLED=yes install test
expect "with every package installed it says so in one line" \
  eval 'grep -qxE "packages: the [0-9]+ Debian packages of the test group are installed" <<<"$out"'
expect "with every package installed apt-get is not called" test -z "$apt"

# A failing apt-get ends the script with its exit code, the log's end and where the rest is.
APT_FAILS=install install run
expect "a failing apt-get install ends it with apt-get's exit code" test "$code" = 100
expect "the failure shows apt-get's own last words" grep -q "^E: the stand-in's install fails" <<<"$out"
expect "the failure names the log" \
  grep -q "install-deps: apt-get install failed with exit code 100; its whole output is in $scratch/deps.log" <<<"$out"
APT_FAILS=update install run
expect "a failing update is tried once more, then ends it" \
  eval 'test "$code" = 100 && test "$(grep -c "^apt-get update" <<<"$apt")" = 2'

hold_lock 2
install test
expect "a lock held for a while is waited for" test "$code" = 0
expect "the wait is announced with the holder's pid and name" \
  grep -q "install-deps: waiting for process $holder (perl) to release the package manager's lock" <<<"$out"
expect "apt-get runs only after the holder let go" \
  eval 'test -n "$apt" && ! grep -q "holder alive: yes" <<<"$apt"'
expect "the packages are installed after the wait" installs_packages
wait "$holder"

hold_lock 30
install ci 1
expect "a lock held past the timeout ends the script with an error" test "$code" = 1
expect "giving up names the time and the holder" \
  grep -q "install-deps: gave up after 1s waiting for the package manager, still held by process $holder (perl)" <<<"$out"
expect "nothing is installed when it gives up" test -z "$apt"
kill "$holder"; holder=""

# What each group installs, with every package missing: the Debian package is built with the
# compiler, Qt's development files, windres and dpkg-shlibdeps, and without the tools that run
# or test the program; the test group has all of them.
install package
expect "the package group installs at once" test "$code" = 0
for needed in g++ cmake ninja-build qt6-base-dev binutils-mingw-w64-i686 librsvg2-bin dpkg-dev file; do
  expect "the package group installs $needed" installs "$needed"
done
for unneeded in xvfb xdotool imagemagick qt6-wayland lintian devscripts googletest libbenchmark-dev sway grim appstream clang; do
  expect "the package group leaves out $unneeded" eval "! installs $unneeded"
done
install test
for needed in dpkg-dev xvfb lintian devscripts help2man sway; do
  expect "the test group installs $needed" installs "$needed"
done
expect "the test group leaves the second compiler to ci" eval '! installs clang'
# The release tarball needs git and xz alone; a maintainer's tools add what builds a source
# package, and leave its Build-Depends to apt-get build-dep.
install dist
for needed in git xz-utils; do
  expect "the dist group installs $needed" installs "$needed"
done
expect "the dist group leaves out the compiler" eval '! installs g++'
install source-package
for needed in git xz-utils build-essential devscripts lintian; do
  expect "the source-package group installs $needed" installs "$needed"
done
expect "the source-package group leaves the Build-Depends to apt-get build-dep" \
  eval '! installs qt6-base-dev'

install everything
expect "an unknown group is refused with exit code 2" test "$code" = 2
expect "the refusal names the groups" \
  grep -q "the groups are run, virtual-display, package, test, ci, dist and source-package" <<<"$out"

# make run installs the virtual display and its tools only where no display answers: neither
# DISPLAY nor WAYLAND_DISPLAY set, or set to one that does not answer.
virtual_display="xvfb xauth xdotool x11-utils imagemagick"
install run
for needed in $virtual_display; do
  expect "without a display the run group installs $needed" installs "$needed"
done
mkdir -m 700 "$scratch/runtime"
listen "$scratch/runtime/wayland-test"
session=(WAYLAND_DISPLAY=wayland-test XDG_RUNTIME_DIR="$scratch/runtime")
install run
for unneeded in $virtual_display; do
  expect "with a Wayland compositor that answers the run group leaves out $unneeded" \
    eval "! installs $unneeded"
done
expect "with a display the run group still installs Qt's plugins" \
  eval 'installs qt6-qpa-plugins && installs qt6-wayland'
kill "$listener"; wait "$listener" 2>/dev/null
install run
expect "a compositor's socket nobody listens on any more counts as no display" installs xvfb
session=(DISPLAY=:399)
install run
expect "an X display that does not answer counts as no display" installs xvfb
session=()
install virtual-display
for needed in $virtual_display; do
  expect "the virtual-display group installs $needed" installs "$needed"
done
expect "the virtual-display group installs nothing to build" eval '! installs cmake'

finish
