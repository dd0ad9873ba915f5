#!/usr/bin/env bash
# Lighthouse against the built site as a visitor would meet it: served by
# nginx with gzip on 127.0.0.1, Debian's Chromium, the mobile and desktop
# presets, for the front page, a search link and a chapter's own page. nginx
# and Lighthouse are installed for this measurement only: nginx from Debian,
# Lighthouse with npm into the scratch folder, where nginx also keeps its
# configuration, logs and reports.
# Scores move from run to run with the machine's load, so each page is
# measured RUNS times (LUMO_LIGHTHOUSE_RUNS, 3 unless told) and the run with
# the median performance score is reported, as Lighthouse's authors advise.
# Usage: bash web/bench/lighthouse.sh OUT [SCRATCH]   (OUT as given to build.sh)
set -euo pipefail
if (($# < 1)); then
  echo "usage: bash web/bench/lighthouse.sh OUT [SCRATCH]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
site=$(cd "$1/site" && pwd)
scratch=$(mkdir -p "${2:-/tmp/lumo-lighthouse}" && cd "${2:-/tmp/lumo-lighthouse}" && pwd)
port=${LUMO_BENCH_PORT:-8471}
runs=${LUMO_LIGHTHOUSE_RUNS:-3}

bash "$root/.ci/ensure_packages.sh" nginx-light chromium nodejs
# Lighthouse 12 is the last line that runs on Node 20.
if [[ ! -x "$scratch/node_modules/.bin/lighthouse" ]]; then
  (cd "$scratch" && npm install --no-save --no-audit --no-fund --silent lighthouse@12.8.2)
fi

mkdir -p "$scratch/nginx/logs" "$scratch/nginx/tmp" "$scratch/reports"
cat >"$scratch/nginx/nginx.conf" <<EOF
worker_processes 1;
pid $scratch/nginx/nginx.pid;
error_log $scratch/nginx/logs/error.log;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  types { application/manifest+json webmanifest; }
  default_type application/octet-stream;
  access_log $scratch/nginx/logs/access.log;
  client_body_temp_path $scratch/nginx/tmp;
  proxy_temp_path $scratch/nginx/tmp;
  fastcgi_temp_path $scratch/nginx/tmp;
  uwsgi_temp_path $scratch/nginx/tmp;
  scgi_temp_path $scratch/nginx/tmp;
  gzip on;
  gzip_comp_level 6;
  gzip_types text/css application/javascript text/javascript application/json
    application/manifest+json image/svg+xml text/plain application/xml;
  server {
    listen 127.0.0.1:$port;
    root $site;
    location / { add_header Cache-Control "max-age=3600"; }
  }
}
EOF
nginx -p "$scratch/nginx" -c "$scratch/nginx/nginx.conf" -g 'daemon off;' &
nginx_pid=$!
trap 'kill "$nginx_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -fsS -o /dev/null "http://127.0.0.1:$port/" 2>/dev/null && break
  sleep 0.1
done

flags="--headless=new --no-sandbox --disable-gpu --disable-background-networking --disable-component-update --disable-sync"
for preset in mobile desktop; do
  for name in front search chapter; do
    case $name in
      front) path='' ;;
      search) path='#search=lord' ;;
      chapter) path='John/3/' ;;
    esac
    extra=()
    [[ $preset == desktop ]] && extra=(--preset=desktop)
    for run in $(seq "$runs"); do
      CHROME_PATH=/usr/bin/chromium "$scratch/node_modules/.bin/lighthouse" \
        "http://127.0.0.1:$port/$path" "${extra[@]}" --quiet --chrome-flags="$flags" \
        --output=json --output-path="$scratch/reports/$preset-$name-$run.json" >/dev/null
    done
  done
done

node - "$scratch/reports" "$runs" <<'EOF'
const fs = require('node:fs');
const path = require('node:path');
const [dir, runs] = [process.argv[2], Number(process.argv[3])];
const rows = [];
for (const preset of ['mobile', 'desktop']) {
  for (const name of ['front', 'search', 'chapter']) {
    const all = Array.from({ length: runs }, (_, i) =>
      JSON.parse(fs.readFileSync(path.join(dir, `${preset}-${name}-${i + 1}.json`), 'utf8')));
    all.sort((a, b) => a.categories.performance.score - b.categories.performance.score);
    const r = all[Math.floor(runs / 2)];
    const score = (c) => Math.round(r.categories[c].score * 100);
    const audit = (a) => r.audits[a].numericValue;
    const scores = all.map((x) => Math.round(x.categories.performance.score * 100)).join('/');
    rows.push(`${preset.padEnd(7)} ${name.padEnd(7)} perf ${String(score('performance')).padStart(3)} (${scores})` +
      `  a11y ${score('accessibility')}  best ${score('best-practices')}  seo ${score('seo')}` +
      `  FCP ${(audit('first-contentful-paint') / 1000).toFixed(2)} s` +
      `  LCP ${(audit('largest-contentful-paint') / 1000).toFixed(2)} s` +
      `  TBT ${Math.round(audit('total-blocking-time'))} ms` +
      `  CLS ${audit('cumulative-layout-shift').toFixed(3)}` +
      `  bytes ${(audit('total-byte-weight') / 1e6).toFixed(2)} MB`);
    for (const [id, a] of Object.entries(r.audits)) {
      if (a.score !== null && a.score < 1 && ['accessibility', 'best-practices', 'seo'].some((c) =>
        r.categories[c].auditRefs.some((ref) => ref.id === id && ref.weight > 0)))
        rows.push(`    failing: ${id}: ${a.title}`);
    }
  }
}
console.log(rows.join('\n'));
EOF
