// The calls the game makes into its page (src/backends/web/JsPage.cpp and
// src/app/web/WebMain.cpp declare them), linked into snackshift.js by
// emscripten (--js-library). Each hands over to the page's object
// (Module.snackPage, made by page.js); pointers are into the program's
// memory, read here through typed-array views and never kept past the call.
// A draw record is DrawRecords::kFloats (17) floats.
mergeInto(LibraryManager.library, {
  snack_page_define_sprite: function (index, file, width, height) {
    Module.snackPage.defineSprite(index, UTF8ToString(file), width, height);
  },
  snack_page_define_text: function (id, text) {
    Module.snackPage.defineText(id, UTF8ToString(text));
  },
  snack_page_forget_texts: function () {
    Module.snackPage.forgetTexts();
  },
  snack_page_paint: function (records, count, clear, rects, rectCount, whole, width, height, scale) {
    Module.snackPage.paint({
      records: HEAPF32.subarray(records >> 2, (records >> 2) + count * 17),
      count: count,
      clear: HEAPF32.subarray(clear >> 2, (clear >> 2) + 4),
      rects: HEAP32.subarray(rects >> 2, (rects >> 2) + rectCount * 4),
      whole: whole !== 0,
      width: width,
      height: height,
      scale: scale,
    });
  },
  snack_page_screenshot: function (records, count, clear, file, error, errorSize) {
    var problem = Module.snackPage.screenshot({
      records: HEAPF32.subarray(records >> 2, (records >> 2) + count * 17),
      count: count,
      clear: HEAPF32.subarray(clear >> 2, (clear >> 2) + 4),
    }, UTF8ToString(file));
    if (!problem) return 1;
    stringToUTF8(problem, error, errorSize);
    return 0;
  },
  snack_page_play: function (voice, clip, name, samples, frames, channels, rate, loop, volume, group, realTime) {
    Module.snackPage.play(voice, clip, function () { return UTF8ToString(name); },
                          HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels), frames, channels, rate,
                          loop !== 0, volume, group, realTime);
  },
  snack_page_stop: function (voice) {
    Module.snackPage.stop(voice);
  },
  snack_page_gain: function (group, gain) {
    Module.snackPage.setGain(group, gain);
  },
  snack_page_fullscreen: function (on) {
    Module.snackPage.setFullscreen(on !== 0);
  },
  snack_page_saved: function () {
    Module.snackPage.saved();
  },
  snack_page_open_url: function (url) {
    return Module.snackPage.openUrl(UTF8ToString(url)) ? 1 : 0;
  },
  snack_page_log: function (level, text) {
    Module.snackPage.log(level, UTF8ToString(text));
  },
  snack_page_stopped: function (status, message) {
    Module.snackPage.stopped(status, UTF8ToString(message));
  },
  snack_page_language: function (code, title) {
    Module.snackPage.showLanguage(UTF8ToString(code), UTF8ToString(title));
  },
  snack_page_languages: function (out, size) {
    stringToUTF8(Module.snackPage.languages().join('\n'), out, size);
  },
  snack_page_note: function (text) {
    Module.snackPage.note(UTF8ToString(text));
  },
});
