// Thousands with commas, as the program's count is read; without the
// locale machinery, whose first use is slow.
export function grouped(n) {
  return String(n).replace(/\B(?=(\d{3})+$)/g, ',');
}

export function plural(n, word) {
  return grouped(n) + ' ' + word + (n === 1 ? '' : 's');
}
