// The page around the game's module: the persistent folder in IndexedDB, the
// tab's visibility, and a small status object for the page's tests.
//
// The folder /data is emscripten's IDBFS. It is read from IndexedDB before
// the game starts (main waits for it) and written back by agencyPersist, which
// the game calls after each save and every few seconds. One write-back is one
// IndexedDB transaction holding every changed file, so a tab closed during it
// leaves the previous files whole; write-backs never overlap.
'use strict';

(function () {
  const notice = document.getElementById('notice');
  const canvas = document.getElementById('canvas');
  const params = new URLSearchParams(window.location.search);

  const page = {
    storageReady: false,
    storageError: '',
    persisted: 0,
    persistErrors: 0,
    persisting: false,
    failed: '',
    started: performance.now(),
  };
  let again = false;

  function persist() {
    if (!page.storageReady)
      return;
    if (page.persisting) {
      again = true;
      return;
    }
    page.persisting = true;
    Module.FS.syncfs(false, function (error) {
      page.persisting = false;
      if (error) {
        page.persistErrors++;
        console.error('agency: the browser storage refused the save:', error);
      } else {
        page.persisted++;
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }

  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir('/data');
    FS.mount(FS.filesystems.IDBFS, {}, '/data');
    Module.addRunDependency('agency-storage');
    FS.syncfs(true, function (error) {
      if (error) {
        // The game still runs; nothing it saves outlives the tab.
        page.storageError = String(error);
        console.warn('agency: no browser storage, progress will not be kept:', error);
      } else {
        page.storageReady = true;
      }
      Module.removeRunDependency('agency-storage');
    });
  }

  // ?time=ADDRESS names a network time service; a relative one is on this page's server.
  const args = [];
  if (params.get('time'))
    args.push('--time-url', new URL(params.get('time'), window.location.href).href);

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountStorage],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () { notice.textContent = ''; },
    agencyPersist: persist,
    agencyFailed: function (message) {
      page.failed = message;
      notice.textContent = '游戏无法启动 The game cannot start:\n' + message;
      console.error('agency: the game cannot start: ' + message);
    },
  };

  // A hidden tab gets no frames: the game records the time and saves, and is
  // paid for the time away when the tab shows again.
  document.addEventListener('visibilitychange', function () {
    if (!Module._agency_web_hidden)
      return;
    if (document.visibilityState === 'hidden')
      Module._agency_web_hidden();
    else
      Module._agency_web_shown();
  });
  window.addEventListener('pagehide', function () {
    if (Module._agency_web_hidden)
      Module._agency_web_hidden();
  });

  // Browsers start sound only from a gesture that counts as one: a touch's end, a pointer's
  // release, a key; a touch's start does not (SDL listens for that one). The first tap starts it.
  const gestures = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function startSound() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio || audio.state !== 'suspended')
      return;
    audio.resume().then(function () {
      if (audio.state === 'running')
        gestures.forEach(function (name) { document.removeEventListener(name, startSound, true); });
    }, function () {});
  }
  gestures.forEach(function (name) { document.addEventListener(name, startSound, true); });

  window.agency = {
    page: page,
    persist: persist,
    status: function () {
      const game = Module._agency_web_status ? JSON.parse(Module.UTF8ToString(Module._agency_web_status())) : {};
      return Object.assign({}, page, game);
    },
  };
})();
