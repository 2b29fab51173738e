#!/usr/bin/env bash
# What an operator watching the live rankings costs the players: the game API's home call
# throughput (wrk) with a console session refreshing the live rankings (personal and team) every
# second, as the page does, against the same run with no console, in alternating rounds of one
# run. Not run by ./test. Usage: bench/server/console-load.sh [seconds] [threads]
#   GIOSTRA_BENCH_USERS (default 100000) synthetic players seeded for the ranking.
#   GIOSTRA_BENCH_ROUNDS (default 3) rounds of (no console, console), back to back.
# Prints each round's ratio (with console / without) and the load average; target ≥ 0.95.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
secs=${1:-6}
threads=${2:-4}
conns=${GIOSTRA_BENCH_CONNECTIONS:-64}
users=${GIOSTRA_BENCH_USERS:-100000}
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGIOSTRA_TESTS=OFF >/dev/null
cmake --build "$build" -j "${GIOSTRA_JOBS:-4}" --target giostra-server >/dev/null
bin=$build/app/giostra-server/giostra-server
work=$(mktemp -d /tmp/giostra-console-bench.XXXXXX)
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
cleanup() {
  [[ -n "${watcher_pid:-}" ]] && kill "$watcher_pid" 2>/dev/null || true
  [[ -n "${server_pid:-}" ]] && kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== seeding $users synthetic players"
"$bin" seed --data "$work/data" --users "$users" >/dev/null
password='una password per il banco di prova'
printf '%s\n' "$password" | "$bin" add-operator --data "$work/data" --login banco --role viewer >/dev/null
port=$(free_port)
GIOSTRA_THREADS=$threads GIOSTRA_AUTH_RATE_PER_MINUTE=1000000 \
  "$bin" serve --data "$work/data" --listen "127.0.0.1:$port" >"$work/listen.txt" 2>/dev/null &
server_pid=$!
for _ in $(seq 100); do grep -q listening "$work/listen.txt" 2>/dev/null && break; sleep 0.1; done
root_url="https://127.0.0.1:$port"
ca=(--cacert "$work/data/tls/cert.pem")
tok=$("$bin" issue-host-token --data "$work/data" --user bench-home --name "Banco Prova")
export GIOSTRA_BENCH_TOKEN
GIOSTRA_BENCH_TOKEN=$(curl -s "${ca[@]}" "$root_url/api/user/users/auth" -H 'Content-Type: application/json' \
  -d "{\"token\":\"$tok\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["auth"]["jwtToken"])')
# The console session: its cookie in a jar, as the browser keeps it.
curl -s "${ca[@]}" -c "$work/jar" "$root_url/admin/api/session" -H 'Content-Type: application/json' \
  -d "{\"login\":\"banco\",\"password\":\"$password\"}" >/dev/null

# The page's refresh, as a browser makes it: one kept-alive connection, both rankings once a second,
# for as long as one wrk run lasts; each answer's status on a line of its own.
watch_rankings() {
  python3 - "$root_url" "$work/data/tls/cert.pem" "$work/jar" "$secs" >>"$work/watch.txt" <<'PY'
import http.client, ssl, sys, time, urllib.parse
url, ca, jar, secs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
cookie = [l.split('\t') for l in open(jar) if l.strip() and not l.startswith('#') or l.startswith('#HttpOnly_')]
cookie = '; '.join(f'{c[5]}={c[6].strip()}' for c in cookie if len(c) >= 7)
host = urllib.parse.urlparse(url)
conn = http.client.HTTPSConnection(host.hostname, host.port, context=ssl.create_default_context(cafile=ca))
start = time.monotonic()
for n in range(secs):
    for path in ('/admin/api/rankings/users?q=', '/admin/api/rankings/teams'):
        conn.request('GET', path, headers={'Cookie': cookie})
        answer = conn.getresponse()
        answer.read()
        print(answer.status, flush=True)
    time.sleep(max(0.0, start + n + 1 - time.monotonic()))
PY
}
home() { wrk -t "$threads" -c "$conns" -d "${secs}s" --latency -s "$here/home.lua" "$root_url/api/user/users/home"; }
rps() { grep -E 'Requests/sec' <<<"$1" | awk '{print $2}'; }
p99() { grep '99%' <<<"$1" | awk '{print $2}'; }
watched_run() {
  : >"$work/watch.txt"
  watch_rankings &
  watcher_pid=$!
  watched=$(home)
  wait "$watcher_pid"
  watcher_pid=
}
ratios=""
for round in $(seq "${GIOSTRA_BENCH_ROUNDS:-3}"); do
  # Which goes first alternates, so that a machine warming up or slowing down favours neither.
  if (( round % 2 )); then alone=$(home); watched_run; else watched_run; alone=$(home); fi
  if grep -q Non-2xx <<<"$alone$watched"; then echo "round $round: error answers"; continue; fi
  refreshes=$(grep -c '^200$' "$work/watch.txt" || true)
  ratios="$ratios $(python3 -c "print($(rps "$watched") / $(rps "$alone"))")"
  echo "== round $round: home $(rps "$alone")/s (p99 $(p99 "$alone")) alone," \
    "$(rps "$watched")/s (p99 $(p99 "$watched")) with the console ($refreshes ranking answers 200 of" \
    "$(wc -l <"$work/watch.txt")), ratio $(python3 -c "print(round($(rps "$watched") / $(rps "$alone"), 3))")," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
done
echo "== median ratio over the rounds: $(python3 -c "import statistics, sys; print(round(statistics.median(map(float, sys.argv[1:])), 3))" $ratios)"
