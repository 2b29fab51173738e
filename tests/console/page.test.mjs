// The console page in a real headless chromium: it loads with nothing from another origin, it is
// in Italian, it can be used with the keyboard alone, it shows outside text as text, it sends the
// CSRF token with every write and it draws the sponsor report with its charting library.
//
// The page's files are the ones giostra-server builds into itself (server/console/web and the
// charting library's npm package), served at the console's path. The admin API answers here are
// the test's own, written in the API's message forms, so that each case controls what the page
// is given and sees every request the page makes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './browser.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const web = join(root, 'server', 'console', 'web');
const origin = 'https://console.giostra.test';
const types = { html: 'text/html; charset=utf-8', js: 'text/javascript; charset=utf-8', css: 'text/css; charset=utf-8' };

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

function pageFile(path) {
  if (path === '/admin/' || path === '/admin') path = '/admin/index.html';
  if (!path.startsWith('/admin/') || path.includes('..')) return null;
  const rel = path.slice('/admin/'.length);
  const file = rel.startsWith('vendor/') ? join(web, 'node_modules', 'uplot', 'dist', rel.slice(7)) : join(web, rel);
  try {
    return { body: readFileSync(file), contentType: types[file.split('.').pop()] || 'application/octet-stream' };
  } catch {
    return null;
  }
}

const session = (role, extra = {}) => ({
  login: 'ezio', role, mustChangePassword: false, csrfToken: 'csrf-' + role, expiresAt: 2000000000, ...extra,
});

/// A page of the console: api maps "METHOD path" to [status, json, headers]; every request the
/// page makes is recorded, and one to any other origin fails the case.
async function openConsole(api) {
  const page = await browser.newPage();
  const requests = [];
  const elsewhere = [];
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.route('**/*', async (route) => {
    const request = route.request();
    const url = new URL(request.url());
    if (url.origin !== origin) {
      elsewhere.push(request.url());
      return route.abort();
    }
    if (url.pathname.startsWith('/admin/api/')) {
      const key = `${request.method()} ${url.pathname.slice('/admin/api/'.length)}`;
      requests.push({ key, headers: request.headers(), body: request.postData() });
      const answer = api[key] || api[key.split('?')[0]] || [404, { error: 'Risorsa inesistente' }];
      const [status, json, headers] = typeof answer === 'function' ? answer(request) : answer;
      return route.fulfill({ status, contentType: 'application/json', body: JSON.stringify(json), headers });
    }
    const file = pageFile(url.pathname);
    if (!file) return route.fulfill({ status: 404, body: '' });
    return route.fulfill({ status: 200, contentType: file.contentType, body: file.body });
  });
  await page.goto(origin + '/admin/');
  return { page, requests, elsewhere, errors };
}

test('the sign-in page loads from its own origin only, in Italian', async () => {
  const { page, elsewhere, errors } = await openConsole({ 'GET session': [401, { error: 'Accesso richiesto' }] });
  await page.getByRole('heading', { name: 'Accesso' }).waitFor();
  assert.equal(await page.getAttribute('html', 'lang'), 'it');
  assert.equal(await page.title(), 'Giostra · Console operatori');
  for (const label of ['Utente', 'Password']) assert.equal(await page.getByLabel(label).count(), 1, label);
  assert.equal(await page.getByRole('button', { name: 'Accedi' }).count(), 1);
  assert.equal(await page.locator('#menu').isHidden(), true, 'no sections before sign-in');
  assert.deepEqual(elsewhere, [], 'nothing fetched from another origin');
  assert.deepEqual(errors, []);
  await page.close();
});

test('signing in and moving between sections works with the keyboard alone', async () => {
  const audit = [{ at: '2026-12-24T10:00:00Z', login: 'ezio', action: 'sponsor.update', target: 'sponsor 1',
    before: { name: 'Latte' }, after: { name: '<script>window.pwned = 1</script><img src=x onerror="window.pwned=2">' } }];
  const { page, requests, errors } = await openConsole({
    'GET session': [401, { error: 'Accesso richiesto' }],
    'POST session': [200, session('editor')],
    'GET audit': [200, audit],
    'GET report/sponsors': [200, []],
    'GET season': [200, { name: 'Stagione invernale', startAt: '2026-12-01', endAt: '2027-02-28', turnsPerDay: 5,
      games: [{ id: 1, name: 'Corsa', weight: 1, maxPoints: 77224, percentPoints: 100 }] }],
  });
  await page.getByLabel('Utente').waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'login', 'the login field has the focus');
  await page.keyboard.type('Ezio');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'password');
  await page.keyboard.type('una password lunga');
  await page.keyboard.press('Enter');
  await page.getByRole('heading', { name: 'Report sponsor', exact: true }).waitFor();
  const signIn = requests.find((r) => r.key === 'POST session');
  assert.deepEqual(JSON.parse(signIn.body), { login: 'Ezio', password: 'una password lunga' });
  assert.equal(await page.locator('#chi').textContent(), 'ezio (modifica) Esci');

  // Tab through the sections to the audit log and open it with Enter.
  let reached = false;
  for (let i = 0; i < 30 && !reached; ++i) {
    await page.keyboard.press('Tab');
    reached = await page.evaluate(() => document.activeElement.textContent === 'Registro modifiche');
  }
  assert.ok(reached, 'the audit log link is reachable with Tab');
  await page.keyboard.press('Enter');
  await page.getByRole('heading', { name: 'Registro modifiche' }).waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.tagName), 'H1', 'the focus moves to the new section');
  await page.getByRole('cell', { name: 'sponsor.update' }).waitFor();
  // Outside text shows as written and runs nothing.
  const cell = await page.locator('td', { hasText: 'window.pwned = 1' }).textContent();
  assert.ok(cell.includes('<script>window.pwned = 1</script>'), cell);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  assert.equal(await page.locator('main script, main img').count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a refused sign-in shows why, and throttling says how long to wait', async () => {
  const cases = [
    { answer: [401, { error: 'Utente o password errati' }], shown: 'Utente o password errati' },
    { answer: [429, { error: 'Troppi tentativi' }, { 'Retry-After': '600' }], shown: 'Troppi tentativi: riprova tra 10 minuti.' },
    { answer: [503, { error: 'Servizio non disponibile' }], shown: 'Servizio non disponibile' },
  ];
  for (const c of cases) {
    const { page } = await openConsole({ 'GET session': [401, { error: 'Accesso richiesto' }], 'POST session': c.answer });
    await page.getByLabel('Utente').fill('ezio');
    await page.getByLabel('Password').fill('sbagliata-di-sicuro');
    await page.getByRole('button', { name: 'Accedi' }).click();
    await page.getByRole('alert').waitFor();
    assert.equal(await page.getByRole('alert').textContent(), c.shown);
    assert.equal(await page.getByLabel('Password').inputValue(), '', 'the typed password is cleared');
    await page.close();
  }
});

test('every write carries the session\'s CSRF token, and a viewer sees no save button', async () => {
  const season = { name: 'Stagione invernale', startAt: '2026-12-01', endAt: '2027-02-28', turnsPerDay: 5,
    games: [{ id: 1, name: 'Corsa', weight: 1, maxPoints: 77224, percentPoints: 100 },
      { id: 6, name: 'Quiz', weight: 1, maxPoints: 50000, percentPoints: 100 }] };
  const { page, requests } = await openConsole({
    'GET session': [200, session('editor')], 'GET season': [200, season], 'PUT season': [200, {}],
  });
  await page.goto(origin + '/admin/#stagione');
  await page.getByLabel('Peso di Quiz').fill('7');
  await page.getByRole('button', { name: 'Salva' }).click();
  await page.getByText('Stagione salvata.').waitFor();
  const put = requests.find((r) => r.key === 'PUT season');
  assert.equal(put.headers['x-csrf-token'], 'csrf-editor');
  assert.equal(JSON.parse(put.body).games.find((g) => g.id === 6).weight, 7);
  assert.equal(requests.find((r) => r.key === 'GET season').headers['x-csrf-token'], undefined, 'reads carry none');
  await page.close();

  const viewer = await openConsole({ 'GET session': [200, session('viewer')], 'GET season': [200, season] });
  await viewer.page.goto(origin + '/admin/#stagione');
  await viewer.page.getByLabel('Peso di Quiz').waitFor();
  assert.equal(await viewer.page.getByRole('button', { name: 'Salva' }).isVisible(), false);
  await viewer.page.close();
});

test('the sponsor report draws its plot with the charting library and lists every row', async () => {
  const rows = [];
  for (const [sponsor, base] of [['Latteria <b>Alpina</b>', 10], ['Forno Sole', 4]])
    for (let d = 1; d <= 5; ++d)
      rows.push({ sponsor, game: 'Quiz', day: `2026-12-0${d}`, plays: base + d, players: base, meanPoints: 1200.5 });
  const { page, errors } = await openConsole({ 'GET session': [200, session('viewer')], 'GET report/sponsors': [200, rows] });
  await page.goto(origin + '/admin/#report');
  await page.locator('.uplot canvas').waitFor();
  const report = page.locator('table', { has: page.locator('caption', { hasText: 'Report sponsor' }) });
  assert.equal(await report.locator('tbody tr').count(), rows.length);
  assert.equal(await page.locator('.u-legend').getByText('Latteria <b>Alpina</b>').count(), 1, 'legend as text');
  // Lines were drawn: the canvas holds pixels of each series' colour.
  const colours = await page.evaluate(() => {
    const c = document.querySelector('.uplot canvas');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4) if (data[i + 3] > 200) seen.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
    return [...seen];
  });
  assert.ok(colours.includes('11,110,79'), 'the first sponsor\'s line');
  assert.ok(colours.includes('200,76,9'), 'the second sponsor\'s line');
  assert.equal(await page.getByRole('link', { name: 'Scarica CSV' }).getAttribute('href'), '/admin/api/report/sponsors.csv');
  assert.deepEqual(errors, []);
  await page.close();
});
