// The player's files in the browser's storage (IndexedDB): the data folder
// (prefs.txt, analytics.jsonl and any damaged store set aside, in the same
// formats as on the desktop) and the rendered sounds. The game reads and
// writes them in its own file system (emscripten's, in memory); the page
// copies them in before the game starts and back out after each save and
// when the page is hidden or closed.

const kDatabase = 'snackshift';
const kFiles = 'files';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function done(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onabort = transaction.onerror = () => reject(transaction.error);
  });
}

function sameBytes(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// Every file below `folder` in emscripten's file system, as paths.
export function listFiles(FS, folder) {
  const out = [];
  let names = [];
  try {
    names = FS.readdir(folder);
  } catch (e) {
    return out;
  }
  for (const name of names) {
    if (name === '.' || name === '..') continue;
    const path = `${folder}/${name}`;
    const stat = FS.stat(path);
    if (FS.isDir(stat.mode)) out.push(...listFiles(FS, path));
    else if (FS.isFile(stat.mode)) out.push(path);
  }
  return out;
}

export class Store {
  constructor(db) {
    this.db = db;
    // What the storage holds, by path, as last read or written.
    this.kept = new Map();
  }

  // Null when the browser gives no storage (a private window may refuse it):
  // the game then plays without keeping anything.
  static async open() {
    if (!('indexedDB' in globalThis)) return null;
    const opening = indexedDB.open(kDatabase, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(kFiles);
    try {
      return new Store(await request(opening));
    } catch (e) {
      console.warn(`Snack Shift: no browser storage (${e}); progress will not be kept`);
      return null;
    }
  }

  // Reads every kept file into emscripten's file system, making folders.
  async restore(FS) {
    const transaction = this.db.transaction(kFiles, 'readonly');
    const files = transaction.objectStore(kFiles);
    const [keys, values] = await Promise.all([request(files.getAllKeys()), request(files.getAll())]);
    keys.forEach((path, i) => {
      const bytes = new Uint8Array(values[i]);
      this.kept.set(path, bytes);
      const folder = path.slice(0, path.lastIndexOf('/'));
      FS.mkdirTree(folder);
      FS.writeFile(path, bytes);
    });
    return keys;
  }

  // Stops comparing the files below `folder` (kept, and gone from the file
  // system): their bytes need not stay in memory.
  forget(folder) {
    for (const path of [...this.kept.keys()]) if (path.startsWith(`${folder}/`)) this.kept.delete(path);
  }

  // Makes the storage below `folder` what the file system holds there: new
  // and changed files written, files gone deleted, all in one transaction.
  // `keep(path)` says which files count (not the log, the lock or a save
  // half made).
  async sync(FS, folder, keep) {
    const present = new Set();
    const writes = [];
    for (const path of listFiles(FS, folder)) {
      if (!keep(path)) continue;
      present.add(path);
      const bytes = FS.readFile(path);
      if (!sameBytes(bytes, this.kept.get(path))) writes.push([path, bytes]);
    }
    const gone = [...this.kept.keys()].filter((p) => p.startsWith(`${folder}/`) && !present.has(p));
    if (writes.length === 0 && gone.length === 0) return false;
    const transaction = this.db.transaction(kFiles, 'readwrite');
    const files = transaction.objectStore(kFiles);
    for (const [path, bytes] of writes) files.put(bytes.slice().buffer, path);
    for (const path of gone) files.delete(path);
    await done(transaction);
    for (const [path, bytes] of writes) this.kept.set(path, bytes.slice());
    for (const path of gone) this.kept.delete(path);
    return true;
  }
}
