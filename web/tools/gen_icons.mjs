// Build step: draws the page's icons, an open book on the accent colour, as
// PNG files of the sizes an installed web app asks for (the SVG icon beside
// them is the same drawing). Usage: node gen_icons.mjs OUTPUT_DIR
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { deflateSync } from 'node:zlib';

const Background = [0x7a, 0x3b, 0x12];
const Page = [0xfd, 0xfc, 0xf8];

// The drawing in a unit square: two pages of an open book, each a
// quadrilateral given by its corners, clockwise.
const Pages = [
  [
    [0.18, 0.3],
    [0.48, 0.36],
    [0.48, 0.78],
    [0.18, 0.72],
  ],
  [
    [0.52, 0.36],
    [0.82, 0.3],
    [0.82, 0.72],
    [0.52, 0.78],
  ],
];
function inside(polygon, x, y) {
  for (let i = 0; i < polygon.length; ++i) {
    const [ax, ay] = polygon[i];
    const [bx, by] = polygon[(i + 1) % polygon.length];
    if ((bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0) return false;
  }
  return true;
}
// The square's corners are rounded; outside them the icon is transparent.
function inSquare(x, y) {
  const r = 0.18;
  const cx = Math.min(Math.max(x, r), 1 - r);
  const cy = Math.min(Math.max(y, r), 1 - r);
  return (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

function png(size) {
  const Samples = 4; // per axis, for smooth edges
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) {
    raw[y * (size * 4 + 1)] = 0; // no filter
    for (let x = 0; x < size; ++x) {
      let square = 0;
      let page = 0;
      for (let sy = 0; sy < Samples; ++sy) {
        for (let sx = 0; sx < Samples; ++sx) {
          const u = (x + (sx + 0.5) / Samples) / size;
          const v = (y + (sy + 0.5) / Samples) / size;
          if (!inSquare(u, v)) continue;
          ++square;
          if (Pages.some((p) => inside(p, u, v))) ++page;
        }
      }
      const at = y * (size * 4 + 1) + 1 + x * 4;
      const t = square === 0 ? 0 : page / square;
      for (let c = 0; c < 3; ++c) raw[at + c] = Math.round(Background[c] * (1 - t) + Page[c] * t);
      raw[at + 3] = Math.round((255 * square) / (Samples * Samples));
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const target = process.argv[2];
for (const size of [192, 512]) writeFileSync(path.join(target, `icon-${size}.png`), png(size));
