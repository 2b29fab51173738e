-- The home call as the module sends it: POST, empty body, bare token in "authorization".
wrk.method = "POST"
wrk.body = ""
wrk.headers["Content-Type"] = "application/json"
wrk.headers["authorization"] = os.getenv("GIOSTRA_BENCH_TOKEN")
