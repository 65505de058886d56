# Sourced by the window benches: starts Xvfb when DISPLAY is unset, makes a
# scratch folder `dir`, removes both on exit, and sets the probe's path. No
# sound device, as on a machine without one. Usage: . bench/display.sh BUILD
probe="$(cd "$1" && pwd)/libpresent_probe.so"
xvfb=
stop_display() { [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null; return 0; }
if [[ -z ${DISPLAY:-} ]]; then
    for n in $(seq 90 130); do [[ -e /tmp/.X11-unix/X$n ]] || break; done
    Xvfb ":$n" -noreset -screen 0 1280x2000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
dir=$(mktemp -d)
trap 'stop_display; rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
