// The operator console: sign-in, then one page per section, chosen by the address's #fragment.
// What a role may not do is hidden here for convenience only: the server checks every right.
import { call, setCsrfToken, ApiError } from './api.js';
import { h, notice } from './dom.js';
import { pages } from './pages.js';

const main = document.getElementById('contenuto');
const menu = document.getElementById('menu');
const who = document.getElementById('chi');
let session = null;

const roleNames = { viewer: 'lettura', editor: 'modifica', admin: 'amministrazione' };

function showError(target, error) {
  const text = error instanceof ApiError ? error.message : 'Errore inatteso.';
  target.replaceChildren(h('p', { class: 'error', role: 'alert' }, text));
}

function signInPage(message) {
  menu.hidden = true;
  who.replaceChildren();
  const login = h('input', { id: 'login', name: 'login', autocomplete: 'username', required: true, autofocus: true });
  const password = h('input', { id: 'password', name: 'password', type: 'password', autocomplete: 'current-password', required: true });
  const outcome = h('div', { id: 'esito' });
  if (message) outcome.append(h('p', { class: 'error', role: 'alert' }, message));
  const form = h('form', { class: 'grid', 'aria-labelledby': 'titolo' },
    h('label', { for: 'login' }, 'Utente'), login,
    h('label', { for: 'password' }, 'Password'), password,
    h('button', { type: 'submit' }, 'Accedi'));
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    try {
      const answer = await call('POST', 'session', { login: login.value, password: password.value });
      password.value = '';
      started(answer);
    } catch (error) {
      password.value = '';
      if (error instanceof ApiError && error.status === 429)
        outcome.replaceChildren(h('p', { class: 'error', role: 'alert' },
          `Troppi tentativi: riprova tra ${Math.ceil((error.retryAfter || 60) / 60)} minuti.`));
      else showError(outcome, error);
      password.focus();
    }
  });
  main.replaceChildren(h('h1', { id: 'titolo', tabindex: '-1' }, 'Accesso'), form, outcome);
  login.focus();
}

function changePasswordPage() {
  menu.hidden = true;
  const current = h('input', { type: 'password', id: 'attuale', autocomplete: 'current-password', required: true });
  const next = h('input', { type: 'password', id: 'nuova', autocomplete: 'new-password', minlength: 12, required: true });
  const again = h('input', { type: 'password', id: 'ripeti', autocomplete: 'new-password', minlength: 12, required: true });
  const outcome = h('div');
  const form = h('form', { class: 'grid' },
    h('label', { for: 'attuale' }, 'Password attuale'), current,
    h('label', { for: 'nuova' }, 'Nuova password (almeno 12 caratteri)'), next,
    h('label', { for: 'ripeti' }, 'Ripeti la nuova password'), again,
    h('button', { type: 'submit' }, 'Cambia password'));
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    if (next.value !== again.value) {
      outcome.replaceChildren(h('p', { class: 'error', role: 'alert' }, 'Le due password non coincidono.'));
      return;
    }
    try {
      await call('POST', 'password', { current: current.value, next: next.value });
      session.mustChangePassword = false;
      notice('Password cambiata.');
      route();
    } catch (error) { showError(outcome, error); }
  });
  main.replaceChildren(h('h1', { tabindex: '-1' }, 'Cambia la password monouso'), form, outcome);
  current.focus();
}

function started(answer) {
  session = answer;
  setCsrfToken(answer.csrfToken);
  who.replaceChildren(`${answer.login} (${roleNames[answer.role] || answer.role}) `,
    h('button', { type: 'button', class: 'secondary', id: 'esci', onclick: signOut }, 'Esci'));
  if (!location.hash) location.hash = '#report';
  route();
}

async function signOut() {
  try { await call('POST', 'session/end', {}); } catch { /* the session ends here anyway */ }
  session = null;
  setCsrfToken('');
  signInPage();
}

function drawMenu(current) {
  menu.hidden = false;
  menu.replaceChildren(h('ul', {}, pages.map(p => h('li', {},
    h('a', { href: '#' + p.id, 'aria-current': p.id === current ? 'page' : null }, p.title)))));
}

async function route() {
  if (!session) return;
  if (session.mustChangePassword) return changePasswordPage();
  const id = location.hash.slice(1) || 'report';
  const page = pages.find(p => p.id === id) || pages[0];
  drawMenu(page.id);
  const heading = h('h1', { tabindex: '-1' }, page.title);
  const body = h('div', { class: 'page', 'data-page': page.id });
  main.replaceChildren(heading, body);
  heading.focus();
  try {
    await page.render(body, session);
  } catch (error) {
    if (error instanceof ApiError && error.status === 401) return signInPage('La sessione è scaduta: accedi di nuovo.');
    showError(body, error);
  }
}

window.addEventListener('hashchange', route);

(async () => {
  try {
    started(await call('GET', 'session'));
  } catch (error) {
    signInPage(error instanceof ApiError && error.status !== 401 ? error.message : '');
  }
})();
