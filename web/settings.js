// The settings folder of the programs, kept by the browser. A program looks for control.ini in the folder
// ~/.config/w16 of its home, in its memory: the page fills that folder from IndexedDB before the program
// starts, and the program has the page write it back at each store, which counts as done only once the
// browser's transaction has completed. Both programs of the page keep one folder, so one password guards both.

export const SETTINGS_DIR = '/home/web_user/.config/w16';
const CONTROL_INI = 'control.ini';
// An uploaded file larger than this is refused: a control.ini holds a few hundred bytes, and the whole file
// goes through the program's memory.
export const MAX_UPLOAD_BYTES = 16 * 1024 * 1024;

const DATABASE = 'w16-settings';
const FILES = 'files';  // the folder's files: name -> bytes

function openDatabase() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DATABASE, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(FILES);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

// Runs `work(store)` in one transaction; resolves when the browser has completed it, with what `work` set in
// `result`, and rejects with the browser's reason when it aborts.
async function transaction(mode, work) {
  const db = await openDatabase();
  try {
    return await new Promise((resolve, reject) => {
      const t = db.transaction(FILES, mode);
      const result = {};
      t.oncomplete = () => resolve(result.value);
      t.onabort = () => reject(t.error || new Error('the transaction was aborted'));
      t.onerror = () => {};  // the abort that follows says why
      try {
        work(t.objectStore(FILES), result);
      } catch (error) {
        // Nothing of a transaction whose work failed part of the way stays: a folder half written back
        // would have lost files.
        t.abort();
        reject(error);
      }
    });
  } finally {
    db.close();
  }
}

function reason(error) {
  return String((error && (error.message || error.name)) || error);
}

// The folder's files as the browser keeps them: [name, bytes] pairs.
async function readFolder() {
  return transaction('readonly', (store, result) => {
    const keys = store.getAllKeys();
    const values = store.getAll();
    values.onsuccess = () => { result.value = keys.result.map((k, i) => [k, values.result[i]]); };
  });
}

// For a program's preRun: fills the folder before the program starts. A browser that keeps nothing (storage
// refused) still runs the program, on an empty folder, and says so.
export function fillSettings(Module, report) {
  const FS = Module.FS;
  FS.mkdirTree(SETTINGS_DIR);
  Module.addRunDependency('w16-settings');
  readFolder().then((files) => {
    for (const [name, bytes] of files) FS.writeFile(`${SETTINGS_DIR}/${name}`, bytes, { mode: 0o600 });
  }, (error) => report(`保存された設定を読めませんでした: ${reason(error)}`))
    .finally(() => Module.removeRunDependency('w16-settings'));
}

// Writes the folder back, the files it holds now and no others; answers '' when the browser holds them, else
// the reason.
export async function keepSettings(Module) {
  const FS = Module.FS;
  const files = [];
  for (const name of FS.readdir(SETTINGS_DIR)) {
    const path = `${SETTINGS_DIR}/${name}`;
    if (FS.isFile(FS.stat(path).mode)) files.push([name, FS.readFile(path)]);
  }
  try {
    await transaction('readwrite', (store) => {
      store.clear();
      for (const [name, bytes] of files) store.put(bytes, name);
    });
    return '';
  } catch (error) {
    return reason(error);
  }
}

// control.ini as the browser keeps it, byte for byte; null when none is stored.
export async function readControlIni() {
  const bytes = await transaction('readonly', (store, result) => {
    const request = store.get(CONTROL_INI);
    request.onsuccess = () => { result.value = request.result; };
  });
  return bytes ? new Uint8Array(bytes) : null;
}

// Stores `bytes` as control.ini, as they are: the programs read it as the desktop reads it. Resolves once the
// browser holds it; until then, and on a failure, the stored file is the old one.
export async function writeControlIni(bytes) {
  await transaction('readwrite', (store) => store.put(bytes, CONTROL_INI));
}
