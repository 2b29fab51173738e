// The browser side of the console's tests: Debian's chromium, headless, driven by playwright-core.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

/// The chromium on PATH, or '' when there is none.
export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      const path = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (path && existsSync(path)) return path;
    } catch { /* not this name */ }
  }
  return '';
}

/// A fresh headless chromium, with nothing of its own going to the network; close() also removes
/// its profile.
export async function launchBrowser() {
  const executablePath = findChromium();
  const profile = mkdtempSync(join(tmpdir(), 'giostra-chromium-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-default-apps'];
  // The sandbox needs user namespaces that a root process does not get: only then is it off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args, ignoreHTTPSErrors: true, locale: 'it-IT',
    viewport: { width: 1200, height: 900 },
  });
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return context;
}
