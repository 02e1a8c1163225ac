#!/bin/sh
# The game's frame on a window against LÖVE 11.4 drawing the same picture (love_gameframe/), both
# on one X server of their own and pinned to the same cores:
#
#     bench/gameframe_vs_love.sh [BUILD_FOLDER] [CORES] [ROUNDS] [FILTER]
#
# (defaults: build, 5,6,7,8, 3 and every case; FILTER is a benchmark filter such as '/title/').
# Needs bench_GameFrameLoveBench built (-DRUNNER_BENCH=ON), Xvfb, python3 and LÖVE 11.4 (Debian's
# `love`, which the script installs with apt-get when it is missing and it may).
#
# Each round records one settled frame of the title and one of the dark lit room (the player's
# first room at full night, with the player, the HUD and the cursor) draw by draw, has LÖVE draw
# the recording and checks that both pictures are the same, then times both frame by frame in
# turns within the one run (GameFrameLoveBench.cpp): a busy machine slows both alike. The X server
# runs on the same cores, Mesa's llvmpipe rasterises with one thread per core on both sides, and
# the windows lie side by side on a wide screen so that neither covers the other's presents. Each
# round prints the runner's median and fastest frame and LÖVE's, the ratio of the medians (the
# runner's frame over LÖVE's), the median of the ratios of the frames that took turns, and how far
# the two pictures are apart: for the frame drawn straight into the window (title, darkRoom), and
# drawn into the device's back buffer texture that the present copies into the window (_oneCopy)
# or into a texture of its own laid into that back buffer first (_twoCopies, the present path
# that came before).
set -eu
build=${1:-build}
cores=${2:-5,6,7,8}
rounds=${3:-3}
filter=${4:-.}
here=$(cd "$(dirname "$0")" && pwd)
bench="$build/bench_GameFrameLoveBench"
[ -x "$bench" ] || { echo "no $bench" >&2; exit 1; }
if ! command -v love >/dev/null 2>&1; then
    echo "LÖVE (Debian's love) is missing: installing it with apt-get" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends love \
        >/dev/null || { echo "cannot install love" >&2; exit 1; }
fi
case $(love --version 2>/dev/null) in
    *11.4*) ;;
    *) echo "this needs LÖVE 11.4, not $(love --version 2>/dev/null)" >&2; exit 1 ;;
esac
threads=$(printf '%s\n' "$cores" | python3 -c "import sys
n = 0
for part in sys.stdin.read().strip().split(','):
    a, _, b = part.partition('-')
    n += int(b or a) - int(a) + 1
print(n)")

# Xvfb picks a free display and writes its number to the pipe. LÖVE's window stands at the top
# left, the runner's is centred on the screen: three windows wide keeps them apart.
fifo=$(mktemp -u)
json=$(mktemp)
recording=$(mktemp -d)
mkfifo "$fifo"
taskset -c "$cores" Xvfb -displayfd 3 -screen 0 5760x1080x24 -nolisten tcp 3>"$fifo" \
    >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$fifo" "$json" "$recording"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LP_NUM_THREADS="$threads"
export GAMEFRAME_RECORDING="$recording"
export GAMEFRAME_LOVE="love '$here/love_gameframe'"

uptime
round=1
while [ "$round" -le "$rounds" ]; do
    taskset -c "$cores" "$bench" --benchmark_filter="$filter" --benchmark_out="$json" \
        --benchmark_out_format=json >/dev/null 2>&1 || true
    [ -s "$json" ] || { echo "round $round: the benchmark gave no figures"; round=$((round + 1)); continue; }
    python3 -c "import json
places = ['a texture of its own', 'the back buffer texture', 'the window']
for b in json.load(open('$json'))['benchmarks']:
    name = b['name'].split('/')[1]
    if 'error_message' in b:
        print('round $round', name + ':', b['error_message'])
        continue
    c = lambda k: round(b.get(k, 0), 3)
    print('round $round', name + ': runner median', c('frame_median_ms'), 'ms, fastest',
          c('frame_min_ms'), 'ms; LÖVE median', c('love_median_ms'), 'ms, fastest',
          c('love_min_ms'), 'ms; runner over LÖVE', c('frame_over_love'), '(turn by turn',
          str(c('frame_over_love_turns')) + '); pictures apart: mean',
          '%.2g,' % b.get('picture_mean_error', 0), 'largest', int(b.get('picture_max_error', 0)),
          'steps, pixels off %.2g' % b.get('picture_pixels_off', 0),
          '(%d draws, %d clears, drawn into %s)' % (b.get('draws', 0), b.get('clears', 0),
                                                    places[int(b.get('drawn_into', 0))]))"
    round=$((round + 1))
done
uptime
