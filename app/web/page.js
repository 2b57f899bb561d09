// The page around the game: a progress bar while the wasm and data download, a clear
// message where WebGL2 is missing or the game stops, and the module started with the page's
// canvas. Everything else (input, focus, the save) the game handles itself.
(function () {
  "use strict";
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");

  function showMessage(message) {
    loading.hidden = true;
    document.getElementById("message-text").textContent = message;
    document.getElementById("message").hidden = false;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    showMessage("This browser cannot show Loose Ends: it needs WebGL 2, which is off or missing here. " +
                "Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.");
    return;
  }

  function setProgress(fraction, label) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    text.textContent = label;
  }

  // The wasm download is watched through fetch; the data file through setStatus. Totals
  // come from sizes.json, since a host that compresses sends other lengths.
  const sizes = {wasm: [0, 0], data: [0, 0]};
  fetch("sizes.json").then(function (r) { return r.ok ? r.json() : {}; }).then(function (real) {
    if (real.wasm > sizes.wasm[1]) sizes.wasm[1] = real.wasm;
    if (real.data > sizes.data[1]) sizes.data[1] = real.data;
  }).catch(function () {});
  function report() {
    const done = sizes.wasm[0] + sizes.data[0];
    const total = sizes.wasm[1] + sizes.data[1];
    if (total > 0) setProgress(done / total, "Loading… " + Math.round(100 * done / total) + "%");
  }

  let lastError = "";
  window.Module = {
    canvas: document.getElementById("canvas"),
    instantiateWasm: function (imports, receive) {
      fetch("loose-ends.wasm").then(function (response) {
        if (!response.ok) throw new Error("loose-ends.wasm: HTTP " + response.status);
        if (!response.headers.get("Content-Encoding"))
          sizes.wasm[1] = Math.max(sizes.wasm[1], Number(response.headers.get("Content-Length")) || 0);
        const reader = response.body.getReader();
        const chunks = [];
        function pump() {
          return reader.read().then(function (step) {
            if (step.done) return;
            chunks.push(step.value);
            sizes.wasm[0] += step.value.length;
            if (sizes.wasm[1] < sizes.wasm[0]) sizes.wasm[1] = sizes.wasm[0];
            report();
            return pump();
          });
        }
        return pump().then(function () { return new Blob(chunks).arrayBuffer(); });
      }).then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports);
      }).then(function (result) {
        receive(result.instance, result.module);
      }).catch(function (error) {
        showMessage("Loose Ends could not be loaded (" + error.message + "). Check the connection and reload the page.");
      });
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
        setProgress(1, "Starting…");
        // The game draws its own splash from the first frame on.
        requestAnimationFrame(function () { loading.hidden = true; });
      }
    },
    onAbort: function (what) {
      showMessage("Loose Ends stopped unexpectedly (" + what + "). Reload the page to play on; your progress is kept.");
    },
    printErr: function (line) {
      if (line.startsWith("loose-ends: ")) lastError = line.slice("loose-ends: ".length);
      console.warn(line);
    },
    // The game ends only when it cannot start (a broken data file): it has said why on
    // stderr. (The first wait for a frame also passes here, with status 0.)
    quit: function (status, toThrow) {
      if (status !== 0)
        showMessage("Loose Ends cannot start: " + (lastError || "it stopped with status " + status) +
                    ". Reinstalling the game's files on the server should mend it.");
      throw toThrow;
    },
  };

  // On a phone the first tap takes the page full screen and holds it upright, where the
  // browser allows both (they need a tap; a refusal leaves the page as it is).
  function goFullScreen() {
    const root = document.documentElement;
    if (!matchMedia("(pointer: coarse)").matches || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: "hide" }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("portrait");
    }).catch(function () {});
  }
  window.addEventListener("touchend", goFullScreen, { once: true, capture: true });

  const script = document.createElement("script");
  script.src = "loose-ends.js";
  script.onerror = function () { showMessage("Loose Ends could not be loaded. Check the connection and reload the page."); };
  document.body.appendChild(script);
})();
