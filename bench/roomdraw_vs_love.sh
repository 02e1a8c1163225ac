#!/bin/sh
# The room draw against LÖVE 11.4 (Debian package `love`) drawing the same scene (love_roomdraw/),
# both on one Xvfb display and pinned to the same cores:
#
#     bench/roomdraw_vs_love.sh [BUILD_FOLDER] [CORES] [ROUNDS]
#
# (defaults: build, 5,6,7,8 and 3). Needs bench_RoomDrawBench built (-DRUNNER_BENCH=ON), Xvfb, love
# and python3.
#
# The two take turns frame by frame within one run (the benchmark starts LÖVE and asks it for a
# frame after each of its own), so that a busy machine slows both alike; the X server runs on the
# same cores, Mesa's llvmpipe rasterises with one thread per core on both sides, and the windows
# lie side by side on a wide screen so that neither covers the other's presents. Each round prints
# the runner's median and fastest frame and LÖVE's, and the ratio of the medians (the room's
# frame over LÖVE's), for the opaque sprite and for the translucent one (BM_RoomDrawTranslucent).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
cores=${2:-5,6,7,8}
rounds=${3:-3}
bench="$build/bench_RoomDrawBench"
[ -x "$bench" ] || { echo "no $bench" >&2; exit 1; }
threads=$(printf '%s\n' "$cores" | python3 -c "import sys
n = 0
for part in sys.stdin.read().strip().split(','):
    a, _, b = part.partition('-')
    n += int(b or a) - int(a) + 1
print(n)")

# Xvfb picks a free display and writes its number to the pipe. The runner's window is centred on
# the screen, LÖVE's at the top left.
fifo=$(mktemp -u)
json=$(mktemp)
mkfifo "$fifo"
taskset -c "$cores" Xvfb -displayfd 3 -screen 0 2460x600x24 -nolisten tcp 3>"$fifo" \
    >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo" "$json"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LP_NUM_THREADS="$threads"
export ROOMDRAW_PARTNER="love '$here/love_roomdraw' turns"

uptime
round=1
while [ "$round" -le "$rounds" ]; do
    taskset -c "$cores" "$bench" --benchmark_out="$json" --benchmark_out_format=json \
        >/dev/null 2>&1
    python3 -c "import json
for b in json.load(open('$json'))['benchmarks']:
    name = b['name'].split('/')[0]
    if 'error_message' in b:
        print('round $round', name + ':', b['error_message'])
        continue
    c = lambda k: round(b.get(k, 0), 3)
    print('round $round', name + ': room median', c('frame_median_ms'), 'ms, fastest',
          c('frame_ms'), 'ms, room_over_direct', c('room_over_direct'), '; LÖVE median',
          c('love_median_ms'), 'ms, fastest', c('love_ms'), 'ms; room over LÖVE',
          c('room_over_love'))"
    round=$((round + 1))
done
uptime
