// Building the page from data. Text goes in as text (textContent), never as markup, so a sponsor
// name or a quiz question holding "<script>" shows as written and runs nothing.

/// An element: h('td', {class: 'num'}, '12') ; children are nodes or strings.
export function h(tag, attrs = {}, ...children) {
  const el = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v === undefined || v === null || v === false) continue;
    if (k.startsWith('on')) el.addEventListener(k.slice(2), v);
    else if (v === true) el.setAttribute(k, '');
    else el.setAttribute(k, String(v));
  }
  for (const c of children.flat()) {
    if (c === undefined || c === null || c === false) continue;
    el.append(c instanceof Node ? c : document.createTextNode(String(c)));
  }
  return el;
}

/// A table: columns [{key, label, num}] over rows of objects.
export function table(columns, rows, caption) {
  return h('table', {},
    caption ? h('caption', {}, caption) : null,
    h('thead', {}, h('tr', {}, columns.map(c => h('th', { scope: 'col', class: c.num ? 'num' : null }, c.label)))),
    h('tbody', {}, rows.map(r => h('tr', {}, columns.map(c =>
      h('td', { class: c.num ? 'num' : null }, c.render ? c.render(r) : (r[c.key] ?? '')))))));
}

/// A labelled field of a form.grid: [label, control].
let fieldCounter = 0;
export function field(label, control) {
  const id = control.id || `campo-${++fieldCounter}`;
  control.id = id;
  return [h('label', { for: id }, label), control];
}

/// Shows a short notice for a few seconds (read out by screen readers).
export function notice(text) {
  const el = document.getElementById('avviso');
  el.textContent = text;
  clearTimeout(notice.timer);
  notice.timer = setTimeout(() => { el.textContent = ''; }, 4000);
}
