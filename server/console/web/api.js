// The console's calls to /admin/api/: JSON in and out, the session in its HttpOnly cookie (the
// page never sees it), the CSRF token in a header on every write.
let csrfToken = '';

/// A refused call: the status and the server's Italian message.
export class ApiError extends Error {
  constructor(status, message, retryAfter) {
    super(message);
    this.status = status;
    this.retryAfter = retryAfter;
  }
}

export function setCsrfToken(token) { csrfToken = token || ''; }

/// Calls path (under /admin/api/) with method and an optional JSON body; answers the parsed JSON.
export async function call(method, path, body) {
  const headers = { 'accept': 'application/json' };
  if (method !== 'GET') headers['x-csrf-token'] = csrfToken;
  let payload;
  if (body instanceof Blob || typeof body === 'string') payload = body;  // a file goes as its bytes
  else if (body !== undefined) {
    headers['content-type'] = 'application/json';
    payload = JSON.stringify(body);
  }
  let answer;
  try {
    answer = await fetch('/admin/api/' + path, { method, headers, body: payload, credentials: 'same-origin' });
  } catch {
    throw new ApiError(0, 'Il servizio non risponde: riprova tra poco.');
  }
  const text = await answer.text();
  let json = null;
  try { json = text ? JSON.parse(text) : null; } catch { json = null; }
  if (!answer.ok) {
    const message = (json && typeof json.error === 'string') ? json.error : `Errore ${answer.status}`;
    const error = new ApiError(answer.status, message, Number(answer.headers.get('retry-after')) || 0);
    if (json && Array.isArray(json.rows)) error.rows = json.rows;  // the bad rows of a CSV import
    throw error;
  }
  return json;
}
