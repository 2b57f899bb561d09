// The page around the game: a progress bar while the wasm and data download (the wasm
// compiles as it arrives), a clear message where WebGL2 is missing or the game stops, the
// offline copy, and the module started with the page's canvas. Everything else (input,
// focus, the save) the game handles itself.
(function () {
  "use strict";
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");
  // What the build step wrote into index.html: the files' hashed names and real sizes.
  const build = window.leBuild || { files: {}, sizes: {} };
  const fileName = (name) => build.files[name] || name;

  function showMessage(message, button) {
    loading.hidden = true;
    document.getElementById("message-text").textContent = message;
    const action = document.getElementById("message-button");
    action.hidden = !button;
    if (button) {
      action.textContent = button.label;
      action.onclick = button.run;
    }
    document.getElementById("message").hidden = false;
  }

  // Asked of the game's own canvas with the attributes the game asks for, so the context made
  // here is the one the game gets: making a second costs a phone a good part of a second.
  // The canvas keeps its pixels between frames, so the game copies only what changed. Its
  // drawing buffer is made at the size the game gives it (a pixel for every device pixel),
  // here in the download's idle time instead of again in the game's start-up.
  function hasWebGL2() {
    try {
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      canvas.width = Math.max(1, Math.round(box.width * devicePixelRatio));
      canvas.height = Math.max(1, Math.round(box.height * devicePixelRatio));
      return !!canvas.getContext("webgl2", {
        alpha: false, depth: false, stencil: false, antialias: false,
        premultipliedAlpha: true, preserveDrawingBuffer: true,
      });
    } catch (e) {
      return false;
    }
  }

  // A page's first WebGL context costs its main thread a few hundred milliseconds on a slow
  // phone, the next a few: a worker makes a first one, off the main thread, while the
  // downloads run. Only a warm-up: where a worker cannot draw, the main thread pays as before.
  function warmUpWebGL(then) {
    const code = "try { if (self.OffscreenCanvas) new OffscreenCanvas(1, 1).getContext('webgl2'); } catch (e) {}" +
      "postMessage(0);";
    const url = URL.createObjectURL(new Blob([code], { type: "text/javascript" }));
    let worker;
    try {
      worker = new Worker(url);
    } catch (e) {
      URL.revokeObjectURL(url);
      return then();
    }
    const done = function () {
      worker.onmessage = worker.onerror = null;
      URL.revokeObjectURL(url);
      then();
      worker.terminate();
    };
    worker.onmessage = done;
    worker.onerror = function (event) {
      event.preventDefault();
      done();
    };
  }

  // Nothing heavy runs until the browser has counted the loading screen as painted: a WebGL
  // probe or the game's script between that paint and its report kept a slow phone's browser
  // from counting it at all, or counted it as late as the game. Without that report (another
  // browser, a page opened in the background) the start waits a frame, or half a second.
  function afterFirstPaint(run) {
    let done = false;
    const go = function () {
      if (!done) run();
      done = true;
    };
    const types = (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes) || [];
    if (!types.includes("largest-contentful-paint")) {
      requestAnimationFrame(function () { setTimeout(go, 0); });
      return;
    }
    new PerformanceObserver(function (list, observer) {
      observer.disconnect();
      go();
    }).observe({ type: "largest-contentful-paint", buffered: true });
    setTimeout(go, 500);
  }

  function start() {
    // The downloads first: the module asks for the wasm and the data file only once its
    // script runs, and the browser answers it from these.
    for (const [name, kind] of [["loose-ends.wasm", "fetch"], ["loose-ends.data", "fetch"], ["loose-ends.js", "script"]]) {
      const link = document.createElement("link");
      link.rel = "preload";
      link.as = kind;
      if (kind === "fetch") link.crossOrigin = "anonymous";
      link.href = fileName(name);
      document.head.appendChild(link);
    }
    warmUpWebGL(function () {
      if (hasWebGL2()) return startGame();
      showMessage("This browser cannot show Loose Ends: it needs WebGL 2, which is off or missing here. " +
                  "Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.");
    });
  }

  function startGame() {
    function setProgress(fraction, label) {
      const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
      fill.style.width = percent + "%";
      loading.setAttribute("aria-valuenow", String(percent));
      text.textContent = label;
    }

    // The wasm download is counted as it streams into the compiler; the data file through
    // setStatus. Totals are the build's real sizes, since a host that compresses sends other lengths.
    // The bar is drawn once a frame at most: the download arrives in hundreds of pieces, and
    // restyling the page for each held up a slow phone's main thread.
    const sizes = { wasm: [0, build.sizes["loose-ends.wasm"] || 0], data: [0, build.sizes["loose-ends.data"] || 0] };
    let reportDue = false, started = false;
    function report() {
      if (reportDue) return;
      reportDue = true;
      requestAnimationFrame(function () {
        reportDue = false;
        const done = sizes.wasm[0] + sizes.data[0];
        const total = sizes.wasm[1] + sizes.data[1];
        if (total > 0 && !started) setProgress(done / total, "Loading… " + Math.round(100 * done / total) + "%");
      });
    }

    // A copy of the download is read only to count its bytes: the compiler gets the response
    // itself, which lets the browser keep the compiled code for the next launch.
    function count(response) {
      const reader = response.clone().body.getReader();
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return;
          sizes.wasm[0] += step.value.length;
          if (sizes.wasm[1] < sizes.wasm[0]) sizes.wasm[1] = sizes.wasm[0];
          report();
          return pump();
        });
      }
      pump().catch(function () {});
      return response;
    }

    const loadFailed = function (error) {
      showMessage("Loose Ends could not be loaded (" + error.message + "). Check the connection and reload the page.",
                  { label: "Reload", run: function () { location.reload(); } });
    };

    function cannotStart(status) {
      showMessage("Loose Ends cannot start: " + (lastError || "it stopped with status " + status) +
                  ". Reinstalling the game's files on the server should mend it.");
    }

    // The game's own log lines are not the page's faults: only its last error line, and the
    // runtime's own warnings, reach the console as warnings.
    let lastError = "";
    window.Module = {
      canvas: document.getElementById("canvas"),
      locateFile: function (name, prefix) { return prefix + fileName(name); },
      instantiateWasm: function (imports, receive) {
        fetch(fileName("loose-ends.wasm")).then(function (response) {
          if (!response.ok) throw new Error("loose-ends.wasm: HTTP " + response.status);
          return WebAssembly.instantiateStreaming(count(response), imports);
        }).then(function (result) {
          receive(result.instance, result.module);
        }).catch(loadFailed);
        return {};
      },
      setStatus: function (status) {
        const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || "");
        if (m) {
          sizes.data = [Number(m[1]), Math.max(sizes.data[1], Number(m[2]))];
          report();
        }
      },
      monitorRunDependencies: function (left) {
        if (left === 0) {
          started = true;
          setProgress(1, "Starting…");
          // The game draws its own splash from the first frame on.
          requestAnimationFrame(function () { loading.hidden = true; });
        }
      },
      onAbort: function (what) {
        showMessage("Loose Ends stopped unexpectedly (" + what + "). Reload the page to play on; your progress is kept.",
                    { label: "Reload", run: function () { location.reload(); } });
      },
      print: function (line) { console.log(line); },
      printErr: function (line) {
        if (line.startsWith("loose-ends: ")) {
          lastError = line.slice("loose-ends: ".length);
          console.warn(line);
        } else if (/^(warning|Aborted|RuntimeError)\b/.test(line)) {
          console.warn(line);
        } else {
          console.info(line);
        }
      },
      // The game ends only when it cannot start (a broken data file): it has said why on
      // stderr. The runtime passes here when that comes before the start-up's first turn (and
      // at the first wait for a frame, with status 0), the game tells leCannotStart after it.
      quit: function (status, toThrow) {
        if (status !== 0) cannotStart(status);
        throw toThrow;
      },
      leCannotStart: cannotStart,
      // The player chose Quit: a page cannot close itself, so it leaves full screen (back to
      // the browser or the home screen's switcher) and waits, silent, for a tap to play again.
      leGameEnded: function () {
        if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
        showMessage("Your progress is saved. Close this tab or app whenever you like.",
                    { label: "Play again", run: function () { location.reload(); } });
      },
    };

    // The first tap asks that the save be kept even when the device runs short of space (the
    // player has started to play, and a browser that asks its user does so after a tap). On a
    // phone it also takes the page full screen and holds it upright, where the browser allows
    // both (a refusal leaves the page as it is).
    function firstTap(event) {
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persisted().then(function (kept) { return kept || navigator.storage.persist(); }).catch(function () {});
      }
      const root = document.documentElement;
      if (event.pointerType === "mouse" || document.fullscreenElement || !root.requestFullscreen) return;
      root.requestFullscreen({ navigationUI: "hide" }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("portrait");
      }).catch(function () {});
    }
    window.addEventListener("pointerup", firstTap, { once: true, capture: true });

    // The offline copy and the home screen's manifest (with the icon the browser fetches for
    // it) come once the game runs, so neither competes with the first load (the copy's files
    // then come from the browser's cache).
    function installAsApp() {
      if (!window.leBuild) return;
      const manifest = document.createElement("link");
      manifest.rel = "manifest";
      manifest.href = fileName("manifest");
      document.head.appendChild(manifest);
      if (!("serviceWorker" in navigator)) return;
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.info("Loose Ends: no offline copy in this browser (" + error.message + ")");
      });
    }
    const waitForGame = setInterval(function () {
      if (!Module.leFirstFrameAt) return;
      clearInterval(waitForGame);
      installAsApp();
    }, 250);

    const script = document.createElement("script");
    script.src = fileName("loose-ends.js");
    script.onerror = function () { loadFailed(new Error("loose-ends.js did not arrive")); };
    document.body.appendChild(script);
  }
  afterFirstPaint(start);
})();
