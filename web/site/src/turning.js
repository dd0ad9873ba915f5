// Turning the chapter: ← and → as the bar's arrows, and a swipe across the
// text. The swipe is read from passive touch events and never held back, so
// scrolling stays the browser's; a zoomed-in page pans instead, and a
// drag that selects text is no swipe.
import { $ } from './dom.js';

// The bar's arrow, when the bar is shown and has one that way.
function arrow(forward) {
  const link = $(forward ? 'next' : 'prev');
  return $('reader-nav').hidden || link.hidden ? null : link;
}

function keyPressed(event) {
  if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
  if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
  const target = event.target;
  if (target instanceof HTMLInputElement || target instanceof HTMLSelectElement || target.isContentEditable) return;
  const link = arrow(event.key === 'ArrowRight');
  if (link === null) return;
  event.preventDefault();
  link.click();
}

// A swipe: mostly sideways, at least this far, this quickly.
const SwipeDistance = 80;
const SwipeTime = 600;

export function watchTurning() {
  document.addEventListener('keydown', keyPressed);
  const results = $('results');
  let start = null;
  results.addEventListener(
    'touchstart',
    (event) => {
      const touch = event.touches[0];
      start = event.touches.length === 1 ? { x: touch.clientX, y: touch.clientY, time: event.timeStamp } : null;
    },
    { passive: true },
  );
  results.addEventListener(
    'touchend',
    (event) => {
      if (start === null) return;
      const touch = event.changedTouches[0];
      const dx = touch.clientX - start.x;
      const dy = touch.clientY - start.y;
      const quick = event.timeStamp - start.time < SwipeTime;
      start = null;
      if (!quick || Math.abs(dx) < SwipeDistance || Math.abs(dy) > Math.abs(dx) / 2) return;
      if (!document.getSelection().isCollapsed || (window.visualViewport && visualViewport.scale > 1.01)) return;
      const link = arrow(dx < 0);
      if (link !== null) link.click();
    },
    { passive: true },
  );
}
