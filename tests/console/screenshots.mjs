// Takes the README's pictures of the console: a seeded giostra-server with a few plays, an
// editor signed in, each section in turn. Run by hand: node tests/console/screenshots.mjs BINARY OUTDIR
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser } from './browser.mjs';

const [binary, outDir] = process.argv.slice(2);
const dir = mkdtempSync(join(tmpdir(), 'giostra-shots-'));
const run = (args, input = '') => spawnSync(binary, args, { input, encoding: 'utf8' }).stdout;
run(['seed', '--data', dir, '--users', '40']);
run(['add-operator', '--data', dir, '--login', 'ezio', '--role', 'editor'], 'una password abbastanza lunga\n');
const server = spawn(binary, ['serve', '--data', dir, '--listen', '127.0.0.1:0'], { stdio: ['ignore', 'pipe', 'ignore'] });
const base = await new Promise((resolve) => {
  let out = '';
  server.stdout.on('data', (d) => { out += d; const m = out.match(/listening on (https:\/\/\S+)/); if (m) resolve(m[1]); });
});
const browser = await launchBrowser();
const api = browser.request;
for (let u = 0; u < 6; ++u) {
  const token = run(['issue-host-token', '--data', dir, '--user', `foto-${u}`, '--name', `Giocatore ${u}`]).trim();
  const auth = await (await api.post(base + '/api/user/users/auth', { data: { token } })).json();
  for (let i = 0; i < 4; ++i) {
    const roll = await (await api.post(base + '/api/game/games/roll',
      { data: { mondoId: auth.info.id }, headers: { authorization: auth.auth.jwtToken } })).json();
    if (!roll.userPlayed) break;
    // One play at its game's cap, for the review.
    const capped = u === 5 && i === 3 ? ({ 1: 77224, 4: 53250 })[roll.userPlayed.gameId] ?? 50000 : 0;
    await api.post(base + '/api/game/games/setResult',
      { data: { id: roll.userPlayed.id, points: capped || 200 + 150 * u + 40 * i },
        headers: { authorization: auth.auth.jwtToken } });
  }
}
const page = await browser.newPage();
await page.goto(base + '/admin/');
await page.getByLabel('Utente').waitFor();
await page.screenshot({ path: join(outDir, 'console-accesso.png') });
await page.getByLabel('Utente').fill('ezio');
await page.getByLabel('Password').fill('una password abbastanza lunga');
await page.getByRole('button', { name: 'Accedi' }).click();
await page.locator('.uplot canvas').waitFor();
await page.screenshot({ path: join(outDir, 'console-report.png'), fullPage: true });
// One sponsor shown in two games of its own, for the sponsor page's games.
await page.evaluate(async () => {
  const { csrfToken } = await (await fetch('/admin/api/session')).json();
  await fetch('/admin/api/sponsors/1/games', { method: 'PUT', headers: { 'x-csrf-token': csrfToken,
    'content-type': 'application/json' }, body: JSON.stringify({ games: [{ id: 9, weight: 3 }, { id: 12, weight: 2 }] }) });
});
// A content edit first, so that the audit log shows one with its before and after.
await page.goto(base + '/admin/#faq');
const faq = page.locator('form.row-form').first();
await faq.waitFor();
await faq.locator('input[name="position"]').fill('5');
await faq.getByRole('button', { name: 'Salva' }).click();
await page.getByText('Salvato.').waitFor();
for (const [hash, name, ready] of [['quiz', 'console-quiz.png', 'table tbody tr'],
  ['stagione', 'console-stagione.png', 'input[data-game]'], ['sponsor', 'console-sponsor.png', 'form.row-form'],
  ['classifiche', 'console-classifiche.png', 'table tbody tr'], ['revisione', 'console-revisione.png', 'table tbody tr'],
  ['squadre', 'console-squadre.png', 'form.row-form'], ['registro', 'console-registro.png', 'table tbody tr']]) {
  await page.goto(base + '/admin/#' + hash);
  await page.locator(`.page[data-page="${hash}"] ${ready}`).first().waitFor();
  await page.evaluate(() => { document.getElementById('avviso').textContent = ''; });
  await page.screenshot({ path: join(outDir, name) });
}
await browser.close();
server.kill('SIGTERM');
rmSync(dir, { recursive: true, force: true });
