#!/usr/bin/env bash
# A window asked for larger than the screen opens whole on it, scaled down in
# its own shape; one that fits opens at the size asked. Runs the real game on
# a small virtual X screen (Xvfb) and reads where its window went (xwininfo).
# Usage: window_on_screen_test.sh path/to/skyzupo
set -euo pipefail
game=$1
screen_w=1600 screen_h=1200
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number itself and writes it once
# it listens, so a run beside another (a test, a bench) never shares one.
# It must not reset when its last client goes (one game closes before the
# next opens): a game connecting during the reset finds no display.
display=""
Xvfb -displayfd 3 -noreset -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do
  kill -0 "$xvfb_pid" 2>/dev/null || break
  n=$(head -n 1 "$work/display" 2>/dev/null || true)
  if [ -n "$n" ] && xwininfo -display ":$n" -root >/dev/null 2>&1; then
    display=":$n"
    break
  fi
  sleep 0.1
done
[ -n "$display" ] || { echo "no display could be started" >&2; cat "$work/xvfb.log" >&2; exit 1; }

fails=0
# asked size, the size it must open at
while read -r asked want_w want_h; do
  mkdir -p "$work/data"
  # A game that could not reach the X server at all (seen once on a loaded
  # two-core machine) is the display's failure, not the window's: it is
  # started once more. A window that opens wrong is never retried.
  for attempt in 1 2; do
    DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
      "$game" --window "$asked" --mute --data-dir "$work/data" >"$work/game.log" 2>&1 &
    game_pid=$!
    # Read until the window is there and the same twice running: a loaded
    # machine may take a while to show it, and a move or resize to land.
    info="" last=""
    for _ in $(seq 300); do
      info=$(xwininfo -display "$display" -name SKYZUPO 2>/dev/null) || info=""
      [ -n "$info" ] && [ "$info" = "$last" ] && break
      last=$info
      kill -0 "$game_pid" 2>/dev/null || break
      sleep 0.2
    done
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    [ -z "$info" ] && grep -q "No display available" "$work/game.log" && [ "$attempt" = 1 ] || break
    echo "--window $asked: no X connection, started again: $(cat "$work/game.log")"
  done
  if [ -z "$info" ]; then
    echo "FAIL --window $asked: no window appeared" >&2
    cat "$work/game.log" "$work/xvfb.log" >&2
    fails=$((fails + 1))
    continue
  fi
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  echo "--window $asked: opened at ${w}x${h}+${x}+${y}"
  if [ "$w" != "$want_w" ] || [ "$h" != "$want_h" ]; then
    echo "FAIL --window $asked: ${w}x${h}, want ${want_w}x${want_h}" >&2
    fails=$((fails + 1))
    cat "$work/game.log" >&2
  fi
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt $screen_w ] || [ $((y + h)) -gt $screen_h ]; then
    echo "FAIL --window $asked: ${w}x${h}+${x}+${y} is not wholly on the ${screen_w}x${screen_h} screen" >&2
    fails=$((fails + 1))
  fi
done <<'CASES'
1080x1800 720 1200
480x800 480 800
1600x1200 1600 1200
2400x1000 1600 667
3000x3000 1200 1200
CASES
[ "$fails" -eq 0 ]
