#!/usr/bin/env bash
# Players playing at once on giostra-server, one connection each (roll, then the result of the
# rolled play, again), counted as resulted plays in the database. Not run by ./test.
# Usage: bench/server/plays.sh [seconds] [players]
#   GIOSTRA_BENCH_DB     a postgresql:// URL of an empty database (default: SQLite in the data folder)
#   GIOSTRA_BENCH_SERVERS  servers on that database (default 1; more only with PostgreSQL), the
#                        players spread over them
#   GIOSTRA_BENCH_THREADS  network threads per server (default: every core)
#   GIOSTRA_BENCH_PERF   a file: perf records the (first) server meanwhile (-F 999 -g, or GIOSTRA_BENCH_PERF_ARGS), its report there
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
secs=${1:-10}
players=${2:-128}
db=${GIOSTRA_BENCH_DB:-}
servers=${GIOSTRA_BENCH_SERVERS:-1}
threads=${GIOSTRA_BENCH_THREADS:-$(nproc)}
#   GIOSTRA_BENCH_BIN    a giostra-server to measure instead of building this tree's (to compare builds)
bin=${GIOSTRA_BENCH_BIN:-}
if [[ -z "$bin" ]]; then
  build=$root/build/bench
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGIOSTRA_TESTS=OFF >/dev/null
  cmake --build "$build" -j "${GIOSTRA_JOBS:-6}" --target giostra-server >/dev/null
  bin=$build/app/giostra-server/giostra-server
fi
work=$(mktemp -d /tmp/giostra-plays.XXXXXX)
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
dbflag=(); [[ -n "$db" ]] && dbflag=(--db "$db")
"$bin" seed --data "$work/data" "${dbflag[@]}" >/dev/null
sql() {  # one number from the database
  if [[ -n "$db" ]]; then psql -qtA "$db" -c "$1"; else sqlite3 "$work/data/giostra.db" "$1"; fi
}
ports=()
for s in $(seq "$servers"); do
  port=$(free_port)
  GIOSTRA_THREADS=$threads GIOSTRA_TURNS_PER_DAY=10000000 GIOSTRA_AUTH_RATE_PER_MINUTE=1000000 \
    "$bin" serve --data "$work/data" "${dbflag[@]}" --listen "127.0.0.1:$port" --plain-http \
    >"$work/listen$s.txt" 2>"$work/server$s.log" &
  pids+=($!)
  for _ in $(seq 100); do grep -q listening "$work/listen$s.txt" 2>/dev/null && break; sleep 0.1; done
  ports+=("$port")
done
# Each server gets its share of the players, each player its own wrk thread and connection.
tokens=()
for i in $(seq "$players"); do
  port=${ports[$(( (i - 1) % servers ))]}
  tok=$("$bin" issue-host-token --data "$work/data" --user "bench-player-$i" --name "Giocatore $i")
  tokens[$i]=$(curl -sS "http://127.0.0.1:$port/api/user/users/auth" -H 'Content-Type: application/json' \
    -d "{\"token\":\"$tok\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["auth"]["jwtToken"])')
done
before=$(sql "SELECT COUNT(*) FROM plays WHERE status = 'done'")
outs=()
for s in $(seq "$servers"); do
  mine=""
  for i in $(seq "$s" "$servers" "$players"); do mine="$mine ${tokens[$i]}"; done
  n=$(( (players - s) / servers + 1 ))
  GIOSTRA_BENCH_TOKENS=$mine wrk -t "$n" -c "$n" -d "${secs}s" --latency -s "$here/plays.lua" \
    "http://127.0.0.1:${ports[$((s - 1))]}/api/game/games/roll" >"$work/wrk$s.txt" &
  outs+=($!)
done
if [[ -n "${GIOSTRA_BENCH_PERF:-}" ]]; then
  perf record ${GIOSTRA_BENCH_PERF_ARGS:--F 999 -g} -o "$GIOSTRA_BENCH_PERF.data" -p "${pids[0]}" -- sleep "$((secs - 2))" >/dev/null 2>&1
  perf report -i "$GIOSTRA_BENCH_PERF.data" --no-children --percent-limit 0.7 --stdio 2>/dev/null >"$GIOSTRA_BENCH_PERF"
fi
for p in "${outs[@]}"; do wait "$p"; done
after=$(sql "SELECT COUNT(*) FROM plays WHERE status = 'done'")
for s in $(seq "$servers"); do
  echo "== server $s: $(grep -E 'Requests/sec' "$work/wrk$s.txt" | awk '{print $2}') requests/s, p50 $(grep ' 50%' "$work/wrk$s.txt" | awk '{print $2}')," \
    "p99 $(grep ' 99%' "$work/wrk$s.txt" | awk '{print $2}')$(grep -E 'Non-2xx|Socket errors' "$work/wrk$s.txt" | tr '\n' ' ')"
done
kind=SQLite; [[ -n "$db" ]] && kind=PostgreSQL
echo "== $players players, $servers server(s) × $threads threads, $kind: $(( (after - before) / secs )) resulted plays/s" \
  "($((after - before)) in ${secs} s), load average $(cut -d' ' -f1-3 /proc/loadavg)"
