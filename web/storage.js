// What the game writes (progress and stars, photos, icons, its log) lives in the page's memory,
// in emscripten's file system under the home folder. This keeps that folder in the browser's own
// storage (IndexedDB, through emscripten's IDBFS): loaded back before the program starts, copied
// out after every save the program commits. Each copy is one IndexedDB transaction, so a tab closed
// during one keeps the whole previous copy. It also hands kept photos on to the device.
//
// The page calls SalonStorage.preRun() from its preRun; the program calls
// Module.salonStorage.changed() and .offerPhoto(path) (platform/core/WebStorage.cpp).
(function () {
  'use strict';

  // Where the game's data, pictures, cache and state folders all are (emscripten's HOME).
  var kHome = '/home/web_user';
  var kLoading = 'salon-storage';
  // Past this the game starts without its storage rather than wait on a browser that does not
  // answer (some stall their storage; a headless run on virtual time never waits for it).
  var kLoadWaitMs = 5000;
  var kLockWaitMs = 2000;  // within kLoadWaitMs

  var home = kHome;
  var mount = null;       // the IDBFS mount of home, once its storage was read
  var state = 'off';      // off: nothing is copied out; idle; busy: a copy runs
  var again = false;      // a save came in while a copy ran
  var finishCopy = null;  // ends the running copy (also from the database's own events)
  var copyError = null;   // what went wrong in the running copy, when IDBFS kept it to itself
  var failing = false;    // the last copy failed and said so
  var abandoned = false;  // the load took too long: the game runs without it, and it is ignored

  function log(line) {
    if (window.Module && Module.print) Module.print(line);
    else console.log(line);
  }

  function why(error) {
    if (!error) return 'no reason given';
    if (error.name && error.message) return error.name + ': ' + error.message;
    return String(error.message || error.name || error);
  }

  function notKept(reason) {
    log('storage: ' + reason + '; progress will not be kept after this page closes');
  }

  // Files (not folders) under `path`.
  function countFiles(path) {
    var count = 0;
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var child = path + '/' + name;
      var mode = FS.stat(child).mode;
      if (FS.isDir(mode)) count += countFiles(child);
      else if (FS.isFile(mode)) ++count;
    });
    return count;
  }

  // IDBFS never calls back when a transaction is aborted (a full quota) and drops a failed
  // request's error; both still reach the database, which this listens to.
  function watch(db) {
    db.addEventListener('abort', function (event) {
      if (finishCopy) finishCopy(event.target.error || copyError || new Error('the browser aborted the save'));
    });
    db.addEventListener('error', function (event) {
      // The transaction goes on with the other files; the copy ends when it does.
      if (finishCopy && !copyError) copyError = event.target.error || new Error('the browser refused a file');
    });
    // Closed by the browser (its storage cleared): the next copy opens it anew.
    db.addEventListener('close', function () {
      if (FS.filesystems.IDBFS.dbs[mount.mountpoint] === db) delete FS.filesystems.IDBFS.dbs[mount.mountpoint];
    });
  }

  function copyOut() {
    state = 'busy';
    again = false;
    copyError = null;
    var done = false;
    var finish = finishCopy = function (error) {
      if (done) return;
      done = true;
      finishCopy = null;
      error = error || copyError;
      state = 'idle';
      if (error) {
        if (!failing) log('storage: could not save into the browser\'s storage (' + why(error) + '); trying again at the next save');
        failing = true;
      } else if (failing) {
        log('storage: saved into the browser\'s storage again');
        failing = false;
      }
      if (again) copyOut();
    };
    try {
      mount.type.syncfs(mount, false, finish);
    } catch (error) {
      finish(error);
    }
  }

  // The program committed a save.
  function changed() {
    if (state === 'off') return;
    if (state === 'busy') again = true;
    else copyOut();
  }

  function download(blob, name) {
    var url = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  // A kept photo, to the device as well: the share sheet where the browser shares files (phones,
  // tablets), else a download. A refusal is a line in the log, nothing the child sees.
  function offerPhoto(path) {
    var name = path.split('/').pop();
    try {
      var blob = new Blob([FS.readFile(path)], { type: 'image/png' });
      var file = typeof File === 'function' ? new File([blob], name, { type: 'image/png' }) : null;
      if (file && navigator.share && navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file] }).then(function () {
          log('photo: ' + name + ' shared');
        }, function (error) {
          log('photo: ' + name + ' not shared (' + why(error) + ')');
        });
        return;
      }
      download(blob, name);
      log('photo: ' + name + ' offered as a download');
    } catch (error) {
      log('photo: ' + name + ' could not be offered to the device (' + why(error) + ')');
    }
  }

  function askToKeep() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(function (granted) {
      log(granted ? 'storage: the browser keeps the game\'s storage for good'
                  : 'storage: the browser may clear the game\'s storage when it runs short of space');
    }, function (error) {
      log('storage: the browser did not say whether it keeps the game\'s storage (' + why(error) + ')');
    });
  }

  // Another tab of the game would copy its own memory over this one's saves, so only the tab that
  // holds the lock saves; the others read what was kept and play on.
  function lockThen(next) {
    var called = false;
    function once(ours) {
      if (called) return;
      called = true;
      next(ours);
    }
    if (!navigator.locks || !navigator.locks.request) {
      log('storage: this browser has no lock against other tabs; saving without one');
      return once(true);
    }
    // A reloaded page waits a moment for its old self to let go of the lock, rather than deciding
    // at once that another tab saves and keeping nothing all session.
    var waiting = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = waiting ? setTimeout(function () { waiting.abort(); }, kLockWaitMs) : 0;
    navigator.locks.request(kLoading, waiting ? { signal: waiting.signal } : { ifAvailable: true }, function (lock) {
      clearTimeout(timer);
      once(lock !== null);
      if (lock) return new Promise(function () {});  // held while the page lives
    }).catch(function (error) {
      clearTimeout(timer);
      if (error && error.name === 'AbortError') return once(false);  // another tab holds it
      log('storage: no lock against other tabs (' + why(error) + '); saving without one');
      once(true);
    });
  }

  function load(ours, settle) {
    try {
      mount.type.syncfs(mount, true, function (error) {
        if (abandoned) return;
        try {
          if (error) {
            // Writing now could replace what the browser holds with less: nothing is written.
            notKept('the browser\'s storage could not be read (' + why(error) + ')');
            return;
          }
          var db = FS.filesystems.IDBFS.dbs[mount.mountpoint];
          if (db) watch(db);
          var kept = countFiles(home);
          log('storage: ' + (kept ? kept + ' file(s) kept from last time' : 'nothing kept from last time'));
          if (!ours) return notKept('another tab of the game is open and saves');
          state = 'idle';
          askToKeep();
        } catch (failure) {
          notKept('what the browser kept could not be read back (' + why(failure) + ')');
          state = 'off';
        } finally {
          settle();
        }
      });
    } catch (error) {
      notKept('the browser\'s storage could not be read (' + why(error) + ')');
      settle();
    }
  }

  // A load that answers after the game started must not write under it.
  function ignoreWhenAbandoned(idbfs, name) {
    var original = idbfs[name];
    idbfs[name] = function (path, entry, callback) {
      if (abandoned) return (typeof entry === 'function' ? entry : callback)(null);
      return original.apply(idbfs, arguments);
    };
  }

  function preRun() {
    Module.salonStorage = { changed: changed, offerPhoto: offerPhoto };
    home = ENV.HOME || kHome;
    var idbfs = FS.filesystems && FS.filesystems.IDBFS;
    if (!idbfs) return notKept('this build has no browser storage');
    // A browser without IndexedDB (some private modes) plays on in memory.
    var idb = null;
    try { idb = window.indexedDB; } catch (error) { /* refused outright */ }
    if (!idb) return notKept('this browser gives no storage (IndexedDB)');
    try {
      FS.mkdirTree(home);
      mount = FS.mount(idbfs, {}, home).mount;
    } catch (error) {
      return notKept('the home folder could not be kept (' + why(error) + ')');
    }
    ignoreWhenAbandoned(idbfs, 'storeLocalEntry');
    ignoreWhenAbandoned(idbfs, 'removeLocalEntry');
    addRunDependency(kLoading);
    var settled = false;
    var timer = setTimeout(function () {
      abandoned = true;
      notKept('the browser\'s storage did not answer within ' + kLoadWaitMs / 1000 + ' s');
      settle();
    }, kLoadWaitMs);
    function settle() {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      removeRunDependency(kLoading);
    }
    // The deadline is for a browser that does not answer at all: once the stored list of files
    // came, reading them (a big album on a slow tablet) takes as long as it takes.
    var getRemoteSet = idbfs.getRemoteSet;
    idbfs.getRemoteSet = function (mount, callback) {
      return getRemoteSet.call(idbfs, mount, function (error, remote) {
        if (!error && !abandoned) clearTimeout(timer);
        callback(error, remote);
      });
    };
    lockThen(function (ours) {
      if (!abandoned) load(ours, settle);
    });
  }

  // For a test or a grown-up's console: 'off', 'idle' or 'busy'.
  function status() { return state; }

  window.SalonStorage = { preRun: preRun, status: status };
})();
