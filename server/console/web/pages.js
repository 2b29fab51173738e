// The console's sections. Each renders into its own element from the admin API's answers.
import uPlot from './vendor/uPlot.esm.js';
import { call } from './api.js';
import { h, table, field, notice } from './dom.js';

const canEdit = (session) => session.role === 'editor' || session.role === 'admin';

function errorList(rows) {
  return h('ul', { class: 'error', role: 'alert' },
    rows.map(r => h('li', {}, `Riga ${r.line}: ${r.error}`)));
}

async function seasonPage(el, session) {
  const s = await call('GET', 'season');
  const inputs = {
    startAt: h('input', { type: 'date', value: s.startAt }),
    endAt: h('input', { type: 'date', value: s.endAt }),
    turnsPerDay: h('input', { type: 'number', min: 0, value: s.turnsPerDay }),
  };
  const games = s.games.map(g => ({
    id: g.id,
    weight: h('input', { type: 'number', min: 0, value: g.weight, 'aria-label': `Peso di ${g.name}`, 'data-game': g.id }),
    maxPoints: h('input', { type: 'number', min: 0, value: g.maxPoints, 'aria-label': `Punteggio massimo di ${g.name}` }),
    percentPoints: h('input', { type: 'number', min: 0, value: g.percentPoints, 'aria-label': `Percentuale di ${g.name}` }),
    name: g.name,
  }));
  const save = h('button', { type: 'submit', hidden: !canEdit(session) }, 'Salva');
  const form = h('form', {},
    h('div', { class: 'grid' }, field('Inizio', inputs.startAt), field('Fine', inputs.endAt),
      field('Turni al giorno', inputs.turnsPerDay)),
    h('table', {}, h('thead', {}, h('tr', {}, ['Gioco', 'Peso', 'Punteggio massimo', 'Percentuale']
      .map(t => h('th', { scope: 'col' }, t)))),
      h('tbody', {}, games.map(g => h('tr', {}, h('th', { scope: 'row' }, g.name),
        h('td', {}, g.weight), h('td', {}, g.maxPoints), h('td', {}, g.percentPoints))))),
    save);
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    try {
      await call('PUT', 'season', {
        startAt: inputs.startAt.value, endAt: inputs.endAt.value, turnsPerDay: Number(inputs.turnsPerDay.value),
        games: games.map(g => ({ id: g.id, weight: Number(g.weight.value), maxPoints: Number(g.maxPoints.value),
          percentPoints: Number(g.percentPoints.value) })),
      });
      notice('Stagione salvata.');
    } catch (error) { notice(error.message); }
  });
  el.replaceChildren(h('p', {}, `Stagione: ${s.name}`), form);
}

// A file input that sends its image as the body of an upload; the outcome shows beside it.
function imageUpload(label, path, done) {
  const input = h('input', { type: 'file', accept: 'image/png,image/jpeg', 'aria-label': label });
  const outcome = h('span', { class: 'outcome' });
  input.addEventListener('change', async () => {
    const file = input.files[0];
    if (!file) return;
    try {
      await call('POST', `${path}?name=${encodeURIComponent(file.name)}`, file);
      notice('Immagine caricata.');
      await done();
    } catch (error) {
      outcome.replaceChildren(h('span', { class: 'error', role: 'alert' }, error.message));
    }
  });
  return h('span', {}, input, outcome);
}

// An editable list of one kind of content: a table with a form per row (and one to add a row).
// fields: [{key, label, type: 'text'|'number'|'long'}]; extra (inside a row's form) and after
// (below it, a form of its own) add to a row; prepare reads what they need once per drawing.
function contentPage(kind, fields, title, { creatable = true, extra, after, prepare } = {}) {
  const render = async (el, session) => {
    const [rows, prepared] = await Promise.all([call('GET', kind), prepare ? prepare() : null]);
    const editable = canEdit(session);
    const input = (f, value, rowLabel) => {
      const attrs = { 'aria-label': `${f.label} (${rowLabel})`, name: f.key, disabled: !editable };
      if (f.type === 'long') return h('textarea', { ...attrs, rows: 2 }, value ?? '');
      return h('input', { ...attrs, type: f.type === 'number' ? 'number' : 'text', step: 'any', value: value ?? '' });
    };
    const valuesOf = (form) => Object.fromEntries(fields.map(f => {
      const v = form.elements[f.key].value;
      return [f.key, f.type === 'number' ? Number(v) : v];
    }));
    const rowForm = (row) => {
      const label = row ? `${title} ${row.id}` : `nuovo in ${title}`;
      const form = h('form', { class: 'row-form', 'data-id': row ? row.id : 'nuovo' },
        h('span', { class: 'row-id' }, row ? String(row.id) : '+'),
        fields.map(f => h('label', {}, h('span', { class: 'field-label' }, f.label), input(f, row?.[f.key], label))),
        editable ? h('button', { type: 'submit' }, row ? 'Salva' : 'Aggiungi') : '',
        extra && row ? extra(row, session, () => render(el, session), prepared) : '');
      form.addEventListener('submit', async (event) => {
        event.preventDefault();
        try {
          if (row) await call('PUT', `${kind}/${encodeURIComponent(row.id)}`, valuesOf(form));
          else await call('POST', kind, valuesOf(form));
          notice('Salvato.');
          await render(el, session);
        } catch (error) { notice(error.message); }
      });
      return form;
    };
    el.replaceChildren(h('section', { 'aria-label': title }, h('h2', {}, title),
      rows.flatMap(r => [rowForm(r), after ? after(r, session, () => render(el, session), prepared) : '']),
      editable && creatable ? rowForm(null) : ''));
  };
  return render;
}

// The games that show a sponsor, each with the sponsor's weight in that game's rolls. A game
// with no sponsor of its own draws among all of them, so a sponsor with no game still shows there.
function sponsorGames(s, session, done, season) {
  const editable = canEdit(session);
  const mine = new Map(s.games.map(g => [g.id, g.weight]));
  const rows = season.games.map(g => {
    const shown = h('input', { type: 'checkbox', checked: mine.has(g.id), disabled: !editable,
      'aria-label': `Mostra ${s.name} in ${g.name}` });
    const weight = h('input', { type: 'number', min: 1, max: 1000, value: mine.get(g.id) ?? s.weight,
      disabled: !editable || !mine.has(g.id), 'aria-label': `Peso di ${s.name} in ${g.name}` });
    // A weight only counts for a game that shows the sponsor.
    shown.addEventListener('change', () => { weight.disabled = !shown.checked; });
    return { id: g.id, name: g.name, shown, weight };
  });
  const chosen = rows.filter(r => mine.has(r.id)).map(r => r.name);
  const form = h('form', { class: 'sponsor-games', 'data-sponsor': s.id },
    h('details', { open: chosen.length > 0 },
      h('summary', {}, `Giochi di ${s.name}: ${chosen.length ? chosen.join(', ') : 'nessuno scelto'}`),
      h('p', {}, 'Un gioco senza sponsor scelti mostra tutti gli sponsor, ciascuno con il suo peso.'),
      h('div', { class: 'game-choices' }, rows.map(r => h('span', { class: 'game-choice' },
        h('label', {}, r.shown, ' ', r.name), h('span', { class: 'field-label' }, 'peso'), r.weight))),
      editable ? h('button', { type: 'submit' }, `Salva i giochi di ${s.name}`) : ''));
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    try {
      await call('PUT', `sponsors/${s.id}/games`, {
        games: rows.filter(r => r.shown.checked).map(r => ({ id: r.id, weight: Number(r.weight.value) })) });
      notice(`Giochi di ${s.name} salvati.`);
      await done();
    } catch (error) { notice(error.message); }
  });
  return form;
}

const sponsorsPage = contentPage('sponsors', [
  { key: 'name', label: 'Nome' }, { key: 'weight', label: 'Peso', type: 'number' },
  { key: 'multiplier', label: 'Moltiplicatore', type: 'number' }, { key: 'poweredBy', label: 'Powered by' },
  { key: 'urlLogo', label: 'Logo' }, { key: 'url1', label: 'Logo nel gioco' },
  { key: 'elemento1', label: 'Immagine 1' }, { key: 'elemento2', label: 'Immagine 2' },
  { key: 'elemento3', label: 'Immagine 3' },
], 'Sponsor', {
  prepare: () => call('GET', 'season'),
  after: sponsorGames,
  extra: (s, session, done) => canEdit(session) ? h('div', { class: 'uploads' },
    [['logo', 'Logo', 'Nuovo logo'], ['elemento1', 'Immagine 1', 'Nuova immagine 1'],
      ['elemento2', 'Immagine 2', 'Nuova immagine 2'], ['elemento3', 'Immagine 3', 'Nuova immagine 3']]
      .map(([slot, what, label]) => h('span', {}, label + ' ',
        imageUpload(`${what} di ${s.name}`, `sponsors/${s.id}/images/${slot}`, done)))) : '',
});

function bankPage(kind, columns, title) {
  return async (el, session) => {
    const items = await call('GET', kind);
    const outcome = h('div', { id: `esito-${kind}` });
    const csv = h('input', { type: 'file', accept: '.csv,text/csv', id: `csv-${kind}` });
    const importButton = h('button', { type: 'button' }, 'Importa CSV');
    importButton.addEventListener('click', async () => {
      const file = csv.files[0];
      if (!file) return;
      try {
        const answer = await call('POST', `${kind}/import`, await file.text());
        notice(`Importate ${answer.imported} righe.`);
      } catch (error) {
        outcome.replaceChildren(h('p', { class: 'error', role: 'alert' }, error.message));
        if (error.rows) outcome.append(errorList(error.rows));
      }
    });
    el.replaceChildren(
      canEdit(session) ? h('div', {}, h('label', { for: csv.id }, 'File CSV '), csv, ' ', importButton, outcome) : '',
      table(columns, items, title));
  };
}

async function rankingsPage(el) {
  const search = h('input', { type: 'search', id: 'cerca', 'aria-label': 'Cerca un giocatore' });
  const list = h('div', { class: 'rankings' });
  async function load() {
    const [users, teams] = await Promise.all([
      call('GET', 'rankings/users?q=' + encodeURIComponent(search.value)), call('GET', 'rankings/teams')]);
    list.replaceChildren(
      table([{ key: 'position', label: 'Posizione', num: true }, { key: 'name', label: 'Giocatore' },
        { key: 'points', label: 'Punti', num: true }], users, 'Classifica personale'),
      table([{ key: 'position', label: 'Posizione', num: true }, { key: 'name', label: 'Squadra' },
        { key: 'points', label: 'Punti', num: true }], teams, 'Classifica squadre'));
  }
  search.addEventListener('input', load);
  el.replaceChildren(h('label', { for: 'cerca' }, 'Cerca '), search, list);
  await load();
  const timer = setInterval(() => { if (el.isConnected) load().catch(() => {}); else clearInterval(timer); }, 1000);
}

async function reviewPage(el, session) {
  const [found, season] = await Promise.all([call('GET', 'plays/review'), call('GET', 'season')]);
  const gameName = Object.fromEntries(season.games.map(g => [g.id, g.name]));
  const plays = found.map(p => ({ ...p, gameName: gameName[p.game] ?? String(p.game) }));
  el.replaceChildren(table([
    { key: 'id', label: 'Giocata', num: true }, { key: 'player', label: 'Giocatore' }, { key: 'gameName', label: 'Gioco' },
    { key: 'credited', label: 'Punti accreditati', num: true },
    { key: 'points', label: 'Punti', num: true }, { key: 'reason', label: 'Motivo' },
    { key: 'void', label: 'Azione', render: p => canEdit(session) && !p.voided
      ? h('button', { type: 'button', 'aria-label': `Annulla la giocata ${p.id}`, onclick: async () => {
        try {
          await call('POST', `plays/${p.id}/void`, {});
          notice(`Giocata ${p.id} annullata.`);
          await reviewPage(el, session);
        } catch (error) { notice(error.message); }
      } }, 'Annulla giocata') : (p.voided ? 'annullata' : '') },
  ], plays, 'Giocate da rivedere'));
}

async function reportPage(el) {
  const rows = await call('GET', 'report/sponsors');
  const days = [...new Set(rows.map(r => r.day))].sort();
  const sponsors = [...new Set(rows.map(r => r.sponsor))];
  const x = days.map(d => Date.parse(d + 'T00:00:00Z') / 1000);
  const series = sponsors.map(s => days.map(d => rows.filter(r => r.sponsor === s && r.day === d)
    .reduce((n, r) => n + r.plays, 0)));
  const chart = h('div', { class: 'chart', role: 'img', 'aria-label': 'Giocate mostrate per sponsor e giorno' });
  el.replaceChildren(h('p', {}, h('a', { href: '/admin/api/report/sponsors.csv', download: 'report-sponsor.csv' },
    'Scarica CSV')), chart,
    table([{ key: 'sponsor', label: 'Sponsor' }, { key: 'game', label: 'Gioco' }, { key: 'day', label: 'Giorno' },
      { key: 'plays', label: 'Giocate', num: true }, { key: 'players', label: 'Giocatori raggiunti', num: true },
      { key: 'meanPoints', label: 'Punti medi', num: true }], rows, 'Report sponsor'));
  const palette = ['#0b6e4f', '#c84c09', '#3a506b', '#a4161a', '#6a4c93', '#1982c4'];
  const day = 86400;
  new uPlot({
    width: Math.min(900, el.clientWidth || 900), height: 300,
    // Half a day either side of the first and last day, so that a report of one day still has
    // a readable axis (left alone, the scale of a single point spans years).
    scales: { x: { time: true, range: () => [x[0] - day / 2, x[x.length - 1] + day / 2] } },
    series: [{ label: 'Giorno' },
      ...sponsors.map((s, i) => ({ label: s, stroke: palette[i % palette.length], width: 2,
        points: { show: true, size: 7 } }))],
  }, [x, ...series], chart);
}

async function auditPage(el) {
  const entries = await call('GET', 'audit');
  el.replaceChildren(table([
    { key: 'at', label: 'Quando' }, { key: 'login', label: 'Chi' }, { key: 'action', label: 'Cosa' },
    { key: 'target', label: 'Su' }, { key: 'before', label: 'Prima', render: e => JSON.stringify(e.before) },
    { key: 'after', label: 'Dopo', render: e => JSON.stringify(e.after) },
  ], entries, 'Registro delle modifiche'));
}

const specialsPage = contentPage('specials', [
  { key: 'position', label: 'Posizione', type: 'number' }, { key: 'groupId', label: 'Gruppo', type: 'number' },
  { key: 'title', label: 'Titolo' }, { key: 'description', label: 'Descrizione', type: 'long' },
  { key: 'poweredBy', label: 'Powered by' }, { key: 'btnLabel', label: 'Pulsante' },
  { key: 'backgroundUrl', label: 'Copertina' }, { key: 'imageListUrl', label: 'Immagine elenco' },
  { key: 'imageUrl', label: 'Immagine dettaglio' },
], 'Contenuti speciali');
const faqPage = contentPage('faq', [
  { key: 'position', label: 'Posizione', type: 'number' }, { key: 'question', label: 'Domanda' },
  { key: 'answer', label: 'Risposta', type: 'long' },
], 'Domande frequenti');
const textsPage = contentPage('texts', [{ key: 'value', label: 'Testo', type: 'long' }], 'Testi', { creatable: false });
const couponsPage = contentPage('coupons', [
  { key: 'code', label: 'Codice' }, { key: 'name', label: 'Nome' }, { key: 'minPoints', label: 'Soglia punti', type: 'number' },
  { key: 'description', label: 'Descrizione', type: 'long' }, { key: 'dialogTitle', label: 'Titolo avviso' },
  { key: 'dialogButton', label: 'Pulsante' }, { key: 'imageUrl', label: 'Immagine' },
], 'Coupon');
const teamsPage = contentPage('teams', [
  { key: 'code', label: 'Codice' }, { key: 'name', label: 'Nome' }, { key: 'color1', label: 'Colore 1' },
  { key: 'color2', label: 'Colore 2' }, { key: 'color3', label: 'Colore 3' }, { key: 'url3', label: 'Stemma' },
], 'Squadre');

export const pages = [
  { id: 'stagione', title: 'Stagione', render: seasonPage },
  { id: 'sponsor', title: 'Sponsor', render: sponsorsPage },
  { id: 'speciali', title: 'Contenuti speciali', render: specialsPage },
  { id: 'faq', title: 'FAQ', render: faqPage },
  { id: 'testi', title: 'Testi', render: textsPage },
  { id: 'coupon', title: 'Coupon', render: couponsPage },
  { id: 'squadre', title: 'Squadre', render: teamsPage },
  { id: 'quiz', title: 'Quiz', render: bankPage('quiz', [{ key: 'id', label: 'N.', num: true },
    { key: 'description', label: 'Domanda' }, { key: 'answer1', label: 'Risposta 1' },
    { key: 'answer2', label: 'Risposta 2' }, { key: 'answer3', label: 'Risposta 3' },
    { key: 'success', label: 'Corretta', num: true }], 'Domande del quiz') },
  { id: 'parole', title: 'Parole', render: bankPage('words', [{ key: 'id', label: 'N.', num: true },
    { key: 'word', label: 'Parola' }], 'Parole') },
  { id: 'classifiche', title: 'Classifiche', render: rankingsPage },
  { id: 'revisione', title: 'Revisione giocate', render: reviewPage },
  { id: 'report', title: 'Report sponsor', render: reportPage },
  { id: 'registro', title: 'Registro modifiche', render: auditPage },
];
