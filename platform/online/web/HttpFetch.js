// The browser half of the web HTTP client (web/HttpClient.cpp): one window.fetch per transfer,
// aborted through its AbortController. The body is read chunk by chunk straight into the
// program's memory, which says when the cap is reached; nothing more is held here than the chunk
// in hand. Every outcome reaches the program once, through _salon_http_end, and nothing reaches it
// after salon_http_abort. Plain fetch and timers only: no worker, no SharedArrayBuffer.
mergeInto(LibraryManager.library, {
  $salonHttp: {
    live: {},  // key -> the transfer's controller and timers
    // What the program is told; web/HttpClient.cpp has the same numbers (FetchEnd).
    OK: 0, UNREACHABLE: 1, OFFLINE: 2, CONNECT_TIMEOUT: 3, TOTAL_TIMEOUT: 4, TOO_LARGE: 5,
    REDIRECT: 6, BAD_ADDRESS: 7, BROKEN: 8,
  },

  salon_http_start__deps: ['$salonHttp'],
  salon_http_start: function (key, url, method, body, bodyLength, contentType, connectMs, totalMs, follow) {
    var H = salonHttp;
    var t = { controller: new AbortController(), connect: 0, total: 0, status: 0 };
    H.live[key] = t;
    var finish = function (code) {
      if (H.live[key] !== t) return;  // already told, or aborted by the program
      delete H.live[key];
      clearTimeout(t.connect);
      clearTimeout(t.total);
      if (code !== H.OK) t.controller.abort();
      _salon_http_end(key, code, t.status);
    };
    // The browser hides when the connection is up: the connect time-out lasts until the answer's
    // head arrives.
    if (connectMs > 0) t.connect = setTimeout(function () { finish(H.CONNECT_TIMEOUT); }, connectMs);
    if (totalMs > 0) t.total = setTimeout(function () { finish(H.TOTAL_TIMEOUT); }, totalMs);
    var target = UTF8ToString(url);
    try {
      new URL(target);
    } catch (e) {
      setTimeout(function () { finish(H.BAD_ADDRESS); }, 0);
      return;
    }
    var init = {
      method: UTF8ToString(method),
      signal: t.controller.signal,
      credentials: 'omit',  // like the desktop: no cookies
      cache: 'no-store',    // every request asks the server, as libcurl does
      // The browser follows at most 20 redirects, to http and https only (the Fetch standard);
      // a smaller limit cannot be asked for, only none ('manual' shows the redirect, unread).
      redirect: follow ? 'follow' : 'manual',
    };
    if (init.method === 'POST') {
      init.body = HEAPU8.slice(body, body + bodyLength);
      init.headers = { 'Content-Type': UTF8ToString(contentType) };
    }
    fetch(target, init).then(function (response) {
      if (H.live[key] !== t) return;
      if (response.type === 'opaqueredirect') return finish(H.REDIRECT);
      t.status = response.status;
      var declared = response.headers.get('Content-Length');
      var length = declared !== null && /^[0-9]+$/.test(declared) ? Number(declared) : -1;
      if (!_salon_http_head(key, t.status, length)) return finish(H.TOO_LARGE);
      clearTimeout(t.connect);
      if (!response.body) return finish(H.OK);
      var reader = response.body.getReader();
      var next = function () {
        reader.read().then(function (part) {
          if (H.live[key] !== t) return reader.cancel().catch(function () {});
          if (part.done) return finish(H.OK);
          var chunk = part.value;
          // The program makes room and says where; 0 when the chunk would pass the cap.
          var room = _salon_http_room(key, chunk.length);
          if (!room) {
            reader.cancel().catch(function () {});
            return finish(H.TOO_LARGE);
          }
          HEAPU8.set(chunk, room);
          next();
        }, function () { finish(H.BROKEN); });
      };
      next();
    }, function () {
      // A refused connection, a name not found and a CORS refusal all look alike to a page.
      finish(navigator.onLine ? H.UNREACHABLE : H.OFFLINE);
    });
  },

  salon_http_abort__deps: ['$salonHttp'],
  salon_http_abort: function (key) {
    var t = salonHttp.live[key];
    if (!t) return;
    delete salonHttp.live[key];
    clearTimeout(t.connect);
    clearTimeout(t.total);
    t.controller.abort();
  },
});
