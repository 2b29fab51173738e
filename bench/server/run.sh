#!/usr/bin/env bash
# Load benchmarks of giostra-server with wrk on loopback, beside nginx serving the same bytes as
# static files. Not run by ./test. Usage: bench/server/run.sh [seconds]
#   GIOSTRA_BENCH_CORES (default "1 4 <all>") the rounds' sizes: in each, giostra-server's network
#     threads, nginx's workers and wrk's threads are all that number.
#   GIOSTRA_BENCH_USERS (default 100000) synthetic players seeded for the ranking.
#   GIOSTRA_BENCH_ROUNDS (default 2) pairs per size, back to back: on a shared machine only runs
#     taken in the same minute compare, so each pair prints its ratio and the load.
#   GIOSTRA_BENCH_CONNECTIONS (default 64) wrk's connections.
#   GIOSTRA_BENCH_DATA a data folder seeded before (e.g. with a million players), used in place
#     of a fresh one: the seeding is skipped.
#   GIOSTRA_BENCH_BIN the giostra-server to measure (default: this tree's Release build).
# Pairs: the home call against nginx serving the home answer's bytes, and the personal ranking
# against nginx serving the ranking answer's bytes.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
secs=${1:-8}
conns=${GIOSTRA_BENCH_CONNECTIONS:-64}
users=${GIOSTRA_BENCH_USERS:-100000}
cores=${GIOSTRA_BENCH_CORES:-"1 4 $(nproc)"}
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGIOSTRA_TESTS=OFF >/dev/null
cmake --build "$build" -j "${GIOSTRA_JOBS:-4}" --target giostra-server server_rank_bench >/dev/null
bin=${GIOSTRA_BENCH_BIN:-$build/app/giostra-server/giostra-server}
work=$(mktemp -d /tmp/giostra-bench.XXXXXX)
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
server_pid=""
stop_server() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  server_pid=""
}
stop_nginx() {
  [[ -f "$work/nginx.pid" ]] && kill "$(cat "$work/nginx.pid")" 2>/dev/null || true
  for _ in $(seq 50); do [[ -f "$work/nginx.pid" ]] || break; sleep 0.1; done
}
cleanup() {
  stop_server
  stop_nginx
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [[ -n "${GIOSTRA_BENCH_DATA:-}" ]]; then
  ln -s "$(cd "$GIOSTRA_BENCH_DATA" && pwd)" "$work/data"
  users=$(python3 -c "import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(
    \"SELECT COUNT(*) FROM users WHERE subject LIKE 'seed-user-%'\").fetchone()[0])" "$work/data/giostra.db" 2>/dev/null || echo "?")
  echo "== using $GIOSTRA_BENCH_DATA ($users synthetic players)"
else
  echo "== seeding $users synthetic players"
  "$bin" seed --data "$work/data" --users "$users" >/dev/null
fi
port=$(free_port)
base="https://127.0.0.1:$port/api"
# The server's stderr is its access log, one line per request (tens of MB a second at these
# rates, enough to fill a disk over the rounds): the lines are made and dropped, as nginx's pair
# keeps none.
start_server() {  # network threads
  stop_server
  GIOSTRA_THREADS=$1 GIOSTRA_TURNS_PER_DAY=1000000 GIOSTRA_AUTH_RATE_PER_MINUTE=1000000 \
    "$bin" serve --data "$work/data" --listen "127.0.0.1:$port" >"$work/listen.txt" 2>/dev/null &
  server_pid=$!
  : >"$work/listen.txt"
  for _ in $(seq 200); do grep -q listening "$work/listen.txt" 2>/dev/null && return; sleep 0.05; done
  echo "the server did not start" >&2; exit 1
}
start_nginx() {  # workers
  stop_nginx
  sed -e "s#@DIR@#$work#g" -e "s#@PORT@#$nport#g" -e "s#@WORKERS@#$1#g" "$here/nginx.conf.in" >"$work/nginx.conf"
  nginx -c "$work/nginx.conf" -p "$work"
  for _ in $(seq 50); do [[ -f "$work/nginx.pid" ]] && return; sleep 0.1; done
}
start_server 4
tok=$("$bin" issue-host-token --data "$work/data" --user bench-home --name "Banco Prova")
export GIOSTRA_BENCH_TOKEN
GIOSTRA_BENCH_TOKEN=$(curl -s --cacert "$work/data/tls/cert.pem" "$base/user/users/auth" -H 'Content-Type: application/json' \
  -d "{\"token\":\"$tok\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["auth"]["jwtToken"])')

# The same bytes the server answers, for nginx.
mkdir -p "$work/static/api/user/users" "$work/static/api/game/games"
curl -s --cacert "$work/data/tls/cert.pem" -X POST "$base/user/users/home" -H "authorization: $GIOSTRA_BENCH_TOKEN" \
  -o "$work/static/api/user/users/home"
curl -s --cacert "$work/data/tls/cert.pem" -X POST "$base/game/games/getUsersRanking" -H "authorization: $GIOSTRA_BENCH_TOKEN" \
  -H 'Content-Type: application/json' -d '{"mondoId":1}' -o "$work/static/api/game/games/getUsersRanking"
nport=$(free_port)
echo "home answer: $(wc -c <"$work/static/api/user/users/home") bytes;" \
  "ranking answer: $(wc -c <"$work/static/api/game/games/getUsersRanking") bytes"

wrk_run() {  # threads, url, script...
  local t=$1 url=$2; shift 2
  wrk -t "$t" -c "$conns" -d "${secs}s" --latency "$@" "$url"
}
rps() { grep -E 'Requests/sec' <<<"$1" | awk '{print $2}'; }
counter() { curl -s --cacert "$work/data/tls/cert.pem" "https://127.0.0.1:$port/metrics" | awk -v n="$1" '$1 == n {printf "%.0f\n", $2}'; }
p99() { grep ' 99%' <<<"$1" | awk '{print $2}'; }
pair() {  # name, threads, nginx path, server path, script, the metric prefix of its answers from memory
  local name=$1 t=$2 npath=$3 spath=$4 script=$5 cache=$6 n s hits misses
  n=$(wrk_run "$t" "https://127.0.0.1:$nport/api/$npath")
  hits=$(counter "${cache}_hits_total") misses=$(counter "${cache}_misses_total")
  s=$(wrk_run "$t" "$base/$spath" -s "$here/$script")
  if grep -q Non-2xx <<<"$s$n"; then echo "  $name: error answers"; grep Non-2xx <<<"$s$n"; return; fi
  # A pair only means something while the server answers from memory as it should.
  hits=$(( $(counter "${cache}_hits_total") - hits )) misses=$(( $(counter "${cache}_misses_total") - misses ))
  echo "  $name × $t: nginx $(rps "$n")/s (p99 $(p99 "$n")), giostra $(rps "$s")/s (p99 $(p99 "$s")), ratio" \
    "$(python3 -c "print(round($(rps "$s") / $(rps "$n"), 2))"), from memory" \
    "$(python3 -c "print(round(100 * $hits / max(1, $hits + $misses), 2))") %, load average $(cut -d' ' -f1-3 /proc/loadavg)"
}
for c in $cores; do
  echo "== $c core(s): $c server threads, $c nginx workers, $c wrk threads × $conns connections"
  start_server "$c"
  start_nginx "$c"
  for round in $(seq "${GIOSTRA_BENCH_ROUNDS:-2}"); do
    pair home "$c" user/users/home user/users/home home.lua giostra_home_cache
    pair "ranking ($users players)" "$c" game/games/getUsersRanking game/games/getUsersRanking ranking.lua \
      giostra_ranking_cache
  done
done
echo "== plays: bench/server/plays.sh (players at once, counted in the database)"
echo "== rank index (Google Benchmark)"
"$build/bench/server/server_rank_bench" --benchmark_min_time=0.2 2>/dev/null | grep BM_ || true
