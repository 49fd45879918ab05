#!/bin/sh
# Ends with exit code 0 when this session has a display that answers: the X server DISPLAY
# names, or the Wayland compositor WAYLAND_DISPLAY names, accepts a connection. `make run`
# installs the virtual display only where none does, and starts the program on it then. Needs
# nothing but perl-base, which every Debian system has, so that it answers before any package
# is installed.
exec perl -MIO::Socket::UNIX -MIO::Socket::INET -e '
  sub unix_answers { return defined IO::Socket::UNIX->new(Peer => $_[0]) }

  # An X display: [host]:number[.screen]; a local one listens on a Unix socket (in the file
  # system or, on Linux, in the abstract namespace), a remote one (ssh -X) on TCP 6000+number.
  my $x = $ENV{DISPLAY} // "";
  if ($x =~ /^(.*):(\d+)(\.\d+)?$/) {
    my ($host, $number) = ($1, $2);
    if ($host eq "" || $host eq "unix") {
      my $socket = "/tmp/.X11-unix/X$number";
      exit 0 if unix_answers($socket) || unix_answers("\0$socket");
    } elsif (IO::Socket::INET->new(PeerAddr => $host, PeerPort => 6000 + $number, Timeout => 3)) {
      exit 0;
    }
  }

  # A Wayland compositor: a socket by its path, or by its name in XDG_RUNTIME_DIR.
  my $wayland = $ENV{WAYLAND_DISPLAY} // "";
  my $runtime = $ENV{XDG_RUNTIME_DIR} // "";
  if ($wayland ne "") {
    my $path = $wayland =~ m{^/} ? $wayland : $runtime ne "" ? "$runtime/$wayland" : "";
    exit 0 if $path ne "" && unix_answers($path);
  }
  exit 1;'
