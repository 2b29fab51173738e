#!/usr/bin/env bash
# Load benchmarks of giostra-server with wrk on loopback, beside nginx serving the same home JSON
# bytes as a static file. Not run by ./test. Usage: bench/server/run.sh [seconds] [threads]
#   GIOSTRA_BENCH_USERS (default 100000) synthetic players seeded for the ranking.
#   GIOSTRA_BENCH_ROUNDS (default 3) rounds of nginx then home, back to back: on a shared machine
#   only runs taken in the same minute compare, so each round prints its ratio and the load.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
secs=${1:-10}
threads=${2:-4}
conns=${GIOSTRA_BENCH_CONNECTIONS:-64}
users=${GIOSTRA_BENCH_USERS:-100000}
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGIOSTRA_TESTS=OFF >/dev/null
cmake --build "$build" -j "${GIOSTRA_JOBS:-6}" --target giostra-server server_rank_bench >/dev/null
bin=$build/app/giostra-server/giostra-server
work=$(mktemp -d /tmp/giostra-bench.XXXXXX)
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
cleanup() {
  [[ -n "${server_pid:-}" ]] && kill "$server_pid" 2>/dev/null || true
  [[ -f "$work/nginx.pid" ]] && kill "$(cat "$work/nginx.pid")" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== seeding $users synthetic players"
"$bin" seed --data "$work/data" --users "$users" >/dev/null
port=$(free_port)
GIOSTRA_THREADS=$threads GIOSTRA_TURNS_PER_DAY=1000000 GIOSTRA_AUTH_RATE_PER_MINUTE=1000000 \
  "$bin" serve --data "$work/data" --listen "127.0.0.1:$port" >"$work/listen.txt" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do grep -q listening "$work/listen.txt" 2>/dev/null && break; sleep 0.1; done
base="https://127.0.0.1:$port/api"
sign_in() {
  local tok; tok=$("$bin" issue-host-token --data "$work/data" --user "$1" --name "$2")
  curl -s --cacert "$work/data/tls/cert.pem" "$base/user/users/auth" -H 'Content-Type: application/json' \
    -d "{\"token\":\"$tok\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["auth"]["jwtToken"])'
}
export GIOSTRA_BENCH_TOKEN; GIOSTRA_BENCH_TOKEN=$(sign_in bench-home "Banco Prova")
tokens=""
for i in $(seq "$threads"); do tokens="$tokens $(sign_in "bench-play-$i" "Giocatore $i")"; done
export GIOSTRA_BENCH_TOKENS=$tokens

# The same bytes the server answers, for nginx.
mkdir -p "$work/static/api/user/users"
curl -s --cacert "$work/data/tls/cert.pem" -X POST "$base/user/users/home" -H "authorization: $GIOSTRA_BENCH_TOKEN" \
  -o "$work/static/api/user/users/home"
nport=$(free_port)
sed -e "s#@DIR@#$work#g" -e "s#@PORT@#$nport#g" -e "s#@WORKERS@#$threads#g" "$here/nginx.conf.in" >"$work/nginx.conf"
nginx -c "$work/nginx.conf" -p "$work"
sleep 0.5
echo "home answer: $(wc -c <"$work/static/api/user/users/home") bytes"

run() {  # name, url, script...
  local name=$1; shift
  echo "== $name"
  wrk -t "$threads" -c "$conns" -d "${secs}s" --latency "$@" | grep -E 'Requests/sec|Latency|50%|90%|99%|Non-2xx|Socket errors'
}
rps() { grep -E 'Requests/sec' <<<"$1" | awk '{print $2}'; }
for round in $(seq "${GIOSTRA_BENCH_ROUNDS:-3}"); do
  n=$(wrk -t "$threads" -c "$conns" -d "${secs}s" --latency "https://127.0.0.1:$nport/api/user/users/home")
  h=$(wrk -t "$threads" -c "$conns" -d "${secs}s" --latency -s "$here/home.lua" "$base/user/users/home")
  if grep -q Non-2xx <<<"$h$n"; then echo "round $round: error answers"; grep Non-2xx <<<"$h$n"; continue; fi
  echo "== round $round: nginx $(rps "$n")/s (p99 $(grep '99%' <<<"$n" | awk '{print $2}')), home $(rps "$h")/s" \
    "(p99 $(grep '99%' <<<"$h" | awk '{print $2}')), ratio $(python3 -c "print(round($(rps "$h") / $(rps "$n"), 2))")," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
done
run "giostra personal ranking ($users players)" -s "$here/ranking.lua" "$base/game/games/getUsersRanking"
echo "== plays: bench/server/plays.sh (players at once, counted in the database)"
echo "== rank index (Google Benchmark)"
"$build/bench/server/server_rank_bench" --benchmark_min_time=0.2 2>/dev/null | grep BM_
