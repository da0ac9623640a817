// Paints the game's draw records (src/backends/web/DrawRecords.h has their
// layout) on a 2D canvas, the way the desktop's software renderer paints a
// screenshot: the 1280x720 screen letterboxed in black, pictures at their
// rounded device rectangles, tints multiplied in, horizontal, vertical and
// radial fills measured on the screen rectangle after flips, and text set
// in the game's font (Comfortaa, from fonts-comfortaa) inside its box,
// clipped to it, and set smaller, down to the label's smallest size, when
// its words do not fit the box (a translation longer than the English).
//
// Each SVG is decoded once by the browser; each size it is drawn at is
// rasterised once into a bitmap of exactly that size, and kept (least
// recently used first out past a budget), as are tinted copies and the
// lettering of each text. A frame repaints only the rectangles the game
// sends (RepaintPlan), clipped, with every record that touches them.

const kFloats = 17;
const kSprite = 1;
const kText = 2;
const kRect = 3;
const kClockwise = 1;
const kFlipX = 2;
const kFlipY = 4;
const kScaling = 8;
// A picture swelling past its own size under a scale tween is rasterised
// once at this much more than the size it first outgrew.
const kScalingRoom = 1.1;
const kBold = 1;
const kWrap = 2;
const kHorizontal = 1;
const kVertical = 2;
const kRadial = 3;
// Bitmaps kept, in bytes of pixels.
const kBudget = 256 * 1024 * 1024;
// A picture drawn larger than this on a side is rasterised at most this
// large and stretched.
const kLargestSide = 4096;
export const kGameFont = 'Comfortaa';

function makeCanvas(width, height) {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(width, height);
  const c = document.createElement('canvas');
  c.width = width;
  c.height = height;
  return c;
}

function byte(v) {
  return Math.round(Math.min(1, Math.max(0, v)) * 255);
}

function cssColor(r, g, b, a = 1) {
  return `rgba(${byte(r)},${byte(g)},${byte(b)},${byte(a) / 255})`;
}

// A cache of canvases by key, each with its size in bytes; the least
// recently used go first once the whole passes the budget.
class BitmapCache {
  constructor(budget) {
    this.budget = budget;
    this.bytes = 0;
    this.entries = new Map();
  }

  get(key) {
    const entry = this.entries.get(key);
    if (!entry) return null;
    this.entries.delete(key);
    this.entries.set(key, entry);
    return entry.bitmap;
  }

  put(key, bitmap) {
    const bytes = bitmap.width * bitmap.height * 4;
    this.entries.set(key, {bitmap, bytes});
    this.bytes += bytes;
    for (const [old, entry] of this.entries) {
      if (this.bytes <= this.budget || old === key) break;
      this.entries.delete(old);
      this.bytes -= entry.bytes;
    }
    return bitmap;
  }

  clear() {
    this.entries.clear();
    this.bytes = 0;
  }
}

// The ascent and descent per em of a TrueType font, from its head and hhea
// tables; null when it has none.
export function fontMetrics(bytes) {
  const view = new DataView(bytes);
  const tables = {};
  const count = view.getUint16(4);
  for (let i = 0; i < count; ++i) {
    const at = 12 + 16 * i;
    const tag = String.fromCharCode(...new Uint8Array(bytes, at, 4));
    tables[tag] = view.getUint32(at + 8);
  }
  if (tables.head === undefined || tables.hhea === undefined) return null;
  const unitsPerEm = view.getUint16(tables.head + 18);
  return {ascent: view.getInt16(tables.hhea + 4) / unitsPerEm, descent: -view.getInt16(tables.hhea + 6) / unitsPerEm};
}

// Text is measured at this size and scaled, so a label is laid out in
// logical pixels the same way at every scale it is drawn at, as the
// desktop's text rasteriser lays it out on unhinted metrics.
const kMeasureSize = 100;
// Measured strings kept, per weight, before the table starts afresh.
const kMostMeasured = 20000;
// How far a label's lines and ink may reach past its box and still fit it,
// in logical pixels, as the desktop's fit allows.
const kSlack = 1;

const graphemes = typeof Intl.Segmenter === 'function' ? new Intl.Segmenter(undefined, {granularity: 'grapheme'}) : null;

function isLetter(c) {
  return c !== undefined && /\p{L}/u.test(c);
}

// A paragraph as the glyphs it is set in: its letters, with the letters the
// game's font joins into one glyph (ff, fi, fl) kept together.
function clustersOf(paragraph) {
  const letters = graphemes ? [...graphemes.segment(paragraph)].map((g) => g.segment) : [...paragraph];
  const out = [];
  for (let i = 0; i < letters.length;) {
    let j = i + 1;
    if (letters[i] === 'f') {
      while (letters[j] === 'f') ++j;
      if (letters[j] === 'i' || letters[j] === 'l') ++j;
    }
    out.push(letters.slice(i, j).join(''));
    i = j;
  }
  return out;
}

// Where a line may break, as the desktop's line breaking does for the
// game's texts: before cluster k, after a run of spaces (which stay at the
// end of the line before), and after a hyphen between letters
// ("milk-shake"). A no-break space holds its words together.
function breaksOf(clusters) {
  const out = [];
  for (let k = 1; k < clusters.length; ++k) {
    const before = clusters[k - 1];
    if (before === ' ' ? clusters[k] !== ' '
                       : before === '-' && k >= 2 && isLetter(clusters[k - 2].slice(-1)) && isLetter(clusters[k][0]))
      out.push(k);
  }
  return out;
}

// The clusters [a, b) of a line without the spaces it ends with.
function trimmedEnd(clusters, a, b) {
  while (b > a && clusters[b - 1] === ' ') --b;
  return b;
}

// The lines of a paragraph of `clusters` `widths` wide each, filled up to
// `boxW` as the desktop fills them: from break to break, and between letters
// only when a word alone is wider than the box (`broken` says so). Each line
// is its clusters [a, b).
export function breakLines(clusters, widths, breaks, boxW) {
  const prefix = [0];
  for (const w of widths) prefix.push(prefix[prefix.length - 1] + w);
  const width = (a, b) => prefix[trimmedEnd(clusters, a, b)] - prefix[a];
  const lines = [];
  let broken = false;
  let start = 0, end = 0;
  const points = [...breaks, clusters.length];
  let from = 0;
  for (const to of points) {
    if (end === start || width(start, to) <= boxW) {
      end = to;
    } else {
      lines.push([start, end]);
      start = from;
      end = to;
    }
    // A word wider than the box is broken between letters.
    while (width(start, end) > boxW && trimmedEnd(clusters, start, end) - start > 1) {
      let fit = start + 1;
      while (fit < end && width(start, fit + 1) <= boxW) ++fit;
      lines.push([start, fit]);
      start = fit;
      broken = true;
    }
    from = to;
  }
  lines.push([start, end]);
  return {lines, broken};
}

// The game's lettering laid out in logical pixels as the desktop lays it
// out: each glyph's advance (its kerning with the next included) rounded to
// a whole pixel, lines broken where a line may break, stacked at the font's
// line height; and the size a label is set at in its box.
export class TextMeasure {
  constructor() {
    this.ctx = makeCanvas(1, 1).getContext('2d');
    this.kept = [new Map(), new Map()];
    this.paragraphs = [new Map(), new Map()];
    // Per em, from the font's hhea table (fontMetrics above); these are
    // Comfortaa's until the page has read them.
    this.metrics = {ascent: 0.881, descent: 0.234};
  }

  // {width, ascent, descent} of `s` at kMeasureSize pixels.
  measured(s, bold) {
    const kept = this.kept[bold ? 1 : 0];
    let m = kept.get(s);
    if (m) return m;
    if (kept.size >= kMostMeasured) kept.clear();
    this.ctx.font = `${bold ? 'bold ' : ''}${kMeasureSize}px ${kGameFont}`;
    const r = this.ctx.measureText(s);
    m = {width: r.width, ascent: r.actualBoundingBoxAscent, descent: r.actualBoundingBoxDescent};
    kept.set(s, m);
    return m;
  }

  // A paragraph's clusters, the advance of each at kMeasureSize pixels (with
  // its kerning against the next), and where its lines may break.
  paragraph(text, bold) {
    const kept = this.paragraphs[bold ? 1 : 0];
    let p = kept.get(text);
    if (p) return p;
    if (kept.size >= kMostMeasured) kept.clear();
    const clusters = clustersOf(text);
    const w = (c) => this.measured(c, bold).width;
    const advances = clusters.map((c, i) => (i + 1 < clusters.length ? w(c + clusters[i + 1]) - w(clusters[i + 1]) : w(c)));
    p = {clusters, advances, breaks: breaksOf(clusters)};
    kept.set(text, p);
    return p;
  }

  // The text laid out at font size `size` in a box `boxW` wide, in logical
  // pixels: its lines (their words, width and ink), line height and ascent,
  // and whether a word had to be broken across lines.
  layout(text, size, bold, wrap, boxW) {
    const lines = [];
    let broken = false;
    for (const line of text.split('\n')) {
      const p = this.paragraph(line, bold);
      const widths = p.advances.map((a) => Math.round(a * size / kMeasureSize));
      let ranges = [[0, p.clusters.length]];
      if (wrap && boxW > 0) {
        const laid = breakLines(p.clusters, widths, p.breaks, boxW);
        ranges = laid.lines;
        broken = broken || laid.broken;
      }
      for (const [a, b] of ranges) {
        const end = wrap ? trimmedEnd(p.clusters, a, b) : b;
        let width = 0;
        for (let k = a; k < end; ++k) width += widths[k];
        lines.push({paragraph: p, a, b, end, text: p.clusters.slice(a, b).join(''), width});
      }
    }
    const k = size / kMeasureSize;
    for (const line of lines) {
      const m = this.measured(line.text, bold);
      line.inkAscent = m.ascent * k;
      line.inkDescent = m.descent * k;
    }
    return {lines, broken, lineHeight: (this.metrics.ascent + this.metrics.descent) * size,
            ascent: this.metrics.ascent * size};
  }

  // The glyphs of a laid-out line at `px` device pixels a em, each with its
  // place from the line's start (advances rounded to whole device pixels, as
  // the desktop draws them), and the line's width there.
  placed(line, px) {
    const {clusters, advances} = line.paragraph;
    const glyphs = [];
    let x = 0, width = 0;
    for (let k = line.a; k < line.b; ++k) {
      glyphs.push([clusters[k], x]);
      x += Math.round(advances[k] * px / kMeasureSize);
      if (k + 1 === line.end) width = x;
    }
    return {glyphs, width};
  }

  // Whether text set at `size` fits its box (t: text, bold, wrap, halign,
  // valign, boxW, boxH), as the desktop's fit has it: no line wider than the
  // box, the lines no taller than it, their ink inside it from top to
  // bottom, and no word broken across lines.
  fits(t, size) {
    const laid = this.layout(t.text, size, t.bold, t.wrap, t.boxW);
    if (t.wrap && laid.broken) return false;
    const widest = Math.max(0, ...laid.lines.map((l) => l.width));
    const left = (t.boxW - widest) * alignFactor(t.halign);
    if (widest > t.boxW + kSlack / 2 || left < -kSlack || left + widest > t.boxW + kSlack) return false;
    const height = laid.lines.length * laid.lineHeight;
    if (height > t.boxH + 1.5 * kSlack) return false;
    const top = (t.boxH - height) * alignFactor(t.valign);
    let inkTop = Infinity, inkBottom = -Infinity;
    laid.lines.forEach((line, i) => {
      if (line.text.trim() === '') return;
      const baseline = top + i * laid.lineHeight + laid.ascent;
      inkTop = Math.min(inkTop, baseline - line.inkAscent);
      inkBottom = Math.max(inkBottom, baseline + line.inkDescent);
    });
    return inkTop === Infinity || (inkTop >= -kSlack && inkBottom <= t.boxH + kSlack);
  }

  // The size a label is set at: `size`; when its words do not fit there and
  // `minSize` is smaller, the largest size down to `minSize` at which they
  // do, to a quarter of a pixel (else `minSize`), as on the desktop.
  fitSize(t, size, minSize) {
    if (!(minSize > 0 && minSize < size) || t.text === '' || this.fits(t, size)) return size;
    if (!this.fits(t, minSize)) return minSize;
    let fitting = minSize, failing = size;
    while (failing - fitting > 0.25) {
      const middle = Math.fround((fitting + failing) / 2);
      if (this.fits(t, middle)) fitting = middle;
      else failing = middle;
    }
    return fitting;
  }
}

// Where an alignment (0 left or top, 1 centre, 2 right or bottom) puts a
// block in its box, as a share of the room left.
function alignFactor(align) {
  return align === 0 ? 0 : align === 2 ? 1 : 0.5;
}

export class Painter {
  constructor(canvas, FS) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', {alpha: false});
    this.FS = FS;
    // By file: {image, ready, failed}.
    this.images = new Map();
    // By index: {file, width, height}.
    this.sprites = [];
    this.texts = new Map();
    this.bitmaps = new BitmapCache(kBudget);
    // By picture: the raster size a picture swelling under a tween is drawn from.
    this.swelling = new Map();
    // Set while painting a screenshot: no picture is drawn scaled.
    this.exact = false;
    // The last frame sent while a picture it needs was still decoding, or
    // null; set once every picture of the assets is decoded.
    this.waiting = null;
    this.allDecoded = false;
    this.onFirstPaint = null;
    this.problems = new Set();
    this.last = null;
    this.framesPainted = 0;
    this.partialPaints = 0;
    // Milliseconds each paint took, the last ones (the figures read them).
    this.paintMs = [];
    this.firstPaintAt = null;
    // Set when something was left out for want of a decoded picture: the
    // page paints the last frame again once it is there.
    this.incomplete = false;
    this.onReady = null;
    this.text = new TextMeasure();
  }

  // The font's ascent and descent per em (fontMetrics above).
  set fontMetrics(metrics) {
    this.text.metrics = metrics;
  }

  warn(problem) {
    if (this.problems.has(problem)) return;
    this.problems.add(problem);
    console.warn(`Snack Shift: ${problem}`);
  }

  // Decodes the SVG at `file` (in the game's file system) once.
  decode(file) {
    let entry = this.images.get(file);
    if (entry) return entry.promise;
    entry = {image: null, failed: false, promise: null};
    this.images.set(file, entry);
    entry.promise = (async () => {
      try {
        const bytes = this.FS.readFile(file);
        const url = URL.createObjectURL(new Blob([bytes], {type: 'image/svg+xml'}));
        const image = new Image();
        image.src = url;
        await image.decode();
        URL.revokeObjectURL(url);
        entry.image = image;
      } catch (e) {
        entry.failed = true;
        this.warn(`the picture ${file} cannot be drawn: ${e}`);
      }
    })();
    return entry.promise;
  }

  // Every picture of the assets.
  async preload(files) {
    await Promise.all(files.map((f) => this.decode(f)));
    this.allDecoded = true;
  }

  defineSprite(index, file, width, height) {
    this.sprites[index] = {file, width, height};
  }

  // A picture has been decoded: the frame that waited for it, or the last
  // one painted without it, is painted again.
  decoded() {
    if (this.waiting && this.ready(this.waiting)) {
      const frame = this.waiting;
      this.waiting = null;
      this.paint(frame);
    } else if (this.incomplete && this.onReady) {
      this.onReady();
    }
  }

  // Whether every picture `frame` draws has been decoded (or cannot be);
  // those still to come are asked for first.
  ready(frame) {
    if (this.allDecoded) return true;
    const rec = frame.records;
    let ready = true;
    for (let o = 0; o < frame.count * kFloats; o += kFloats) {
      if (rec[o] !== kSprite) continue;
      const sprite = this.sprites[rec[o + 1]];
      if (!sprite) continue;
      const entry = this.images.get(sprite.file);
      if (entry && (entry.image || entry.failed)) continue;
      if (!entry) this.decode(sprite.file).then(() => this.decoded());
      ready = false;
    }
    return ready;
  }

  defineText(id, text) {
    this.texts.set(id, text);
  }

  forgetTexts() {
    this.texts.clear();
    this.bitmaps.clear();
  }

  // The picture rasterised at w x h device pixels, or null until decoded.
  bitmap(index, w, h) {
    const sprite = this.sprites[index];
    if (!sprite) return null;
    const key = `s${index}:${w}x${h}`;
    const kept = this.bitmaps.get(key);
    if (kept) return kept;
    const entry = this.images.get(sprite.file);
    if (!entry || !entry.image) {
      if (!entry) this.decode(sprite.file).then(() => this.decoded());
      if (!entry || !entry.failed) this.incomplete = true;
      return null;
    }
    const rw = Math.min(w, kLargestSide);
    const rh = Math.min(h, kLargestSide);
    const c = makeCanvas(rw, rh);
    c.getContext('2d').drawImage(entry.image, 0, 0, rw, rh);
    return this.bitmaps.put(key, c);
  }

  // `bitmap` with its colours multiplied by r, g, b, exactly (per pixel).
  tinted(key, bitmap, r, g, b) {
    const tintKey = `${key}|${byte(r)},${byte(g)},${byte(b)}`;
    const kept = this.bitmaps.get(tintKey);
    if (kept) return kept;
    const c = makeCanvas(bitmap.width, bitmap.height);
    const cx = c.getContext('2d');
    cx.drawImage(bitmap, 0, 0);
    const pixels = cx.getImageData(0, 0, c.width, c.height);
    const d = pixels.data;
    const mr = byte(r), mg = byte(g), mb = byte(b);
    for (let i = 0; i < d.length; i += 4) {
      d[i] = (d[i] * mr + 127) / 255;
      d[i + 1] = (d[i + 1] * mg + 127) / 255;
      d[i + 2] = (d[i + 2] * mb + 127) / 255;
    }
    cx.putImageData(pixels, 0, 0);
    return this.bitmaps.put(tintKey, c);
  }

  // The lettering of a text record, in its colour (not its alpha), on a
  // canvas of its box's size.
  lettering(rec, o, scale) {
    const text = this.texts.get(rec[o + 1]);
    if (text === undefined) return null;
    const w = rec[o + 4] - rec[o + 2];
    const h = rec[o + 5] - rec[o + 3];
    if (w <= 0 || h <= 0) return null;
    const size = rec[o + 10];
    const flags = rec[o + 11];
    const minSize = rec[o + 16];
    const key = `t${rec[o + 1]}:${w}x${h}:${size}:${minSize}:${flags}:${rec[o + 12]}:${rec[o + 13]}:${rec[o + 14]}:` +
                `${rec[o + 15]}:${scale}:${byte(rec[o + 6])},${byte(rec[o + 7])},${byte(rec[o + 8])}`;
    const kept = this.bitmaps.get(key);
    if (kept) return kept;
    const t = {text, bold: (flags & kBold) !== 0, wrap: (flags & kWrap) !== 0, halign: rec[o + 12],
               valign: rec[o + 13], boxW: rec[o + 14], boxH: rec[o + 15]};
    // Laid out in logical pixels, drawn at the canvas's.
    const fitted = Math.max(1, this.text.fitSize(t, size, minSize));
    const laid = this.text.layout(text, fitted, t.bold, t.wrap, t.boxW);
    const px = fitted * scale;
    const lines = laid.lines.map((line) => this.text.placed(line, px));
    const c = makeCanvas(w, h);
    const cx = c.getContext('2d');
    cx.font = `${t.bold ? 'bold ' : ''}${px}px ${kGameFont}`;
    cx.fillStyle = cssColor(rec[o + 6], rec[o + 7], rec[o + 8]);
    cx.textBaseline = 'alphabetic';
    const hFactor = alignFactor(t.halign);
    const boxW = t.boxW * scale;
    const blockW = Math.max(0, ...lines.map((l) => l.width));
    const blockX = t.wrap ? 0 : (boxW - blockW) * hFactor;
    const inner = t.wrap ? boxW : blockW;
    let y = ((t.boxH - laid.lines.length * laid.lineHeight) * alignFactor(t.valign) + laid.ascent) * scale;
    // Each glyph on a whole pixel, as the desktop's rasteriser puts it.
    for (const line of lines) {
      const x = blockX + (inner - line.width) * hFactor;
      for (const [glyph, at] of line.glyphs) if (glyph !== ' ') cx.fillText(glyph, Math.round(x + at), Math.round(y));
      y += laid.lineHeight * scale;
    }
    return this.bitmaps.put(key, c);
  }

  // The raster a picture under a scale tween is drawn from, scaled: its
  // resting size while the tween stays within it (a panel popping in), else
  // one with room to spare, kept for the rest of the tween.
  scalingSize(index, w, h, scale) {
    const sprite = this.sprites[index];
    const nw = Math.round(sprite.width * scale), nh = Math.round(sprite.height * scale);
    if (w <= nw && h <= nh) return [nw, nh];
    const kept = this.swelling.get(index);
    if (kept && kept[0] >= w && kept[1] >= h) return kept;
    const size = [Math.ceil(w * kScalingRoom), Math.ceil(h * kScalingRoom)];
    this.swelling.set(index, size);
    return size;
  }

  drawSprite(ctx, rec, o, scale) {
    const x0 = rec[o + 2], y0 = rec[o + 3], x1 = rec[o + 4], y1 = rec[o + 5];
    const w = x1 - x0, h = y1 - y0;
    const index = rec[o + 1];
    const scaled = (rec[o + 13] & kScaling) && this.sprites[index] && !this.exact;
    const [rw, rh] = scaled ? this.scalingSize(index, w, h, scale) : [w, h];
    let picture = this.bitmap(index, rw, rh);
    if (!picture) return;
    const r = rec[o + 6], g = rec[o + 7], b = rec[o + 8], a = rec[o + 9];
    if (byte(r) !== 255 || byte(g) !== 255 || byte(b) !== 255)
      picture = this.tinted(`s${index}:${rw}x${rh}`, picture, r, g, b);
    const fill = rec[o + 10], amount = rec[o + 11], origin = rec[o + 12], flags = rec[o + 13];
    ctx.save();
    if (fill === kHorizontal) {
      const kept = amount * w;
      ctx.beginPath();
      ctx.rect(origin === 1 ? x1 - kept : x0, y0, kept, h);
      ctx.clip();
    } else if (fill === kVertical) {
      const kept = amount * h;
      ctx.beginPath();
      // Origin 0 keeps the bottom rows, origin 1 the top ones.
      ctx.rect(x0, origin === 1 ? y0 : y1 - kept, w, kept);
      ctx.clip();
    } else if (fill === kRadial) {
      ctx.beginPath();
      radialWedge(ctx, x0, y0, w, h, amount, origin, (flags & kClockwise) !== 0);
      ctx.clip();
    }
    ctx.globalAlpha = Math.min(1, Math.max(0, a));
    const flipX = (flags & kFlipX) !== 0, flipY = (flags & kFlipY) !== 0;
    ctx.translate(flipX ? x1 : x0, flipY ? y1 : y0);
    ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
    ctx.drawImage(picture, 0, 0, w, h);
    ctx.restore();
  }

  drawRecord(ctx, rec, o, scale) {
    const kind = rec[o];
    if (kind === kSprite) {
      this.drawSprite(ctx, rec, o, scale);
    } else if (kind === kText) {
      const lettering = this.lettering(rec, o, scale);
      if (!lettering) return;
      ctx.globalAlpha = Math.min(1, Math.max(0, rec[o + 9]));
      ctx.drawImage(lettering, rec[o + 2], rec[o + 3]);
      ctx.globalAlpha = 1;
    } else if (kind === kRect) {
      ctx.fillStyle = cssColor(rec[o + 6], rec[o + 7], rec[o + 8], rec[o + 9]);
      ctx.fillRect(rec[o + 2], rec[o + 3], rec[o + 4] - rec[o + 2], rec[o + 5] - rec[o + 3]);
    }
  }

  // Paints `frame` into `ctx` (a canvas of width x height): everything, or
  // the frame's rectangles.
  paintInto(ctx, frame, width, height, scale) {
    const rec = frame.records;
    const view = screenRect(width, height);
    const clear = frame.clear;
    // The clear colour is seen over black, as in a screenshot.
    const clearStyle = cssColor(clear[0] * clear[3], clear[1] * clear[3], clear[2] * clear[3]);
    const regions = [];
    if (frame.whole) {
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, width, height);
      regions.push(view);
    } else {
      for (let i = 0; i < frame.rects.length; i += 4)
        regions.push([frame.rects[i], frame.rects[i + 1], frame.rects[i + 2], frame.rects[i + 3]]);
    }
    for (const [rx0, ry0, rx1, ry1] of regions) {
      if (rx1 <= rx0 || ry1 <= ry0) continue;
      ctx.save();
      ctx.beginPath();
      ctx.rect(rx0, ry0, rx1 - rx0, ry1 - ry0);
      ctx.clip();
      ctx.fillStyle = clearStyle;
      ctx.fillRect(rx0, ry0, rx1 - rx0, ry1 - ry0);
      for (let o = 0; o < frame.count * kFloats; o += kFloats) {
        if (rec[o + 4] <= rx0 || rec[o + 2] >= rx1 || rec[o + 5] <= ry0 || rec[o + 3] >= ry1) continue;
        this.drawRecord(ctx, rec, o, scale);
      }
      ctx.restore();
    }
  }

  paint(frame) {
    // The pictures decode while the game starts: a frame that needs one still
    // on its way waits for it (the canvas shows no half-drawn screen), and is
    // then painted whole, the frames since having gone unpainted.
    if (!this.ready(frame)) {
      this.waiting = {...frame, records: frame.records.slice(), clear: frame.clear.slice(), rects: new Int32Array(0),
                      whole: true};
      return;
    }
    if (this.waiting) {
      this.waiting = null;
      frame = {...frame, whole: true};
    }
    if (this.canvas.width !== frame.width || this.canvas.height !== frame.height) {
      this.canvas.width = frame.width;
      this.canvas.height = frame.height;
      frame = {...frame, whole: true};
    }
    this.incomplete = false;
    const started = performance.now();
    this.paintInto(this.ctx, frame, frame.width, frame.height, frame.scale);
    this.paintMs.push(performance.now() - started);
    if (this.paintMs.length > 36000) this.paintMs.splice(0, 18000);
    if (!frame.whole) ++this.partialPaints;
    // Kept for painting again once a picture is decoded.
    this.last = {...frame, records: frame.records.slice(), clear: frame.clear.slice(), rects: new Int32Array(0),
                 whole: true};
    ++this.framesPainted;
    if (this.firstPaintAt === null) {
      this.firstPaintAt = performance.now();
      if (this.onFirstPaint) this.onFirstPaint();
    }
  }

  repaint() {
    if (!this.last) return;
    this.incomplete = false;
    this.paintInto(this.ctx, this.last, this.last.width, this.last.height, this.last.scale);
  }

  // The frame painted whole on a 1280x720 canvas, as PNG bytes.
  screenshot(frame) {
    const c = document.createElement('canvas');
    c.width = 1280;
    c.height = 720;
    const ctx = c.getContext('2d', {alpha: false});
    // A shot shows every picture rasterised at its size, as the desktop's do.
    this.exact = true;
    this.paintInto(ctx, {...frame, whole: true}, 1280, 720, 1);
    this.exact = false;
    const base64 = c.toDataURL('image/png').split(',')[1];
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }
}

// The logical screen on a canvas of width x height, as [x0, y0, x1, y1],
// rounded as the game rounds it (DeviceView).
export function screenRect(width, height) {
  const scale = Math.min(width / 1280, height / 720);
  const ox = (width - 1280 * scale) / 2;
  const oy = (height - 720 * scale) / 2;
  return [Math.max(0, Math.round(ox)), Math.max(0, Math.round(oy)), Math.min(width, Math.round(ox + 1280 * scale)),
          Math.min(height, Math.round(oy + 720 * scale))];
}

// The wedge a radial fill keeps: from straight up (origin 0; 1 right, 2
// bottom, 3 left), `amount` of a turn clockwise or against, with angles
// measured on the rectangle stretched to a square.
function radialWedge(ctx, x, y, w, h, amount, origin, clockwise) {
  const start = (((origin % 4) + 4) % 4) / 4;
  const lo = clockwise ? start : start - amount;
  const hi = clockwise ? start + amount : start;
  const turns = [lo];
  // The square's corners are at odd eighths; between two of them its edge
  // is straight.
  for (let m = Math.floor(lo * 4) - 1; m <= Math.ceil(hi * 4) + 1; ++m) {
    const corner = (2 * m + 1) / 8;
    if (corner > lo && corner < hi) turns.push(corner);
  }
  turns.push(hi);
  ctx.moveTo(x + w / 2, y + h / 2);
  for (const t of turns) {
    const a = t * 2 * Math.PI;
    const dx = Math.sin(a), dy = -Math.cos(a);
    const reach = 0.5 / Math.max(Math.abs(dx), Math.abs(dy));
    ctx.lineTo(x + (0.5 + dx * reach) * w, y + (0.5 + dy * reach) * h);
  }
  ctx.closePath();
}
