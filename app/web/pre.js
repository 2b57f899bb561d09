// Runs inside the module before main: the save folder is IndexedDB through IDBFS, read
// back before the game opens it; the game gets the folders the page build put its files in.
// Tests add options of their own (a scene dump) through window.leExtraArguments.
Module["arguments"] = ["--data-dir", "/save", "--content", "/content"].concat(
    Array.isArray(window.leExtraArguments) ? window.leExtraArguments : []);
Module["preRun"] = (Module["preRun"] || []).concat([function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("save");
  FS.syncfs(true, function (error) {
    if (error) console.warn("Loose Ends: the saved game could not be read from the browser's storage: " + error);
    removeRunDependency("save");
  });
}]);
