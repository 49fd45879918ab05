# Sourced by the demo scripts (headless-demo.sh, record-demo.sh): starts Pellodex on the current
# (virtual) display and waits for its window. Afterwards $pid is the program, $window its X
# window and $top the first row of its client area, below the menu bar. At exit the program
# is ended if it still runs, and the private runtime folder and the folders in $cleanup go.
start_pellodex() { # BINARY
  # A private runtime folder keeps Qt quiet when the session has none.
  runtime=$(mktemp -d)
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime}
  "$1" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true; rm -rf "$runtime" ${cleanup:-}' EXIT

  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pellodex$' | tail -n 1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.5

  # The client area starts below the menu bar: the first white row under the window's top.
  top=$(import -window "$window" -crop 1x120+400+0 txt:- 2>/dev/null |
    awk -F'[ ,:]+' '/#FFFFFF/ && !found { print $2; found = 1 }')
  top=${top:-25}
}
