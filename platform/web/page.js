// The page around the game: the command line from the address's query, the save folder kept in
// IndexedDB, the loading bar, and sound held while the page is hidden. Runs before the game.
(function () {
  // ?seed=3&autoplay=1&date=2026-12-24&ads=complete&scene=game&card=KIND&hidpi=1
  var args = [];
  var query = new URLSearchParams(window.location.search);

  // The game draws one pixel per CSS pixel and the browser scales the picture up: at a phone's
  // 2 or 3 device pixels per CSS pixel, filling 4 to 9 times the pixels costs a weak GPU its frame
  // rate (a software one drops from 58 to 10 frames a second). ?hidpi=1 draws every device pixel.
  if (query.get('hidpi') !== '1') Object.defineProperty(window, 'devicePixelRatio', { get: function () { return 1; } });
  query.delete('hidpi');
  var valued = { seed: '--seed', date: '--date', ads: '--ads', scene: '--scene', card: '--autoplay-card' };
  query.forEach(function (value, name) {
    if (valued[name]) {
      args.push(valued[name], value);
    } else if (name === 'autoplay') {
      if (value !== '0' && value !== 'false') args.push('--autoplay');
    } else {
      console.warn('stickduel: unknown page parameter "' + name + '" left out');
    }
  });
  Module.arguments = args;

  // The data folder the game writes its save and log in: IndexedDB under it, read back before
  // the game starts.
  var saveRoot = '/libsdl';
  var syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('stickduel: the save could not be kept: ' + err);
      Module.stickduelPage.persisted++;
      if (again) { again = false; persist(); }
    });
  }
  Module.stickduelPage = {
    persist: persist,
    persisted: 0,
    exitCode: null,
    ended: function (code) {
      Module.stickduelPage.exitCode = code;
      document.getElementById('status').textContent = 'Stick Duel: ' + (code === 0 ? 'ended' : 'stopped (' + code + ')');
      document.getElementById('loading').classList.remove('gone');
    },
    // Filled by the game's first frames; the browser test reads them.
    startedAt: 0,
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(saveRoot);
    FS.mount(IDBFS, {}, saveRoot);
    addRunDependency('stickduel-save');
    FS.syncfs(true, function (err) {
      if (err) console.warn('stickduel: no saved game could be read: ' + err);
      removeRunDependency('stickduel-save');
    });
  });

  // The loading bar follows the data download ("Downloading data... (12/34)").
  Module.setStatus = function (text) {
    var status = document.getElementById('status'), fill = document.getElementById('fill');
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
    status.textContent = text ? 'Stick Duel: ' + text.replace(/\s*\(.*\)/, '') : 'Stick Duel';
    if (!text) document.getElementById('loading').classList.add('gone');
  };
  Module.onRuntimeInitialized = function () {
    Module.stickduelPage.startedAt = performance.now();
    document.getElementById('loading').classList.add('gone');
  };

  // Sound stops while the page is hidden (frames stop by themselves) and comes back with it.
  document.addEventListener('visibilitychange', function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (document.hidden) ctx.suspend(); else ctx.resume();
  });
})();
