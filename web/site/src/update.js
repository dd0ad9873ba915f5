// A new build of the site, installed while this page runs, waits until no
// page of this build is open; the reader may take it at once with a reload.
import { $ } from './dom.js';

function offer(worker) {
  const bar = $('update');
  bar.hidden = false;
  $('update-reload').addEventListener('click', () => worker.postMessage('take-over'), { once: true });
}

export function watchUpdates(registration) {
  if (!navigator.serviceWorker.controller) return;
  let reloading = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (reloading) return;
    reloading = true;
    location.reload();
  });
  if (registration.waiting) offer(registration.waiting);
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') offer(worker);
    });
  });
}
