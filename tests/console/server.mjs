// The server side of the console's tests: the real giostra-server under test (named by
// GIOSTRA_SERVER_BINARY), seeded in a folder of its own, with an editor, serving on loopback.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const binary = process.env.GIOSTRA_SERVER_BINARY;
/// The editor "ezio"'s password in every test server.
export const password = 'una password abbastanza lunga';

/// Runs one giostra-server command to its end (input on its standard input); answers its output.
export function run(args, input) {
  const r = spawnSync(binary, args, { input: input ?? '', encoding: 'utf8' });
  assert.equal(r.status, 0, `${args[0]}: ${r.stderr}`);
  return r.stdout;
}

/// A seeded server with the editor "ezio", listening on a free loopback port: { dir, base, stop }.
export async function startServer(folderPrefix) {
  assert.ok(binary, 'GIOSTRA_SERVER_BINARY names the program under test');
  const dir = mkdtempSync(join(tmpdir(), folderPrefix));
  run(['seed', '--data', dir]);
  run(['add-operator', '--data', dir, '--login', 'ezio', '--role', 'editor'], password + '\n');
  const server = spawn(binary, ['serve', '--data', dir, '--listen', '127.0.0.1:0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const base = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/listening on (https:\/\/\S+)/);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`giostra-server stopped (${code})`)));
  });
  const stop = async () => {
    server.kill('SIGTERM');
    await new Promise((r) => server.once('exit', r));
    rmSync(dir, { recursive: true, force: true });
  };
  return { dir, base, stop };
}
