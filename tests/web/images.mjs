// Pictures for the browser tests: the browser's own screenshots read out of
// the page, and the peak signal-to-noise ratio of two PNGs (RGB, 8 bits),
// worked out in the page with its own PNG decoder.

// The PNG at `file` in the game's file system, as bytes.
export async function pageFile(tab, file) {
  const base64 = await tab.eval(`(() => {
    const bytes = snackPage.module.FS.readFile(${JSON.stringify(file)});
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  })()`);
  return Buffer.from(base64, 'base64');
}

// PSNR in dB of two PNGs of the same size (Infinity when equal), and the
// share of pixels that differ by more than 32 in some channel; of the
// pixels in `rect` ([x, y, width, height]) only, when given.
export async function compare(tab, a, b, rect = null) {
  return tab.eval(`(async () => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const cx = c.getContext('2d');
      cx.drawImage(bitmap, 0, 0);
      return {w: bitmap.width, h: bitmap.height, d: cx.getImageData(0, 0, bitmap.width, bitmap.height).data};
    };
    const [x, y] = await Promise.all([pixels(${JSON.stringify(a.toString('base64'))}),
                                      pixels(${JSON.stringify(b.toString('base64'))})]);
    if (x.w !== y.w || x.h !== y.h) return {error: 'sizes differ: ' + x.w + 'x' + x.h + ' and ' + y.w + 'x' + y.h};
    const [rx, ry, rw, rh] = ${JSON.stringify(rect)} || [0, 0, x.w, x.h];
    const x0 = Math.max(0, Math.floor(rx)), y0 = Math.max(0, Math.floor(ry));
    const x1 = Math.min(x.w, Math.ceil(rx + rw)), y1 = Math.min(x.h, Math.ceil(ry + rh));
    let sum = 0, far = 0, count = 0;
    for (let row = y0; row < y1; ++row) for (let i = (row * x.w + x0) * 4; i < (row * x.w + x1) * 4; i += 4) {
      ++count;
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const e = x.d[i + c] - y.d[i + c];
        sum += e * e;
        worst = Math.max(worst, Math.abs(e));
      }
      if (worst > 32) ++far;
    }
    const mse = sum / (count * 3);
    return {psnr: mse === 0 ? 'Infinity' : 10 * Math.log10(255 * 255 / mse), far: far / count};
  })()`);
}
