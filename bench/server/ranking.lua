-- The personal ranking of a season with many players.
wrk.method = "POST"
wrk.body = '{"mondoId":1}'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["authorization"] = os.getenv("GIOSTRA_BENCH_TOKEN")
