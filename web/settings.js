// The settings folder of the programs, kept by the browser: the folder where a program looks for control.ini
// (~/.config/w16 of the programs' home) is an IndexedDB file system, read in before the program starts and
// written out at each store (the program asks for that itself, through its display). Every program of this
// page mounts the same folder, so one password guards both savers.

export const SETTINGS_DIR = '/home/web_user/.config/w16';
export const CONTROL_INI = `${SETTINGS_DIR}/control.ini`;
// An uploaded file larger than this is refused: a control.ini holds a few hundred bytes, and the whole file
// goes through the program's memory.
export const MAX_UPLOAD_BYTES = 16 * 1024 * 1024;

// For a program's preRun: mounts the folder and has the program wait until its contents are read in. A browser
// that keeps nothing (storage refused) still runs the program, on an empty folder.
export function mountSettings(Module, report) {
  const FS = Module.FS;
  FS.mkdirTree(SETTINGS_DIR);
  FS.mount(FS.filesystems.IDBFS, {}, SETTINGS_DIR);
  Module.addRunDependency('w16-settings');
  FS.syncfs(true, (error) => {
    if (error) report(`保存された設定を読めませんでした: ${error}`);
    Module.removeRunDependency('w16-settings');
  });
}

// Writes the folder out to the browser's storage; answers '' when done, else the reason.
export function keepSettings(Module) {
  return new Promise((resolve) => {
    Module.FS.syncfs(false, (error) => resolve(error ? String(error.message || error) : ''));
  });
}

// A program's module with the folder mounted and read in, main not run: for reading and replacing control.ini
// between runs.
async function settingsModule(createModule, report) {
  return createModule({
    noInitialRun: true,
    preRun: [(Module) => mountSettings(Module, report)],
    print: () => {},
    printErr: (line) => report(line),
  });
}

// control.ini as the browser keeps it, byte for byte; null when none is stored.
export async function readControlIni(createModule, report) {
  const Module = await settingsModule(createModule, report);
  try {
    return Module.FS.readFile(CONTROL_INI);
  } catch {
    return null;
  }
}

// Stores `bytes` as control.ini, as it is: the programs read it as the desktop reads it. The new file is
// written beside the old and renamed over it, as the programs write, so that a failure leaves the old one.
export async function writeControlIni(createModule, bytes, report) {
  const Module = await settingsModule(createModule, report);
  const FS = Module.FS;
  const temp = `${SETTINGS_DIR}/.control.ini.upload`;
  FS.writeFile(temp, bytes);
  FS.chmod(temp, 0o600);
  FS.rename(temp, CONTROL_INI);
  return keepSettings(Module);
}
