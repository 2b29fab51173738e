# A throwaway PostgreSQL cluster on loopback for the server tests (sourced by ./test).
# Exports GIOSTRA_TEST_PG_URL, an administrator URL; each test creates and drops its own database.
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [[ -n "$pg_bin" && -x "$pg_bin/initdb" ]]; then
  pg_dir=$(mktemp -d /tmp/giostra-pg.XXXXXX)
  pg_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null \
            || echo $((20000 + RANDOM % 20000)))
  # PostgreSQL refuses to run as root: the cluster belongs to the postgres user when we are root.
  if [[ $(id -u) -eq 0 ]]; then
    chown postgres: "$pg_dir"
    pg_as() { runuser -u postgres -- "$@"; }
  else
    pg_as() { "$@"; }
  fi
  if pg_as "$pg_bin/initdb" -D "$pg_dir/data" -A trust -U postgres >"$pg_dir/initdb.log" 2>&1 &&
     pg_as "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -t 30 \
       -o "-c listen_addresses=127.0.0.1 -p $pg_port -k $pg_dir -c max_connections=400 -c fsync=off -c synchronous_commit=off" \
       start >/dev/null; then
    export GIOSTRA_TEST_PG_URL="postgresql://postgres@127.0.0.1:$pg_port/postgres"
    echo "test: PostgreSQL on 127.0.0.1:$pg_port"
  else
    echo "test: PostgreSQL did not start (see $pg_dir); its server tests will be skipped" >&2
  fi
  giostra_on_exit "pg_as '$pg_bin/pg_ctl' -D '$pg_dir/data' -m immediate stop >/dev/null 2>&1; rm -rf '$pg_dir'"
else
  echo "test: no PostgreSQL found; its server tests will be skipped" >&2
fi
