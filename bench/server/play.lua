-- A play loop per connection: roll, then the result of the rolled play, and again.
-- Tokens come from GIOSTRA_BENCH_TOKENS (space separated), one per thread.
local tokens = {}
for t in string.gmatch(os.getenv("GIOSTRA_BENCH_TOKENS") or "", "%S+") do tokens[#tokens + 1] = t end
local counter = 0
local threads = {}

function setup(thread)
  counter = counter + 1
  thread:set("token", tokens[((counter - 1) % #tokens) + 1])
  table.insert(threads, thread)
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
