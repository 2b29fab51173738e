-- Players playing at once, one connection each: roll, then the result of the rolled play, again.
-- Run with as many wrk threads as connections (-t N -c N): wrk keeps script state per thread, so
-- one thread per connection gives each connection its own player and its own pending play.
-- Tokens come from GIOSTRA_BENCH_TOKENS (space separated), one per thread. The plays resulted
-- are counted in the database by run.sh, not from wrk's requests/s.
local tokens = {}
for t in string.gmatch(os.getenv("GIOSTRA_BENCH_TOKENS") or "", "%S+") do tokens[#tokens + 1] = t end
local counter = 0

function setup(thread)
  counter = counter + 1
  thread:set("token", tokens[((counter - 1) % #tokens) + 1])
end

local pending = nil

function request()
  local headers = { ["Content-Type"] = "application/json", ["authorization"] = token }
  if pending then
    local body = '{"id":' .. pending .. ',"points":1200}'
    pending = nil
    return wrk.format("POST", "/api/game/games/setResult", headers, body)
  end
  return wrk.format("POST", "/api/game/games/roll", headers, '{"mondoId":1}')
end

function response(status, headers, body)
  if status == 200 then
    local id = string.match(body, '"userPlayed":{"id":(%d+),"gameId"')
    if id then pending = id end
  end
end
