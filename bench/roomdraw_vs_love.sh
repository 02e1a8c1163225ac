#!/bin/sh
# The room draw against LÖVE 11.4 (Debian package `love`) drawing the same scene (love_roomdraw/),
# both on one Xvfb display and pinned to the same cores, taking turns, in one run:
#
#     bench/roomdraw_vs_love.sh [BUILD_FOLDER] [CORES] [ROUNDS]
#
# (defaults: build, 9,10 and 3). Needs bench_RoomDrawBench built (-DRUNNER_BENCH=ON), Xvfb, love
# and python3. Each round prints the runner's median and fastest frame and LÖVE's, and the ratio
# of the medians (the room's frame over LÖVE's).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
cores=${2:-9,10}
rounds=${3:-3}
bench="$build/bench_RoomDrawBench"
[ -x "$bench" ] || { echo "no $bench" >&2; exit 1; }

# Xvfb picks a free display and writes its number to the pipe.
fifo=$(mktemp -u)
json=$(mktemp)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo" "$json"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

uptime
round=1
while [ "$round" -le "$rounds" ]; do
    taskset -c "$cores" "$bench" --benchmark_out="$json" --benchmark_out_format=json \
        >/dev/null 2>&1
    counter() {
        python3 -c "import json; b = json.load(open('$json'))['benchmarks'][0]
print(round(b.get('$1', 0), 3), b.get('error_message', ''))"
    }
    runner_median=$(counter frame_median_ms)
    runner_min=$(counter frame_ms)
    over=$(counter room_over_direct)
    love_out=$(taskset -c "$cores" love "$here/love_roomdraw" 2>&1)
    love_median=$(printf '%s\n' "$love_out" | sed -n 's/love_frame_median_ms \([0-9.]*\)/\1/p')
    love_min=$(printf '%s\n' "$love_out" | sed -n 's/love_frame_min_ms \([0-9.]*\)/\1/p')
    ratio=$(awk -v a="$runner_median" -v b="$love_median" 'BEGIN { if (b > 0) printf "%.3f", a / b }')
    echo "round $round: room median ${runner_median} ms, fastest ${runner_min} ms," \
         "room_over_direct ${over}; LÖVE median ${love_median} ms, fastest ${love_min} ms;" \
         "room over LÖVE ${ratio}"
    round=$((round + 1))
done
uptime
