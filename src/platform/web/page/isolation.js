// The program's threads share memory, which browsers allow only on a page
// that is cross-origin isolated. A server that sends the two headers
// (Cross-Origin-Opener-Policy: same-origin, Cross-Origin-Embedder-Policy:
// require-corp) makes it so; on a static host that cannot, this file, as the
// page's service worker, adds them to every response of the page's folder.
// As a page script it starts the program once the page is isolated, and
// otherwise installs itself and reloads the page once.
'use strict';

if (typeof window === 'undefined') {
  // The service worker.
  self.addEventListener('install', () => self.skipWaiting());
  self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
  self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.cache === 'only-if-cached' && request.mode !== 'same-origin') return;
    event.respondWith(fetch(request).then((response) => {
      if (response.status === 0) return response;
      const headers = new Headers(response.headers);
      headers.set('Cross-Origin-Opener-Policy', 'same-origin');
      headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
      headers.set('Cross-Origin-Resource-Policy', 'same-origin');
      return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
    }));
  });
} else if (window.crossOriginIsolated) {
  sessionStorage.removeItem('vennix-isolation-reload');
  const program = document.createElement('script');
  program.src = 'vennix.js';
  document.body.appendChild(program);
} else {
  const explain = (why) => VennixPage.status(
    'This page needs a server that sends cross-origin isolation headers' + (why ? ' (' + why + ')' : '') + '.');
  if (window.isSecureContext && navigator.serviceWorker && !sessionStorage.getItem('vennix-isolation-reload')) {
    navigator.serviceWorker.register(document.currentScript.src).then(() => navigator.serviceWorker.ready).then(() => {
      sessionStorage.setItem('vennix-isolation-reload', '1');
      location.reload();
    }, (e) => explain(String(e)));
  } else {
    explain('');
  }
}
