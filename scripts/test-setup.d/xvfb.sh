# A virtual display for the tests that open a real window (sourced by ./test).
# Exports DISPLAY; without Xvfb those tests skip and say so.
if command -v Xvfb >/dev/null 2>&1; then
  xvfb_log=$(mktemp /tmp/giostra-xvfb.XXXXXX)
  xvfb_fd_file=$(mktemp /tmp/giostra-xvfb-display.XXXXXX)
  # -displayfd picks a free display number and writes it once the server is ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xvfb_fd_file" >"$xvfb_log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 50); do
    [[ -s "$xvfb_fd_file" ]] && break
    sleep 0.1
  done
  if [[ -s "$xvfb_fd_file" ]]; then
    export DISPLAY=":$(tr -d '[:space:]' <"$xvfb_fd_file")"
    echo "test: virtual display $DISPLAY"
  else
    echo "test: Xvfb did not start (see $xvfb_log); window tests will be skipped" >&2
  fi
  giostra_on_exit "kill $xvfb_pid 2>/dev/null; rm -f '$xvfb_fd_file' '$xvfb_log'"
else
  echo "test: no Xvfb; window tests will be skipped" >&2
fi
# Mesa's software renderer draws on the calling thread instead of a pool of its own: the pictures
# are the same, the suite's parallel binaries do not each start a thread per core, and the leak
# checker's stop-the-world at exit never meets a renderer thread halfway through its teardown.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
