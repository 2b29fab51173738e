// The console's edits reaching the players, against the real giostra-server on loopback (HTTPS,
// SQLite, rolls by the weights): an editor changes the games' weights, the sponsors' logos and
// the sponsors a game shows in the page, and a player's next roll and home answer through the
// game API show them; a voided play leaves the totals and the rank on the page and through the
// game API; bad uploads are refused in the page; /metrics, read by a Prometheus text-format parser, counts the requests.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { deflateSync } from 'node:zlib';
import parsePrometheusTextFormat from 'parse-prometheus-text-format';
import { launchBrowser } from './browser.mjs';
import { password, run, startServer } from './server.mjs';

let dir, base, browser, stopServer;

// A real PNG of w × h pixels of one colour (what an operator would upload).
function png(w, h, [r, g, b]) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const byte of buf) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'ascii');
    data.copy(out, 8);
    out.writeUInt32BE(crc(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(w, 0);
  header.writeUInt32BE(h, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array.from({ length: w }, () => [r, g, b]).flat())]);
  const pixels = Buffer.concat(Array.from({ length: h }, () => row));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(pixels)), chunk('IEND', Buffer.alloc(0))]);
}

before(async () => {
  ({ dir, base, stop: stopServer } = await startServer('giostra-console-live-'));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await stopServer?.();
});

async function signedInPage(section) {
  await browser.clearCookies();
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base + '/admin/');
  await page.getByLabel('Utente').fill('ezio');
  await page.getByLabel('Password', { exact: true }).fill(password);
  await page.getByRole('button', { name: 'Accedi' }).click();
  await page.getByRole('heading', { name: 'Report sponsor' }).waitFor();
  await page.goto(base + '/admin/#' + section);
  return { page, errors };
}

// A player of the game API, as the module signs in.
async function player(subject, name) {
  const token = run(['issue-host-token', '--data', dir, '--user', subject, '--name', name]).trim();
  const auth = await (await browser.request.post(base + '/api/user/users/auth', { data: { token } })).json();
  const post = async (path, data) => {
    const r = await browser.request.post(base + '/api/' + path, { data, headers: { authorization: auth.auth.jwtToken } });
    return { status: r.status(), json: r.status() === 200 ? await r.json() : null };
  };
  return { auth, season: auth.info.id, post, home: async () => (await post('user/users/home', '')).json };
}

test('an editor changes the games\' weights, the turns, every sponsor\'s logo and a game\'s sponsors; the next roll and home answer show them', async () => {
  const p = await player('giocatore-pesi', 'Piero');
  assert.equal((await p.home()).userGame.numGiocate, 5);
  const { page, errors } = await signedInPage('stagione');
  await page.getByLabel('Peso di Anelli').waitFor();
  const names = ['Corsa', 'Arco', 'Lattine', 'Monete', 'Labirinto', 'Quiz', 'Bolle', 'Parole', 'Tris', 'Serpente', 'Raccolta'];
  for (const name of names) await page.getByLabel(`Peso di ${name}`).fill('0');
  await page.getByLabel('Peso di Anelli').fill('3');
  await page.getByLabel('Turni al giorno').fill('8');
  await page.getByRole('button', { name: 'Salva' }).click();
  await page.getByText('Stagione salvata.').waitFor();

  await page.goto(base + '/admin/#sponsor');
  await page.locator('form.row-form').first().waitFor();
  const sponsors = await page.evaluate(async () => (await fetch('/admin/api/sponsors')).json());
  for (const [i, s] of sponsors.entries()) {
    const before = await page.locator(`form[data-id="${s.id}"] input[name="urlLogo"]`).inputValue();
    await page.getByLabel(`Logo di ${s.name}`).setInputFiles({ name: `logo-${i}.png`, mimeType: 'image/png',
      buffer: png(32, 16, [40 * i, 120, 200]) });
    // The list is drawn again from the server once the upload is stored.
    await page.waitForFunction(([id, old]) =>
      document.querySelector(`form[data-id="${id}"] input[name="urlLogo"]`)?.value !== old, [s.id, before]);
  }
  const logos = Object.fromEntries(await Promise.all(sponsors.map(async (s) =>
    [s.id, await page.locator(`form[data-id="${s.id}"] input[name="urlLogo"]`).inputValue()])));
  for (const logo of Object.values(logos)) assert.match(logo, /^assets\/assetbundles\/sponsor\/caricati\/logo-[0-9a-f]{32}\.png$/);

  // One sponsor of its own for the only game rolled, chosen from the keyboard.
  const own = sponsors[1];
  const games = page.locator(`form.sponsor-games[data-sponsor="${own.id}"]`);
  await games.locator('summary').focus();
  await page.keyboard.press('Enter');
  await page.getByLabel(`Mostra ${own.name} in Anelli`).focus();
  await page.keyboard.press('Space');
  await page.getByLabel(`Peso di ${own.name} in Anelli`).fill('4');
  await page.keyboard.press('Enter');
  await page.getByText(`Giochi di ${own.name} salvati.`).waitFor();
  await page.getByText(`Giochi di ${own.name}: Anelli`).waitFor();
  const saved = await page.evaluate(async () => (await fetch('/admin/api/sponsors')).json());
  assert.deepEqual(saved.map((s) => s.games), sponsors.map((s) => s.id === own.id ? [{ id: 9, weight: 4 }] : []));

  const home = await p.home();
  assert.equal(home.userGame.numGiocate, 8, 'the new turns per day, without a restart');
  assert.equal((await p.home()).userGame.numGiocate, 8, 'also from memory');
  for (let i = 0; i < 3; ++i) {
    const roll = await p.post('game/games/roll', { mondoId: p.season });
    assert.equal(roll.status, 200);
    assert.equal(roll.json.userPlayed.gameId, 9, 'the only game with a weight');
    assert.equal(roll.json.sponsor.id, own.id, 'the game\'s own sponsor');
    assert.equal(roll.json.sponsor.urlLogo, logos[roll.json.sponsor.id], 'the sponsor\'s new logo');
    // The module would find the image by that path; the server hands out its bytes.
    const image = await browser.request.get(base + '/' + roll.json.sponsor.urlLogo);
    assert.equal(image.status(), 200);
    assert.equal(image.headers()['content-type'], 'image/png');
  }
  assert.equal((await p.home()).userGame.numGiocate, 5);
  assert.deepEqual(errors, []);
  await page.close();
});

test('uploads that are not plain-named PNG or JPEG images within the limit are refused in the page', async () => {
  const { page, errors } = await signedInPage('sponsor');
  await page.locator('form.row-form').first().waitFor();
  const sponsors = await page.evaluate(async () => (await fetch('/admin/api/sponsors')).json());
  const s = sponsors[0];
  const input = page.getByLabel(`Logo di ${s.name}`);
  const outcome = page.locator(`form[data-id="${s.id}"] .outcome`).first();
  await input.setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: Buffer.from('solo testo, non un\'immagine') });
  await outcome.getByRole('alert').waitFor();
  assert.equal(await outcome.textContent(), 'il file non è un\'immagine PNG o JPEG');
  await input.setInputFiles({ name: 'grande.png', mimeType: 'image/png',
    buffer: Buffer.concat([png(8, 8, [1, 2, 3]), Buffer.alloc(3 << 20)]) });
  await outcome.getByText('Richiesta troppo grande').waitFor();
  // A file input never names a folder; a request made by hand with the page's session does.
  const status = await page.evaluate(async (id) => {
    const { csrfToken } = await (await fetch('/admin/api/session')).json();
    const body = await (await fetch('/admin/api/session')).blob();
    return (await fetch(`/admin/api/sponsors/${id}/images/logo?name=${encodeURIComponent('../x.png')}`,
      { method: 'POST', headers: { 'x-csrf-token': csrfToken }, body })).status;
  }, s.id);
  assert.equal(status, 400);
  const after = await page.evaluate(async () => (await fetch('/admin/api/sponsors')).json());
  assert.deepEqual(after, sponsors, 'no sponsor changed');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a voided play leaves the player\'s totals and rank, on the page and through the game API', async () => {
  const cheat = await player('giocatore-annullato', 'Cesare Annullato');
  const honest = await player('giocatore-onesto', 'Onesta');
  // At its game's cap the play is listed for review.
  const { page, errors } = await signedInPage('revisione');
  const season = await page.evaluate(async () => (await fetch('/admin/api/season')).json());
  const capOf = Object.fromEntries(season.games.map((g) => [g.id, g.maxPoints]));
  const play = async (p, points) => {
    const roll = await p.post('game/games/roll', { mondoId: p.season });
    const id = roll.json.userPlayed.id;
    assert.equal((await p.post('game/games/setResult',
      { id, points: points ?? capOf[roll.json.userPlayed.gameId] })).status, 200);
    return id;
  };
  await play(cheat, 100);
  const capped = await play(cheat);
  await play(honest, 200);
  const before = await cheat.home();
  const credited = Number(before.userGame.points);
  await page.reload();
  const button = page.getByRole('button', { name: `Annulla la giocata ${capped}` });
  await button.waitFor();
  await button.click();
  await page.getByText(`Giocata ${capped} annullata.`).waitFor();
  await button.waitFor({ state: 'detached' });

  const home = await cheat.home();
  const left = Number(home.userGame.points);
  assert.ok(left < credited, `the capped play's points left (${credited} → ${left})`);
  assert.ok(left > 0, 'the other play stays');
  const ranking = (await cheat.post('game/games/getUsersRanking', { mondoId: cheat.season })).json.ranking;
  const row = ranking.find((r) => r.user.name === 'Cesare Annullato');
  assert.equal(row.user.points, String(left));
  assert.equal(Number(row.order), home.userGame.position);
  const above = new Set(ranking.map((r) => Number(r.user.points)).filter((v) => v > left));
  assert.equal(home.userGame.position, above.size + 1, 'the dense rank of what is left');

  await page.goto(base + '/admin/#classifiche');
  await page.getByLabel('Cerca un giocatore').fill('annullato');
  const table = page.locator('table', { has: page.locator('caption', { hasText: 'Classifica personale' }) });
  await page.waitForFunction(() => {
    const rows = [...document.querySelectorAll('table')].find((t) => t.caption?.textContent === 'Classifica personale')
      ?.querySelectorAll('tbody tr');
    return rows && rows.length === 1;
  });
  const cells = await table.locator('tbody tr').first().locator('td').allTextContents();
  assert.deepEqual(cells, [String(home.userGame.position), 'Cesare Annullato', String(left)]);
  assert.deepEqual(errors, []);
  await page.close();
});

test('/metrics, in the Prometheus text format, counts each request by route and status', async () => {
  const scrape = async () => {
    const r = await browser.request.get(base + '/metrics');
    assert.equal(r.status(), 200);
    assert.match(r.headers()['content-type'], /^text\/plain; version=0\.0\.4/);
    return parsePrometheusTextFormat(await r.text());
  };
  const count = (families, route, status) => {
    const family = families.find((f) => f.name === 'giostra_http_requests_total');
    const m = family?.metrics.find((x) => x.labels?.route === route && x.labels?.status === status);
    return m ? Number(m.value) : 0;
  };
  const before = await scrape();
  const p = await player('giocatore-metriche', 'Mia');
  await p.home();
  await p.home();
  assert.equal((await browser.request.post(base + '/api/game/games/nope', { data: {} })).status(), 404);
  const after = await scrape();
  assert.equal(count(after, 'POST user/users/home', '200') - count(before, 'POST user/users/home', '200'), 2);
  assert.equal(count(after, 'POST user/users/auth', '200') - count(before, 'POST user/users/auth', '200'), 1);
  assert.equal(count(after, '-', '404') - count(before, '-', '404'), 1);
  const latency = after.find((f) => f.name === 'giostra_http_request_duration_seconds');
  assert.equal(latency.type, 'HISTOGRAM');
  // Each route's buckets are cumulative up to +Inf (this parser keeps only the buckets of a histogram).
  assert.ok(latency.metrics.length >= 1);
  for (const m of latency.metrics) {
    const counts = Object.values(m.buckets).map(Number);
    assert.ok(counts.every((n, i) => i === 0 || n >= counts[i - 1]) && '+Inf' in m.buckets, JSON.stringify(m));
  }
  for (const gauge of ['giostra_rank_index_players', 'giostra_home_cache_hits_total', 'giostra_db_requests_in_flight'])
    assert.ok(after.find((f) => f.name === gauge), gauge);
});
