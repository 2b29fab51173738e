// The console page against the real giostra-server on loopback (HTTPS, SQLite): an editor signs
// in with the keyboard, a quiz file with one bad row shows that row's error and imports nothing,
// a question holding "<script>" shows as written, and the sponsor report draws the plays the game
// API recorded.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser } from './browser.mjs';
import { password, run, startServer } from './server.mjs';

let dir, base, browser, stopServer;

before(async () => {
  ({ dir, base, stop: stopServer } = await startServer('giostra-console-'));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await stopServer?.();
});

async function signedInPage() {
  await browser.clearCookies();  // a fresh sign-in each time
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base + '/admin/');
  await page.getByLabel('Utente').waitFor();
  await page.keyboard.type('ezio');
  await page.keyboard.press('Tab');
  await page.keyboard.type(password);
  await page.keyboard.press('Enter');
  await page.getByRole('heading', { name: 'Report sponsor' }).waitFor();
  return { page, errors };
}

async function quizRows(page) {
  await page.goto(base + '/admin/#quiz');
  await page.reload();
  const table = page.locator('table', { has: page.locator('caption', { hasText: 'Domande del quiz' }) });
  await table.waitFor();
  return table.locator('tbody tr');
}

test('a quiz file with one bad row shows its error and imports nothing; a good one shows as written', async () => {
  const { page, errors } = await signedInPage();
  const cookies = await page.context().cookies(base);
  const session = cookies.find((c) => c.name === '__Host-giostra-console');
  assert.ok(session && session.httpOnly && session.secure && session.sameSite === 'Strict', JSON.stringify(cookies));
  assert.equal(await page.evaluate(() => document.cookie), '', 'the page cannot read its session');

  const rows = await quizRows(page);
  const before = await rows.count();
  const header = 'domanda,risposta1,risposta2,risposta3,corretta,spiegazione\n';
  await page.locator('#csv-quiz').setInputFiles({ name: 'domande.csv', mimeType: 'text/csv',
    buffer: Buffer.from(header + 'Buona?,A,B,C,1,S\nCattiva?,A,B,C,7,S\n') });
  await page.getByRole('button', { name: 'Importa CSV' }).click();
  await page.locator('#esito-quiz li').waitFor();
  assert.equal(await page.locator('#esito-quiz li').textContent(), 'Riga 3: la corretta deve essere 1, 2 o 3');
  assert.equal(await (await quizRows(page)).count(), before, 'nothing imported');

  await page.locator('#csv-quiz').setInputFiles({ name: 'domande.csv', mimeType: 'text/csv',
    buffer: Buffer.from(header + '"<script>window.pwned=1</script>",<b>A</b>,B,C,1,S\n') });
  await page.getByRole('button', { name: 'Importa CSV' }).click();
  await page.getByText('Importate 1 righe.').waitFor();
  const after = await quizRows(page);
  assert.equal(await after.count(), before + 1);
  assert.equal(await after.last().locator('td').nth(1).textContent(), '<script>window.pwned=1</script>');
  assert.equal(await after.last().locator('td').nth(2).textContent(), '<b>A</b>');
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the sponsor report draws the plays of the game API and its CSV holds the same rows', async () => {
  // Two plays through the game API, as the module makes them.
  const api = browser.request;
  const token = run(['issue-host-token', '--data', dir, '--user', 'giocatore-report', '--name', 'Giulia']).trim();
  const auth = await (await api.post(base + '/api/user/users/auth', { data: { token } })).json();
  for (const points of [300, 500]) {
    const roll = await (await api.post(base + '/api/game/games/roll',
      { data: { mondoId: auth.info.id }, headers: { authorization: auth.auth.jwtToken } })).json();
    const result = await api.post(base + '/api/game/games/setResult',
      { data: { id: roll.userPlayed.id, points }, headers: { authorization: auth.auth.jwtToken } });
    assert.equal(result.status(), 200);
  }
  const { page, errors } = await signedInPage();
  await page.reload();
  await page.locator('.uplot canvas').waitFor();
  const report = page.locator('table', { has: page.locator('caption', { hasText: 'Report sponsor' }) });
  const shown = await report.locator('tbody tr').allTextContents();
  assert.ok(shown.length >= 1 && shown.length <= 2, shown.join('|'));
  const plotted = await page.evaluate(() => {
    const c = document.querySelector('.uplot canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let inked = 0;
    for (let i = 3; i < d.length; i += 4) if (d[i] > 0) ++inked;
    return inked;
  });
  assert.ok(plotted > 100, `the plot has ink (${plotted} pixels)`);
  // The CSV, downloaded with the page's session, has the table's rows.
  const csv = await page.evaluate(async () => (await fetch('/admin/api/report/sponsors.csv')).text());
  const lines = csv.trim().split('\r\n');
  assert.equal(lines[0], 'sponsor,gioco,giorno,giocate,giocatori,punti_medi');
  assert.equal(lines.length - 1, shown.length);
  const total = lines.slice(1).reduce((n, l) => n + Number(l.split(',').at(-3)), 0);
  assert.equal(total, 2, 'two plays shown');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a one-time password signs in only to be changed, then the console opens', async () => {
  const file = join(dir, 'demo-password');
  const out = run(['add-operator', '--data', dir, '--login', 'demo', '--role', 'admin', '--one-time-password-file', file]);
  assert.equal(statSync(file).mode & 0o777, 0o600);
  const once = readFileSync(file, 'utf8').trim();
  assert.ok(!out.includes(once), 'never on the terminal');
  await browser.clearCookies();
  const page = await browser.newPage();
  await page.goto(base + '/admin/');
  await page.getByLabel('Utente').fill('demo');
  await page.getByLabel('Password', { exact: true }).fill(once);
  await page.getByRole('button', { name: 'Accedi' }).click();
  await page.getByRole('heading', { name: 'Cambia la password monouso' }).waitFor();
  assert.equal(await page.locator('#menu').isHidden(), true, 'no section before the change');
  // The server refuses the sections too, whatever the page shows.
  const refused = await page.evaluate(async () => (await fetch('/admin/api/audit')).status);
  assert.equal(refused, 403);
  await page.getByLabel('Password attuale').fill(once);
  await page.getByLabel('Nuova password (almeno 12 caratteri)').fill('la mia password nuova');
  await page.getByLabel('Ripeti la nuova password').fill('la mia password nuova');
  await page.getByRole('button', { name: 'Cambia password' }).click();
  await page.getByRole('heading', { name: 'Report sponsor' }).waitFor();
  assert.equal(await page.evaluate(async () => (await fetch('/admin/api/audit')).status), 200);
  await page.close();
});
